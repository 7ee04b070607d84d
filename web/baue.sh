#!/usr/bin/env bash
# The browser build: SDL for emscripten (web/sdl.sh, cached), the art and
# sound tools built natively (build-web-bau/werkzeug), then the game and the
# replay checker with emscripten (build-web-bau/wasm); the page lands in
# build-web/, ready for any static web server.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc 2>/dev/null || echo 2)
[ "$JOBS" -gt 8 ] && JOBS=8

eval "$(bash web/sdl.sh | grep -E '^(EM_CONFIG|QUORVANE_WEB_SDL)=')"
export EM_CONFIG
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The native build also gives the desktop's replay tool, whose pictures the
# browser tests compare the page with. QUORVANE_WERKZEUG names a native
# build configured with QUORVANE_FUZZ=ON to take them from instead (CI: the
# clang build, whose tools have run already), which is then only brought up
# to date.
WERKZEUG=${QUORVANE_WERKZEUG:-build-web-bau/werkzeug}
mkdir -p "$(dirname "$WERKZEUG")"  # a fresh tree has no build-web-bau/ yet
WERKZEUG=$(cd "$(dirname "$WERKZEUG")" && pwd)/$(basename "$WERKZEUG")
if [ -z "${QUORVANE_WERKZEUG:-}" ]; then
  cmake -S . -B "$WERKZEUG" -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=ON -DQUORVANE_FUZZ=ON -DQUORVANE_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$WERKZEUG" -j"$JOBS" --target quorvane_ressourcen_quelle quorvane_assets quorvane_icons quorvane_aufnahme

# The build for browsers with SIMD and bulk memory first (its program into
# build-web/simd/, its replay checker for web/pruefe.sh), then the plain one,
# which packs the page with both.
emcmake cmake -S . -B build-web-bau/wasm-simd -DCMAKE_BUILD_TYPE=Release -DQUORVANE_WEB_SIMD=ON \
  -DQUORVANE_WEB_SDL="$QUORVANE_WEB_SDL" -DQUORVANE_WERKZEUG_BAU="$WERKZEUG" \
  -DQUORVANE_WEB_AUSGABE="$PWD/build-web" >/dev/null
cmake --build build-web-bau/wasm-simd -j"$JOBS" --target quorvane quorvane_aufnahme
emcmake cmake -S . -B build-web-bau/wasm -DCMAKE_BUILD_TYPE=Release \
  -DQUORVANE_WEB_SDL="$QUORVANE_WEB_SDL" -DQUORVANE_WERKZEUG_BAU="$WERKZEUG" \
  -DQUORVANE_WEB_AUSGABE="$PWD/build-web" >/dev/null
cmake --build build-web-bau/wasm -j"$JOBS"
echo "The page: $PWD/build-web (serve it, e.g. python3 -m http.server -d build-web)"
ls -l build-web

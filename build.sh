#!/usr/bin/env bash
# Sets up, builds, and runs the game, its tests or its benchmarks.
#   ./build.sh run        install what is missing, build, start the game
#   ./build.sh test       install what is missing, build, run the tests
#   ./build.sh sanitize   the tests again under the address and undefined sanitizers
#   ./build.sh clang      the tests again built by clang, warnings as errors
#   ./build.sh tidy       clang-tidy over the game's sources (.clang-tidy: bugprone, performance, the analyzer)
#   ./build.sh bench      build and run the benchmarks
#   ./build.sh bench-kurz each benchmark once, briefly: a check that they run, not a measurement
#   ./build.sh web        the browser build: the page in build-web/ (serve it with any static server)
#   ./build.sh web-test   the browser build, its replay corpus under node and its tests in headless chromium
#   ./build.sh rangliste [options]   build and start the world table's server on its embedded database
#                         (serving build-web/ under /spiel/ when it is there; options: quorvane-rangliste --help)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake make pkg-config libsdl2-dev libsdl2-mixer-dev libcairo2-dev
          fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
          libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpq-dev libssl-dev postgresql zlib1g-dev
          xvfb xfonts-base openbox xdotool)  # an X server for the message-box test, a window manager for the window's place
JOBS=$(nproc 2>/dev/null || echo 2)
CLANG_OPTIONEN=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
                -DQUORVANE_WERROR=ON -DQUORVANE_FUZZ=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)

setup() {  # setup [extra packages...]
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$JOBS"
}

case "${1:-run}" in
  run)
    setup
    build build -DCMAKE_BUILD_TYPE=Release
    exec ./build/quorvane ;;
  test)
    setup
    build build -DCMAKE_BUILD_TYPE=Release
    ctest --test-dir build --output-on-failure -j"$JOBS" ;;
  sanitize)
    setup
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON -DQUORVANE_BENCHMARKS=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-sanitize --output-on-failure -j"$JOBS" ;;
  clang)
    setup clang
    build build-clang "${CLANG_OPTIONEN[@]}"
    ctest --test-dir build-clang --output-on-failure -j"$JOBS" ;;
  tidy)
    # The clang build's compile commands (configured only, nothing built).
    setup clang clang-tidy
    cmake -S . -B build-clang "${CLANG_OPTIONEN[@]}" >/dev/null
    run-clang-tidy -p build-clang -j"$JOBS" -quiet "$PWD/src/" > build-clang/tidy.txt 2>&1 || {
      sed 's/\x1b\[[0-9;]*m//g' build-clang/tidy.txt | grep -E -A3 '(warning|error):' >&2
      echo "clang-tidy found the above (all of it in build-clang/tidy.txt)" >&2
      exit 1
    }
    echo "clang-tidy: no findings in src/" ;;
  bench)
    setup
    build build -DCMAKE_BUILD_TYPE=Release
    for b in build/bench_*; do [ -x "$b" ] && "$b"; done ;;
  bench-kurz)
    setup
    build build -DCMAKE_BUILD_TYPE=Release
    for b in build/bench_*; do
      [ -x "$b" ] || continue
      echo "== $b (one short repetition)"
      "$b" --benchmark_repetitions=1 --benchmark_min_time=0.001 >/dev/null
    done ;;
  web)
    setup emscripten nodejs dpkg-dev gzip
    bash web/baue.sh ;;
  web-test)
    setup emscripten nodejs dpkg-dev gzip chromium xdotool  # xdotool: a session recorded on the desktop
    bash web/baue.sh
    bash web/pruefe.sh ;;
  rangliste)
    shift
    setup
    build build -DCMAKE_BUILD_TYPE=Release
    spiel=()
    [ -f build-web/index.html ] && spiel=(--spiel build-web)
    exec ./build/quorvane-rangliste "${spiel[@]}" "$@" ;;
  *)
    echo "usage: $0 [run|test|sanitize|clang|tidy|bench|bench-kurz|web|web-test|rangliste]" >&2; exit 2 ;;
esac

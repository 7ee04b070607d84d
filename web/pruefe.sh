#!/usr/bin/env bash
# Tests of the browser build (after web/baue.sh): the replay corpus under node
# (steady clock and the 2^31 wrap), then the page served from build-web/ on
# 127.0.0.1, by a static server and by the world table's own server, and
# driven in Debian's headless chromium by puppeteer-core.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

mkdir -p build-web-bau/bilder
for art in wasm wasm-simd; do
  echo "== replay corpus in the browser build ($art, node)"
  node --no-experimental-fetch build-web-bau/$art/fuzz/quorvane_aufnahme.js pruefen tests/skripte --takte stetig,wende31 \
    | tee build-web-bau/bilder/korpus-$art.txt
done
# wasm against native, measured by the same replays built from the same
# sources: the milliseconds of the steady-clock runs, summed (printed only).
"${QUORVANE_WERKZEUG:-build-web-bau/werkzeug}"/tests/fuzz/quorvane_aufnahme pruefen tests/skripte --takte stetig > build-web-bau/bilder/korpus-nativ.txt
ms() { awk '$2 == "stetig" { for (i = 1; i < NF; ++i) if ($(i + 1) == "ms") s += $i } END { print s + 0 }' "$1"; }
nativ=$(ms build-web-bau/bilder/korpus-nativ.txt)
for art in wasm wasm-simd; do
  echo "replay corpus: $art $(ms build-web-bau/bilder/korpus-$art.txt) ms, native $nativ ms: ratio" \
    "$(awk -v a="$(ms build-web-bau/bilder/korpus-$art.txt)" -v n="$nativ" 'BEGIN { printf "%.2f", a / n }')"
done

echo "== the page in headless chromium"
if ! command -v npm >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq npm
fi
if [ ! -d web/node_modules/puppeteer-core ]; then
  (cd web && npm ci --no-audit --no-fund --silent)
fi
# A free port (from QUORVANE_PORTE=FROM-TO when given, else any).
frei() {
  python3 - "${QUORVANE_PORTE:-0-0}" <<'PY'
import socket, sys
von, bis = map(int, sys.argv[1].split('-'))
for p in range(von, bis + 1):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", p)); print(s.getsockname()[1]); break
    except OSError:
        pass
PY
}
warte_auf() {
  for _ in $(seq 100); do
    python3 -c "import urllib.request; urllib.request.urlopen('$1')" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "not answering: $1" >&2; return 1
}
port=$(frei)
python3 -m http.server "$port" --bind 127.0.0.1 -d build-web >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
warte_auf "http://127.0.0.1:$port/"  # listening, so the next free port is another
# The world table's own server, on an SQLite file of this run, serving the
# page under /spiel/ (as root it runs as nobody, so it gets a copy of the page
# in a folder of the run that nobody may read).
# The desktop game records a session for the page to play back (web/desktop-aufnahme.sh).
cmake --build "${QUORVANE_WERKZEUG:-build-web-bau/werkzeug}" -j"$(nproc)" --target quorvane-rangliste quorvane-rangliste-pruefer quorvane >/dev/null
lauf=$(mktemp -d /tmp/quorvane-web-test-XXXXXX)
als=()
if [ "$(id -u)" -eq 0 ]; then
  cp -r build-web "$lauf/spiel"
  chown -R nobody "$lauf"
  als=(--benutzer nobody)
else
  ln -s "$PWD/build-web" "$lauf/spiel"
fi
tport=$(frei)
"${QUORVANE_WERKZEUG:-build-web-bau/werkzeug}"/quorvane-rangliste "${als[@]}" --port "$tport" --datenbank "$lauf/rangliste.sqlite" \
  --spiel "$lauf/spiel" 2>"$lauf/server.log" &
tabelle=$!
trap 'kill $server $tabelle 2>/dev/null || true; wait $tabelle 2>/dev/null || true; rm -rf "$lauf"' EXIT
warte_auf "http://127.0.0.1:$tport/api/status"
mkdir -p build-web-bau/bilder
# The desktop build's start screen, German and English, for the page's to be compared with.
"${QUORVANE_WERKZEUG:-build-web-bau/werkzeug}"/tests/fuzz/quorvane_aufnahme bild web/tests/startbild.txt 60 build-web-bau/bilder/desktop-start.ppm
"${QUORVANE_WERKZEUG:-build-web-bau/werkzeug}"/tests/fuzz/quorvane_aufnahme bild web/tests/startbild.txt 60 build-web-bau/bilder/desktop-start-en.ppm --sprache en
QUORVANE_WEB_URL="http://127.0.0.1:$port/" QUORVANE_WEB_BILDER="$PWD/build-web-bau/bilder" \
  QUORVANE_RANGLISTE_URL="http://127.0.0.1:$tport" \
  node --test --test-concurrency=1 web/tests/ || { cat "$lauf/server.log" >&2; exit 1; }
# The page's CPU share in the menu and in a round, each present path (printed only).
QUORVANE_WEB_URL="http://127.0.0.1:$port/" node web/messe-cpu.mjs

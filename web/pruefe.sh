#!/usr/bin/env bash
# Tests of the browser build (after web/baue.sh): the replay corpus under node
# (steady clock and the 2^31 wrap), then the page served from build-web/ on
# 127.0.0.1 and driven in Debian's headless chromium by puppeteer-core.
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
# A free port of 20000-20999.
port=$(python3 -c '
import random, socket
for p in random.sample(range(20000, 21000), 1000):
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", p))
    except OSError:
        continue
    print(p)
    break')
python3 -m http.server "$port" --bind 127.0.0.1 -d build-web >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
# The desktop build's start screen, for the page's to be compared with.
"${QUORVANE_WERKZEUG:-build-web-bau/werkzeug}"/tests/fuzz/quorvane_aufnahme bild web/tests/startbild.txt 60 build-web-bau/bilder/desktop-start.ppm
QUORVANE_WEB_URL="http://127.0.0.1:$port/" QUORVANE_WEB_BILDER="$PWD/build-web-bau/bilder" \
  node --test --test-concurrency=1 web/tests/

#!/usr/bin/env bash
# Tests of the browser build (after web/baue.sh): the replay corpus under node
# (steady clock and the 2^31 wrap), then the page served from build-web/ on
# 127.0.0.1 and driven in Debian's headless chromium by puppeteer-core.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

echo "== replay corpus in the browser build (node)"
node --no-experimental-fetch build-web-bau/wasm/fuzz/quorvane_aufnahme.js pruefen tests/skripte --takte stetig,wende31

echo "== the page in headless chromium"
if ! command -v npm >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq npm
fi
if [ ! -d web/node_modules/puppeteer-core ]; then
  (cd web && npm ci --no-audit --no-fund --silent)
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 -d build-web >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
mkdir -p build-web-bau/bilder
# The desktop build's start screen, for the page's to be compared with.
"${QUORVANE_WERKZEUG:-build-web-bau/werkzeug}"/tests/fuzz/quorvane_aufnahme bild web/tests/startbild.txt 60 build-web-bau/bilder/desktop-start.ppm
QUORVANE_WEB_URL="http://127.0.0.1:$port/" QUORVANE_WEB_BILDER="$PWD/build-web-bau/bilder" \
  node --test --test-concurrency=1 web/tests/

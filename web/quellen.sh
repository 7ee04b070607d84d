#!/usr/bin/env bash
# Set-up step of the browser build (run once per machine, as root or with
# sudo; .ci/run runs it): Debian's source packages of SDL2 and SDL2_mixer,
# which web/sdl.sh builds for emscripten, come from source entries of the
# archives the machine already uses. Where apt cannot find them, this writes
# those entries (/etc/apt/sources.list.d/quorvane-deb-src.*) and updates the
# package lists. Nothing else of the machine's apt set-up changes.
set -euo pipefail
if apt-get source --print-uris libsdl2 >/dev/null 2>&1 && apt-get source --print-uris libsdl2-mixer >/dev/null 2>&1; then
  exit 0
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
liste=/etc/apt/sources.list.d/quorvane-deb-src.sources
if [ ! -f "$liste" ]; then
  # The same archives as the binary entries, as source entries.
  neu=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    neu+=$(awk 'BEGIN{RS="";ORS="\n\n"} /Types:[^\n]*deb([^-]|$)/ {sub(/Types:[^\n]*/,"Types: deb-src"); print}' "$f")
    neu+=$'\n'
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /tmp/quorvane-deb-src.list || true
    [ -s /tmp/quorvane-deb-src.list ] && $sudo cp /tmp/quorvane-deb-src.list /etc/apt/sources.list.d/quorvane-deb-src.list
  fi
  [ -n "${neu//[$'\n']/}" ] && printf '%s' "$neu" | $sudo tee "$liste" >/dev/null
fi
echo "web/quellen.sh: source entries for Debian's archives written; updating the package lists"
$sudo apt-get update -qq

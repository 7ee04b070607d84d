#!/usr/bin/env bash
# The soak in a real window: a release build of the game under Xvfb, on the
# real clock with the dummy sound driver, played round after round by
# xdotool (into the menu, START, then driving, getting out, flying and
# carrying at random; a name typed and stored where a round made the
# table). The game's resident memory is printed at the start, every minute
# and at the end; a game that ended by itself is a failure.
#   tests/fuzz/fenster_dauerlauf.sh BUILD-DIR [minutes, default 30] [display, default :36]
# Needs Xvfb and xdotool (Debian xvfb, xdotool).
set -euo pipefail
BAU=$(cd "${1:?build dir}" && pwd)
MINUTEN=${2:-30}
ANZEIGE=${3:-:36}
ORT=$(mktemp -d /tmp/quorvane-dauerlauf-XXXXXX)
# A copy of its own, so that a rebuild meanwhile leaves the running game alone.
cp "$BAU/quorvane" "$ORT/" && cp -r "$BAU/sound" "$ORT/"
Xvfb "$ANZEIGE" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $SPIEL 2>/dev/null || true; kill $XVFB 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$ANZEIGE SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$ORT/config XDG_DATA_HOME=$ORT/data HOME=$ORT
"$ORT/quorvane" --fenster --skalierung 1 2>"$ORT/stderr.txt" &
SPIEL=$!
FENSTER=""
for _ in $(seq 50); do
  FENSTER=$(xdotool search --name Orvandel 2>/dev/null | head -1 || true)
  [ -n "$FENSTER" ] && break
  sleep 0.2
done
[ -n "$FENSTER" ] || { echo "no window"; exit 1; }
rss() { awk '/VmRSS/ {print $2 " kB"}' "/proc/$SPIEL/status"; }
klick() { xdotool mousemove --window "$FENSTER" "$1" "$2" click 1; }
echo "start: $(rss)"
ENDE=$((SECONDS + MINUTEN * 60))
NAECHSTE=$((SECONDS + 60))
RUNDEN=0
TASTEN=(Left Right Up Down y)
while [ $SECONDS -lt $ENDE ]; do
  kill -0 $SPIEL 2>/dev/null || { echo "the game ended by itself"; cat "$ORT/stderr.txt"; exit 1; }
  # Whatever page is up: a name stored, the start screen passed, START.
  xdotool type --window "$FENSTER" "SOAK" 2>/dev/null || true
  xdotool key --window "$FENSTER" Return
  klick 320 300
  sleep 0.3
  klick 110 205
  RUNDEN=$((RUNDEN + 1))
  # About half a minute of play at random.
  for _ in $(seq 60); do
    t=${TASTEN[RANDOM % ${#TASTEN[@]}]}
    xdotool keydown --window "$FENSTER" "$t"
    sleep "0.$((RANDOM % 6 + 1))"
    xdotool keyup --window "$FENSTER" "$t"
  done
  if [ $SECONDS -ge $NAECHSTE ]; then
    echo "$((SECONDS / 60)) min: $(rss), $RUNDEN starts"
    NAECHSTE=$((NAECHSTE + 60))
  fi
done
echo "end: $(rss) after $MINUTEN minutes, $RUNDEN starts"
import -window root -display "$ANZEIGE" "$ORT/ende.png" 2>/dev/null || true
kill -TERM $SPIEL
wait $SPIEL || true
echo "stderr of the game:"; cat "$ORT/stderr.txt"

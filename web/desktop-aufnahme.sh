#!/usr/bin/env bash
# A session of the desktop build recorded as a player records it
# (quorvane --aufnahme), for the page to play back: the game in a window of
# an Xvfb of its own, played by xdotool (the help page, START, driving right
# and firing, Escape in the round, which ends the game).
#   web/desktop-aufnahme.sh BUILD-DIR FILE     (Debian xvfb, xdotool)
set -euo pipefail
BAU=$(cd "${1:?build dir}" && pwd)
AUS=${2:?recording file}
ORT=$(mktemp -d /tmp/quorvane-desktop-aufnahme-XXXXXX)
SPIEL="" XVFB=""
trap 'kill $SPIEL $XVFB 2>/dev/null || true; rm -rf "$ORT"' EXIT
# A free display: Xvfb picks it and writes its number.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$ORT/anzeige" >/dev/null 2>&1 &
XVFB=$!
for _ in $(seq 100); do [ -s "$ORT/anzeige" ] && break; sleep 0.1; done
[ -s "$ORT/anzeige" ] || { echo "desktop-aufnahme: no X server" >&2; exit 1; }
export DISPLAY=:$(cat "$ORT/anzeige") SDL_AUDIODRIVER=dummy HOME=$ORT XDG_CONFIG_HOME=$ORT/config XDG_DATA_HOME=$ORT/data
"$BAU/quorvane" --fenster --skalierung 1 --stumm --aufnahme "$AUS" 2>"$ORT/stderr.txt" &
SPIEL=$!
FENSTER=""
for _ in $(seq 100); do
  kill -0 "$SPIEL" 2>/dev/null || break
  FENSTER=$(xdotool search --name Orvandel 2>/dev/null | head -1 || true)
  [ -n "$FENSTER" ] && break
  sleep 0.1
done
[ -n "$FENSTER" ] || { echo "desktop-aufnahme: no window" >&2; cat "$ORT/stderr.txt" >&2; exit 1; }
sleep 1.5
xdotool mousemove --window "$FENSTER" 320 300 click 1
sleep 1
xdotool mousemove --window "$FENSTER" 110 205 click 1
sleep 1.5
xdotool keydown Right
for _ in 1 2 3; do sleep 0.6; xdotool key y; done
xdotool keyup Right
sleep 1
xdotool key Escape
for _ in $(seq 100); do kill -0 "$SPIEL" 2>/dev/null || break; sleep 0.1; done
wait "$SPIEL" || { echo "desktop-aufnahme: the game ended with $?" >&2; cat "$ORT/stderr.txt" >&2; exit 1; }
SPIEL=""
grep -q ' ende$' "$AUS" || { echo "desktop-aufnahme: $AUS has no end" >&2; exit 1; }

#!/usr/bin/env bash
# A playback in a window holds its last picture at the recording's end until
# Escape, which ends the program with status 0. Usage: Wiedergabeende.sh GAME
# (exit 77, skipped, without Xvfb or xdotool).
set -uo pipefail
spiel=$1
source "$(dirname "$0")/xvfb.sh"
xvfb_starten
mkdir -p "$XDG_CONFIG_HOME/quorvane"
echo "vollbild = nein" > "$XDG_CONFIG_HOME/quorvane/einstellungen"
# Half a second of the start screen.
{ echo "saat 5"; echo "uhr $(printf '16 %.0s' $(seq 32))"; } > "$tmp/kurz.txt"
"$spiel" --wiedergabe "$tmp/kurz.txt" >"$tmp/ausgabe" 2>&1 &
pid=$!
w=$(fenster_von $pid)
[ -n "$w" ] || { echo "FAIL: no window"; cat "$tmp/ausgabe"; kill $pid; exit 1; }
# Five times the recording's length later it still shows its last picture.
if endet_binnen $pid 25; then echo "FAIL: the playback ended with its recording, without Escape"; cat "$tmp/ausgabe"; exit 1; fi
xdotool windowactivate --sync "$w" key Escape 2>/dev/null || xdotool key --window "$w" Escape
endet_binnen $pid 50 || { echo "FAIL: Escape did not end the held playback"; kill $pid; exit 1; }
wait $pid
status=$?
[ $status -eq 0 ] || { echo "FAIL: status $status"; cat "$tmp/ausgabe"; exit 1; }
echo "ok: held at its end until Escape"

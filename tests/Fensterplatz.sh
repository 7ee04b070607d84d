#!/usr/bin/env bash
# The window's place under a real window manager (openbox on Xvfb): started
# and closed again and again it stays where it was; a saved place or size
# that does not fit the display is pulled into it. Usage: Fensterplatz.sh GAME
# (exit 77, skipped, without Xvfb, openbox or xdotool).
set -uo pipefail
spiel=$1
source "$(dirname "$0")/xvfb.sh"
xvfb_starten wm
datei=$XDG_CONFIG_HOME/quorvane/einstellungen
fehler=0

wert() { sed -n "s/^$1 = //p" "$datei"; }
# Starts the game, waits for its window, closes it as a player would (Alt+F4
# to the window manager) and waits for it to end.
einmal() {
  "$spiel" "$@" >"$tmp/ausgabe" 2>&1 &
  local pid=$! w
  w=$(fenster_von $pid)
  [ -n "$w" ] || { echo "no window"; cat "$tmp/ausgabe"; kill $pid; return 1; }
  sleep 0.5
  xdotool windowactivate --sync "$w" key alt+F4
  endet_binnen $pid 100 || { echo "did not end on Alt+F4"; kill $pid; return 1; }
  wait $pid || { echo "status $?"; cat "$tmp/ausgabe"; return 1; }
}
# The saved window lies wholly on the 1280 x 1024 display.
auf_der_anzeige() {
  local px=$(wert fenster_x) py=$(wert fenster_y) b=$(wert fenster_breite) h=$(wert fenster_hoehe)
  [ -n "$px" ] && [ "$px" -ge 0 ] && [ "$py" -ge 0 ] && [ $((px + b)) -le 1280 ] && [ $((py + h)) -le 1024 ] \
    && [ "$b" -ge 320 ] && [ "$h" -ge 240 ]
}
fall() {  # fall NAME SETTINGS-TEXT [OPTIONS...]
  local name=$1 text=$2; shift 2
  rm -rf "$XDG_CONFIG_HOME"; mkdir -p "$(dirname "$datei")"
  [ -n "$text" ] && printf '%b' "$text" > "$datei"
  einmal "$@" || { echo "FAIL $name: the first start"; fehler=1; return; }
  local erst="$(wert fenster_x),$(wert fenster_y) $(wert fenster_breite)x$(wert fenster_hoehe)"
  auf_der_anzeige || { echo "FAIL $name: saved off the display: $erst"; fehler=1; }
  # Started and closed twice more, without options: the same place each time.
  for n in 2 3; do
    einmal || { echo "FAIL $name: start $n"; fehler=1; return; }
    local jetzt="$(wert fenster_x),$(wert fenster_y) $(wert fenster_breite)x$(wert fenster_hoehe)"
    [ "$jetzt" = "$erst" ] || { echo "FAIL $name: start $n moved it from $erst to $jetzt"; fehler=1; }
  done
  echo "ok $name: $erst"
}

fall "no settings: 1x, as 2x and a frame do not fit 1280 x 1024" 'vollbild = nein\n'
[ "$(wert fenster_breite)x$(wert fenster_hoehe)" = 640x480 ] || { echo "FAIL: not 640 x 480 at first"; fehler=1; }
fall "saved place kept" 'vollbild = nein\nfenster_x = 100\nfenster_y = 80\nfenster_breite = 640\nfenster_hoehe = 480\n'
fall "huge and off every display" 'vollbild = nein\nfenster_x = -7552\nfenster_y = -7680\nfenster_breite = 16384\nfenster_hoehe = 16384\n'
fall "three times larger than fits" 'vollbild = nein\n' --skalierung 3
fall "wholly off to the right" 'vollbild = nein\nfenster_x = 5000\nfenster_y = 300\nfenster_breite = 640\nfenster_hoehe = 480\n'
exit $fehler

# Sourced by the tests that need an X server of their own: starts Xvfb on a
# free display (and openbox with `xvfb_starten wm`), exports DISPLAY, and
# ends them and removes $tmp on exit. Exits 77 (skipped) without the tools.
xvfb_starten() {
  local noetig=(Xvfb xdotool)
  [ "${1:-}" = wm ] && noetig+=(openbox)
  for p in "${noetig[@]}"; do command -v "$p" >/dev/null || { echo "no $p: skipped"; exit 77; }; done
  tmp=$(mktemp -d)
  xvfb_pids=()
  trap 'kill "${xvfb_pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
  exec 3<> "$tmp/nummer"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pids+=($!)
  for _ in $(seq 50); do [ -s "$tmp/nummer" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -1 "$tmp/nummer")
  if [ "${1:-}" = wm ]; then
    HOME=$tmp openbox --config-file /dev/null >/dev/null 2>&1 &
    xvfb_pids+=($!)
    sleep 0.5
  fi
  export HOME=$tmp XDG_CONFIG_HOME=$tmp/config SDL_AUDIODRIVER=dummy
  # The sanitizer build's leak check: not the desktop libraries' own leaks.
  export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan-desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}
# The visible window of process $1, waited for up to 10 s ("" if none).
fenster_von() {
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1)
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}
# Whether process $1 ends within $2 tenths of a second.
endet_binnen() {
  for _ in $(seq "$2"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  ! kill -0 "$1" 2>/dev/null
}

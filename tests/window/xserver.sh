# Sourced by the window tests: start_x starts Xvfb on a display it picks
# itself (a number of our own could meet another suite's server when many run
# at once) and returns once a client can connect; sets xvfb and DISPLAY.
# Now and then a server that has named its display is gone before it takes a
# client: then another is started. Needs $tmp. start_x SIZE gives a screen
# other than 1600x1200.

# needs WORLD TOOL...: skip the test (77) without a tool or the built art.
needs() {
  local world=$1; shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
  done
  [ -f "$world/art/DEQUIP.bmp" ] || { echo "no art built: skipped"; exit 77; }
}
xvfb=
start_x_once() {
  : >"$tmp/display"
  # -noreset: when its last client leaves (our own probe below), a server
  # resets itself, and a game that connects during the reset finds no
  # display at all and says so.
  Xvfb -displayfd 3 -screen 0 "${1:-1600x1200}x24" -nolisten tcp -noreset 3>"$tmp/display" >"$tmp/x.err" 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do [ -s "$tmp/display" ] && break; kill -0 $xvfb 2>/dev/null || return 1; sleep 0.1; done
  [ -s "$tmp/display" ] || return 1
  export DISPLAY=:$(head -1 "$tmp/display")
  for _ in $(seq 300); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 $xvfb 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
start_x() {
  for _ in 1 2 3; do
    start_x_once "$@" && return 0
    kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; xvfb=
  done
  echo "FAIL: Xvfb did not start"; cat "$tmp/x.err"
  return 1
}

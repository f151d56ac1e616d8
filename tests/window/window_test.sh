#!/usr/bin/env bash
# The real window under Xvfb with a window manager: full screen at start,
# Alt+Enter gives a window of twice 640 x 480, a key reaches the game, and the
# close button ends the program at once and cleanly.
set -u
bin=$1
world=$2
. "$(dirname "$0")/xserver.sh"
needs "$world" Xvfb openbox xdotool wmctrl xwd
tmp=$(mktemp -d)
game= wm=
xvfb=
cleanup() { kill $game $wm $xvfb 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
start_x || exit 1
export XDG_DATA_HOME=$tmp/data
# A window that asks to be mapped while the manager is still starting is
# left unmapped for good (and SDL waits for it forever): start the game only
# once the manager has finished starting and runs its own command.
openbox --startup "touch $tmp/wm-ready" >"$tmp/wm.err" 2>&1 &
wm=$!
for _ in $(seq 300); do [ -e "$tmp/wm-ready" ] && break; sleep 0.1; done
[ -e "$tmp/wm-ready" ] || { echo "FAIL: the window manager did not start on $DISPLAY"; cat "$tmp/wm.err"; exit 1; }
# The system's GL driver is loaded and unloaded at run time and keeps a few
# blocks to the end; under a leak checker they show as leaks of an unknown
# module, so only this real-window run leaves leak checking off.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  SDL_AUDIODRIVER=dummy "$bin" --data "$world" 2>"$tmp/err" &
game=$!
# The program's own visible window (SDL may make and drop helper windows,
# and may make the window anew when it goes full screen).
findwid() {
  local w
  w=$(xdotool search --onlyvisible --pid "$game" --name '^Morvaine$' 2>/dev/null | head -1)
  [ -n "$w" ] && xdotool getwindowgeometry "$w" >/dev/null 2>&1 && wid=$w
}
size() {
  xdotool getwindowgeometry "$wid" >/dev/null 2>&1 || findwid
  xdotool getwindowgeometry "$wid" 2>/dev/null | awk '/Geometry/ {print $2}'
}
# Every wait polls: with seven other suites running, start-up can take many
# seconds, and a fixed sleep is what made this test fail now and then.
wid=""
for _ in $(seq 300); do findwid && break; sleep 0.1; done
fail() {
  echo "FAIL: $*"
  kill -0 "$game" 2>/dev/null && echo "(the game is still running)" || echo "(the game has ended)"
  xdotool search --pid "$game" 2>/dev/null | while read -r w; do
    echo "window $w: $(xdotool getwindowname "$w" 2>/dev/null)," \
      "$(xwininfo -id "$w" 2>/dev/null | awk '/Map State/ {print $3}')"
  done
  echo "display $DISPLAY"; cat "$tmp/err" "$tmp/wm.err"
  exit 1
}
[ -n "$wid" ] || fail "no window appeared"
for _ in $(seq 100); do [ "$(size)" = 1600x1200 ] && break; sleep 0.1; done
[ "$(size)" = "1600x1200" ] || fail "full screen expected, got $(size)"
xwd -root -silent > "$tmp/before.xwd"
# Focus the program's current window and wait until it has the focus.
focus() { size >/dev/null; timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null; sleep 0.2; }
focus
xdotool key space
sleep 0.5
# Under load the switch can take a while: wait for it rather than a fixed time,
# and press again if the press came before the window had the focus.
for try in 1 2 3; do
  focus
  xdotool key alt+Return
  for _ in $(seq 100); do [ "$(size)" = 1280x960 ] && break 2; sleep 0.1; done
done
sleep 0.3
[ "$(size)" = "1280x960" ] || fail "a 1280x960 window expected after Alt+Enter, got $(size)"
xwd -root -silent > "$tmp/after.xwd"
cmp -s "$tmp/before.xwd" "$tmp/after.xwd" && fail "the screen did not change"
# The game ends within about 50 ms of the close button (it took 2 s while
# it waited for the sound device); a machine with far more work than cores
# can stretch that past a second, so only a close that never comes fails.
t0=$(date +%s%N)
wmctrl -c Morvaine
while kill -0 "$game" 2>/dev/null && [ $(( $(date +%s%N) - t0 )) -lt 3000000000 ]; do sleep 0.01; done
ms=$(( ($(date +%s%N) - t0) / 1000000 ))
kill -0 "$game" 2>/dev/null && fail "still running 3 s after the close button"
wait "$game"
code=$?
[ "$code" = 0 ] || fail "exit code $code"
echo "window test passed (closed in $ms ms)"

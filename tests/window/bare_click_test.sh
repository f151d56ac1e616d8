#!/usr/bin/env bash
# Full screen on an X server with no window manager: nobody makes the window
# full screen, and the pointer must still land where it is drawn. A click on
# Quit and one on Yes end the game; clicks a letterbox off would open
# another entry instead. The screen is small and wide, so the picture is
# scaled to fit, letterboxed at the sides; and --windowed then opens a window
# of the screen's own size, once over, that fits.
set -u
bin=$1
world=$2
. "$(dirname "$0")/xserver.sh"
needs "$world" Xvfb xdotool
tmp=$(mktemp -d)
game=
trap 'kill $game $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
start_x 1366x768 || exit 1
export XDG_DATA_HOME=$tmp/data
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  SDL_AUDIODRIVER=dummy "$bin" --data "$world" 2>"$tmp/err" &
game=$!
fail() { echo "FAIL: $*"; cat "$tmp/err"; exit 1; }
wid=
for _ in $(seq 300); do
  wid=$(xdotool search --onlyvisible --pid "$game" --name '^Morvaine$' 2>/dev/null | head -1)
  [ -n "$wid" ] && break; sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared"
# 1366 x 768 shows the 640 x 480 screen 1.6 times over, as 1024 x 768 with
# 171 pixels on either side.
at() { echo $((171 + 16 * $1 / 10)) $((16 * $2 / 10)); }
# Past the maker's card and the title, the menu holds still until a key.
sleep 3
xdotool key space
sleep 1
click() { xdotool mousemove $(at "$1" "$2"); sleep 0.3; xdotool click 1; sleep 0.7; }
ended() { for _ in $(seq "$1"); do kill -0 "$game" 2>/dev/null || return 0; sleep 0.1; done; return 1; }
# Quit is the menu's eighth line (top 310); Yes is the question's left button.
for try in 1 2 3; do
  click 280 316
  click 260 293
  xdotool key Escape
  ended 50 && break
  # Under load a click can come before the menu: begin again from it.
  xdotool key Escape; sleep 0.5; xdotool key Escape; sleep 0.5
done
kill -0 "$game" 2>/dev/null && fail "Quit and Yes clicked, the game still runs"
wait "$game" || fail "exit code $?"
SDL_AUDIODRIVER=dummy "$bin" --data "$world" --windowed 2>"$tmp/err" &
game=$!
size=
for _ in $(seq 300); do
  wid=$(xdotool search --onlyvisible --pid "$game" --name '^Morvaine$' 2>/dev/null | head -1)
  [ -n "$wid" ] && size=$(xdotool getwindowgeometry "$wid" 2>/dev/null | awk '/Geometry/ {print $2}')
  [ -n "$size" ] && break; sleep 0.1
done
[ "$size" = 640x480 ] || fail "--windowed on 1366x768: a 640x480 window expected, got '$size'"
kill "$game"; wait "$game" 2>/dev/null; game=
echo "bare click test passed"

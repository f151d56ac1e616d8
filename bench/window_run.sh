# Sourced by the window benches: start_game SCREEN starts Xvfb and the game
# in a window (MORVAINE_BIN, default build/morvaine) and brings it to SCREEN:
# "title" (the animated title), "menu" (the main menu at rest, the default)
# or "play" (a new character made, the first level's tune playing; the
# dummy sound driver still mixes). Sets game (its process id), display and
# tmp, and ends both programs on exit; on_game_start, when defined, is
# called as soon as the game has started.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${MORVAINE_BIN:-build/morvaine}   # another build: MORVAINE_BIN=build-x/morvaine
[ -x "$bin" ] || { echo "build first: ./run test"; exit 1; }
tmp=$(mktemp -d)
game= xvfb=
sampler=
trap 'kill $sampler $game $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
start_game() {
  local screen=${1:-menu} wid k
  Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$tmp/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
  display=:$(head -1 "$tmp/display")
  export XDG_DATA_HOME=$tmp/data   # the bench's run saves nothing of the player's
  DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$bin" --windowed >/dev/null 2>&1 &
  game=$!
  ! declare -F on_game_start >/dev/null || on_game_start
  sleep 4   # past start-up and the maker's card
  # The title animates until a key: end it, so the menu at rest is measured.
  wid=$(DISPLAY=$display xdotool search --onlyvisible --pid "$game" --name '^Morvaine$' 2>/dev/null | head -1)
  [ -n "$wid" ] || { echo "no game window"; exit 1; }
  [ "$screen" = title ] || { DISPLAY=$display xdotool windowfocus "$wid" key space; sleep 1; }
  if [ "$screen" = play ]; then
    # The creation pages as a player answers them: sex, alignment, three
    # points into each statistic, keep; then a name.
    # Two presses within one poll count as one, so each waits a while.
    for k in n 2 1 1 1 1 2 2 2 3 3 3 4 4 4 k; do
      DISPLAY=$display xdotool windowfocus "$wid" key "$k"; sleep 0.5
    done
    DISPLAY=$display xdotool windowfocus "$wid" type --delay 100 Merel
    DISPLAY=$display xdotool windowfocus "$wid" key Return
    sleep 2   # the level is loaded and its tune has started
  fi
}

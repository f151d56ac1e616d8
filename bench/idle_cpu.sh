#!/usr/bin/env bash
# CPU cost of the game at rest in a real window under Xvfb: the share of one
# core the process uses over a quiet stretch.
# usage: bench/idle_cpu.sh [seconds] [title|play]   (after ./run has built everything)
# With "title" the animated title is measured instead of the menu at rest;
# with "play" a new character is made and the play screen at rest is
# measured, with its level tune playing (the dummy sound driver still mixes);
# SDL_RENDER_DRIVER=software measures the renderer without a GPU.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-10}
bin=${MORVAINE_BIN:-build/morvaine}   # another build: MORVAINE_BIN=build-x/morvaine
[ -x "$bin" ] || { echo "build first: ./run test"; exit 1; }
tmp=$(mktemp -d)
game=
Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
display=:$(head -1 "$tmp/display")
export XDG_DATA_HOME=$tmp/data   # the bench's run saves nothing of the player's
DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$bin" --windowed >/dev/null 2>&1 &
game=$!
sleep 4   # past start-up and the maker's card
# The title animates until a key: end it, so the menu at rest is measured.
wid=$(DISPLAY=$display xdotool search --onlyvisible --pid "$game" --name '^Morvaine$' 2>/dev/null | head -1)
[ -n "$wid" ] || { echo "no game window"; exit 1; }
[ "${2:-}" = title ] || { DISPLAY=$display xdotool windowfocus "$wid" key space; sleep 1; }
if [ "${2:-}" = play ]; then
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
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
# The sound device's thread (SDL names it SDLAudio...), where the tunes are rendered.
sound() {
  local t n=0
  for t in /proc/$game/task/*; do
    case $(cat "$t/comm" 2>/dev/null) in SDLAudio*) n=$((n + $(awk '{print $14 + $15}' "$t/stat"))) ;; esac
  done
  echo $n
}
hz=$(getconf CLK_TCK)
t0=$(ticks) s0=$(sound)
sleep "$secs"
t1=$(ticks) s1=$(sound)
awk -v a="$t0" -v b="$t1" -v c="$s0" -v d="$s1" -v hz="$hz" -v s="$secs" 'BEGIN {
  printf "idle CPU: %.2f %% of one core over %d s (the sound thread %.2f %%)\n", 100 * (b - a) / hz / s, s, 100 * (d - c) / hz / s }'
# A tune costs the sound thread a few tenths of a per cent: far less means
# none played, most likely because a creation key was lost.
if [ "${2:-}" = play ] && awk -v c="$s0" -v d="$s1" -v hz="$hz" -v s="$secs" 'BEGIN { exit !(100 * (d - c) / hz / s < 0.1) }'; then
  echo "warning: no tune played; was the play screen reached (or is the music off)?"
fi

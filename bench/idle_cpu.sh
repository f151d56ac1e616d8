#!/usr/bin/env bash
# CPU cost of the game at rest in a real window under Xvfb: the share of one
# core the process uses over a quiet stretch.
# usage: bench/idle_cpu.sh [seconds] [title|play]   (after ./run has built everything)
# With "title" the animated title is measured instead of the menu at rest;
# with "play" a new character is made and the play screen at rest is
# measured, with its level tune playing (the dummy sound driver still mixes);
# SDL_RENDER_DRIVER=software measures the renderer without a GPU.
. "$(dirname "$0")/window_run.sh"
secs=${1:-10}
start_game "${2:-menu}"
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

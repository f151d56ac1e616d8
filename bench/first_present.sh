#!/usr/bin/env bash
# Time from starting the game in a real window under Xvfb to its first
# present (the maker's card), for one or more builds run in turn, so that
# old and new share the same load: min and median per build, and the
# median as a ratio of the first build's.
# usage: bench/first_present.sh [runs] [bin...]   (default: 15 runs of build/morvaine)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
shift || true
bins=("$@")
[ ${#bins[@]} -gt 0 ] || bins=(build/morvaine)
for b in "${bins[@]}"; do [ -x "$b" ] || { echo "no program at $b"; exit 1; }; done
tmp=$(mktemp -d)
game=
Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$tmp/display")
export XDG_DATA_HOME=$tmp/data SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for r in $(seq "$runs"); do
  for i in "${!bins[@]}"; do
    log=$tmp/presents
    rm -f "$log"
    start=$(date +%s%3N)
    MORVAINE_PRESENT_LOG=$log "${bins[$i]}" --windowed >/dev/null 2>&1 &
    game=$!
    for _ in $(seq 500); do [ -s "$log" ] && break; sleep 0.01; done
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=
    [ -s "$log" ] && echo "$(( $(head -1 "$log") - start ))" >>"$tmp/times$i"
  done
done
base=
for i in "${!bins[@]}"; do
  read -r n min med < <(sort -n "$tmp/times$i" | awk '{ t[NR] = $1 } END { print NR, t[1], t[int((NR + 1) / 2)] }')
  [ -n "$base" ] || base=$med
  awk -v b="${bins[$i]}" -v n="$n" -v min="$min" -v med="$med" -v base="$base" \
    'BEGIN { printf "%s: first present after %d ms median, %d ms best (%d runs); %.2f of the first build\n", b, med, min, n, med / base }'
done

#!/usr/bin/env bash
# The real window's pace under Xvfb: the title animates at eight frames a
# second (at the display's rate it cost over half a core without a GPU), and
# the game presents at that pace, never faster than the display. Prints the
# rate and the time to the first present.
set -u
bin=$1
world=$2
. "$(dirname "$0")/xserver.sh"
needs "$world" Xvfb xdotool
tmp=$(mktemp -d)
game=
cleanup() { kill $game $xvfb 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
start_x || exit 1
start=$(date +%s%3N)
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" MORVAINE_PRESENT_LOG="$tmp/presents" \
  SDL_AUDIODRIVER=dummy "$bin" --data "$world" --windowed 2>"$tmp/err" &
game=$!
# The maker's card holds for two seconds; then the title animates.
sleep 5
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
[ -s "$tmp/presents" ] || { echo "FAIL: nothing presented"; cat "$tmp/err"; exit 1; }
# Presents per second over the title's last two whole seconds logged, and
# the median time between two presents there.
last=$(tail -1 "$tmp/presents")
first=$(( $(head -1 "$tmp/presents") - start ))
rate=$(awk -v last="$last" '$1 > last - 2000 { n++ } END { printf "%.1f", n / 2 }' "$tmp/presents")
median=$(awk -v last="$last" '$1 > last - 2000 { if (prev) print $1 - prev; prev = $1 }' "$tmp/presents" | sort -n |
  awk '{ d[NR] = $1 } END { print NR ? d[int((NR + 1) / 2)] : 0 }')
echo "first present after $first ms; the title at $rate presents a second, $median ms apart (median)"
# Never faster than the display.
awk -v r="$rate" 'BEGIN { exit !(r <= 61.5) }' || { echo "FAIL: $rate presents a second, at most 60 expected"; exit 1; }
# A pacer that adds the drawing time to every frame is slow at the median;
# but so is any pacer on a machine with more work than cores, whose sleeps
# end late: there the slow side is not judged.
if ! awk -v m="$median" 'BEGIN { exit !(m >= 124 && m <= 128) }'; then
  load=$(cut -d' ' -f1 /proc/loadavg)
  if awk -v l="$load" -v n="$(nproc)" 'BEGIN { exit !(l > n / 2) }'; then
    echo "load $load on $(nproc) cores: too busy to judge a slow pace, skipped"
    exit 77
  fi
  echo "FAIL: $rate presents a second, $median ms apart; 8 and 125 expected"
  exit 1
fi
echo "pacing test passed"

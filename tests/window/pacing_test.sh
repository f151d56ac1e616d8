#!/usr/bin/env bash
# The real window's pace under Xvfb: while the title animates, the game
# presents at the display's rate (60 a second here), neither faster nor
# slower. Prints the rate and the time to the first present.
set -u
bin=$1
world=$2
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
[ -f "$world/art/DEQUIP.bmp" ] || { echo "no art built: skipped"; exit 77; }
disp=:$((250 + $$ % 150))
tmp=$(mktemp -d)
Xvfb "$disp" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$game" "$xvfb" 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
export DISPLAY=$disp
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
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
if ! awk -v m="$median" 'BEGIN { exit !(m >= 15 && m <= 17) }'; then
  load=$(cut -d' ' -f1 /proc/loadavg)
  if awk -v l="$load" -v n="$(nproc)" 'BEGIN { exit !(l > n / 2) }'; then
    echo "load $load on $(nproc) cores: too busy to judge a slow pace, skipped"
    exit 77
  fi
  echo "FAIL: $rate presents a second, $median ms apart; 60 and 16-17 expected"
  exit 1
fi
echo "pacing test passed"

#!/usr/bin/env bash
# Build the loader fuzz targets (clang, libFuzzer, ASan, UBSan) and run each
# for a share of the given number of seconds; any crash fails the run.
#   fuzz/run.sh [total-seconds=60] [build-dir=build-fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-60}
out=${2:-build-fuzz}
cxx=${CXX_FUZZ:-clang++-14}
targets=(level save worldtext saveindex replay script)

# The records library and the targets, built by CMake with clang.
CXX="$cxx" cmake -S . -B "$out" -DMORVAINE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j8 >/dev/null

seeds="$out/seeds"
for t in "${targets[@]}"; do mkdir -p "$seeds/$t" "$out/corpus/$t"; done
"$out/make_seeds" "$seeds"
# The starter world's own texts, each behind the byte that names its kind.
for f in world/levels/*.txt; do { printf '\000'; cat "$f"; } > "$seeds/worldtext/$(basename "$f")"; done
for k in items:1 monsters:2 modules:3 quests:4 intro:5; do
  f=world/${k%:*}.txt
  [ -f "$f" ] && { printf "\\$(printf '%03o' "${k#*:}")"; cat "$f"; } > "$seeds/worldtext/${k%:*}.txt"
done

# The replays kept with the docs' shots.
for f in docs/shots/*.replay; do cp "$f" "$seeds/replay/"; done

per=$(( total / ${#targets[@]} ))
[ "$per" -lt 1 ] && per=1
declare -A maxlen=([level]=320000 [save]=193000 [worldtext]=200000 [saveindex]=400 [replay]=20000
                   [script]=97006)
status=0
for t in "${targets[@]}"; do
  log="$out/fuzz_$t.log"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
     "$out/fuzz_$t" -max_total_time="$per" -max_len="${maxlen[$t]}" -print_final_stats=1 \
       -artifact_prefix="$out/crash-$t-" "$out/corpus/$t" "$seeds/$t" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz_$t: $runs runs in ${per}s, no finding"
  else
    echo "fuzz_$t: FAILED (see $log)"
    tail -n 30 "$log"
    status=1
  fi
done
exit $status

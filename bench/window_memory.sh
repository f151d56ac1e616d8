#!/usr/bin/env bash
# The game's own memory in a real window under Xvfb, after start-up and a
# few seconds on a screen: what the process has in memory less the pages
# of files (the program and its shared libraries, which other programs
# share) and the shared memory the X server draws from. That leaves the
# heap, the anonymous mappings (the pictures, sounds, soundfont and
# synthesiser, surfaces and level data, and large blocks and the threads'
# heaps and stacks) and the pages the libraries have written in their own
# data (RssAnon). The highest it reached from the start, sampled every
# 0.1 s, is given too.
# usage: bench/window_memory.sh [title|menu|play] [seconds]   (default: the title, measured 6 s after the start)
. "$(dirname "$0")/window_run.sh"
screen=${1:-title}
secs=${2:-6}
own() { awk '/^RssAnon:/ {print $2}' "/proc/$game/status" 2>/dev/null || true; }
on_game_start() {
  ( top=0
    while kill -0 "$game" 2>/dev/null; do
      n=$(own); [ -n "$n" ] && [ "$n" -gt "$top" ] && { top=$n; echo "$top" >"$tmp/peak"; }
      sleep 0.1
    done ) &
  sampler=$!
}
start=$SECONDS
start_game "$screen"
left=$((secs - (SECONDS - start)))
[ "$left" -le 0 ] || sleep "$left"
# Every mapping's resident and anonymous pages, by kind.
awk -v peak="$(cat "$tmp/peak" 2>/dev/null || echo 0)" '
  /^[0-9a-f]+-[0-9a-f]+ / { name = $6; kind = name == "" ? "anon" : name == "[heap]" ? "heap" : name ~ /^\[stack/ ? "stack" : \
    name ~ /^\[/ ? "other" : (name ~ /^\/SYSV/ || name ~ /^\/dev\/shm/ || name ~ /^\/memfd:/) ? "shm" : "file" }
  /^Rss:/ { rss[kind] += $2; total += $2; if (kind == "file") lib[name] += $2 }
  /^Anonymous:/ { anon[kind] += $2; own += $2 }
  END {
    mb = 1024
    printf "resident: %.1f MB; the game'"'"'s own %.1f MB (highest %.1f MB)\n", total / mb, own / mb, peak / mb
    printf "  own: heap %.1f, anonymous mappings %.1f, stacks %.1f, written library pages %.1f MB\n", \
      anon["heap"] / mb, anon["anon"] / mb, anon["stack"] / mb, (anon["file"] + anon["other"]) / mb
    printf "  not own: file pages %.1f MB, shared memory %.1f MB\n", (rss["file"] - anon["file"]) / mb, rss["shm"] / mb
    for (n in lib) if (lib[n] >= 2048) printf "  %s: %.1f MB\n", n, lib[n] / mb
  }' "/proc/$game/smaps"

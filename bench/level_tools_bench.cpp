// The editor's level tools: one random dungeon (goal: under 5 ms) and the
// flag reports over 100 level files (goal: under 200 ms each).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "data/file_io.h"
#include "data/level.h"
#include "events/event.h"
#include "rules/dungeon.h"
#include "rules/flag_scan.h"

namespace {

void Dungeon(benchmark::State& state) {
    DungeonSettings s;
    s.rooms = static_cast<int>(state.range(0));
    s.mode = 1;
    static DungeonMap map;
    uint32_t seed = 1;
    for (auto _ : state) {
        // A new seed each pass spreads the time over many layouts, and starting from 1 on every
        // call keeps the sequence repeatable.
        s.seed = seed++;
        GenerateDungeon(s, map);
        benchmark::DoNotOptimize(map.tile[24][24]);
    }
}
BENCHMARK(Dungeon)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

// 100 levels, each with 400 events and busy scripts, in a temporary folder.
const ScanRange& World() {
    static ScanRange range;
    static bool made = false;
    if (made) return range;
    made = true;
    // mkdtemp overwrites the X characters in place, and the array is static so that the exit
    // handler can still read the finished path.
    static char tmpl[] = "/tmp/morvaine-bench-XXXXXX";
    if (!::mkdtemp(tmpl)) std::abort();
    std::atexit([] { std::filesystem::remove_all(tmpl); });
    std::filesystem::create_directories(std::filesystem::path(tmpl) / "LevelData");
    SetDataRoot(tmpl);
    for (int n = 1; n <= 100; ++n) {
        // Events are cleared for each level, so none carry over from the one saved before.
        ClearEvents();
        NewLevel(1);
        for (int k = 0; k < 400; ++k) {
            Event e = NewEvent(static_cast<int16_t>(EventType::First + k % EventType::Count));
            // Flags stay within 1 to 4999 and differ between the events of one level. Level 6,
            // event 7 gives (222 + 77) % 4999 + 1 = 300, the flag FindFlag looks for.
            e.condFlag = static_cast<int16_t>((n * 37 + k * 11) % 4999 + 1);
            SetEventAt(k % kMapSize, k / kMapSize, e);
        }
        for (auto& sc : gLevel.scripts)
            for (int l = 0; l < kScriptLines; ++l) sc.opcode[l] = 6, sc.operand[l][0] = static_cast<int16_t>(l * 7);
        SaveLevelFile(LevelPath(n));
    }
    return range;
}

void FreeFlags(benchmark::State& state) {
    // The first call writes the 100 files, so it stays outside the timed loop; the later reports
    // reuse them.
    const ScanRange& r = World();
    for (auto _ : state) benchmark::DoNotOptimize(FreeFlagEntries(r).size());
}
void Conflicts(benchmark::State& state) {
    const ScanRange& r = World();
    for (auto _ : state) benchmark::DoNotOptimize(FlagConflicts(r, true).size());
}
void FindFlag(benchmark::State& state) {
    const ScanRange& r = World();
    for (auto _ : state) benchmark::DoNotOptimize(FindFlagUses(r, 300).size());
}
BENCHMARK(FreeFlags)->Unit(benchmark::kMillisecond);
BENCHMARK(Conflicts)->Unit(benchmark::kMillisecond);
BENCHMARK(FindFlag)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

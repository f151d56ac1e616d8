// The headless replay of a walk on the starter world's first level: the
// whole game loop under the replay host, as `--headless --replay` runs it,
// one step a press. Each pass walks k steps and then 2k steps from a fresh
// start; the difference is what k steps cost once the loop runs, so the
// arrival on the level drops out of the figures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "alloc_count.h"
#include "bench_support.h"
#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "game/game_loop.h"
#include "game/quick_start.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/replay_host.h"
#include "platform/sprites.h"
#include "rules/occupancy.h"

namespace {

struct Start {
    int level = 0, x = 0, y = 0;
};

bool FreeCell(int x, int y) {
    return x > 0 && y > 0 && x < kMapSize - 1 && y < kMapSize - 1 && AccessAt(x, y) < Access::Blocked &&
           !EventAt(x, y) && gOccupancy[x][y].kind == Occupant::Free;
}

// The start level, and the cell nearest its start with a free cell east of
// it, so the walk goes back and forth between two quiet cells.
bool FindWalk(Start& out) {
    ResetDatabases();
    LoadDatabases();
    out.level = gIntro.startMap;
    if (!StartFreshGame(out.level, gIntro.startX, gIntro.startY)) return false;
    for (int d = 0; d < kMapSize; ++d)
        for (int x = gIntro.startX - d; x <= gIntro.startX + d; ++x)
            for (int y = gIntro.startY - d; y <= gIntro.startY + d; ++y)
                if (FreeCell(x, y) && FreeCell(x + 1, y)) {
                    out.x = x;
                    out.y = y;
                    return true;
                }
    return false;
}

std::string WalkScript(int steps) {
    std::string s;
    for (int i = 0; i < steps; ++i) s += i % 2 ? "press Left\n" : "press Right\n";
    return s;
}

struct Run {
    double ns = 0;
    uint64_t allocs = 0;
};

// One fresh start and the walk, as the program's headless replay runs it.
Run Walk(const Start& at, const std::vector<ReplayCommand>& script) {
    ReplayHost host;
    host.KeepFramesForShotsOnly();
    SetHost(&host);
    ResetAudio();
    SetUpDisplay();
    ResetDatabases();
    LoadDatabases();
    StartFreshGame(at.level, at.x, at.y);
    host.SetCommands(script);
    const uint64_t a0 = AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    try {
        GameLoop();
    } catch (const HostQuit&) {
    }
    const auto t1 = std::chrono::steady_clock::now();
    Run r{std::chrono::duration<double, std::nano>(t1 - t0).count(), AllocationCount() - a0};
    SetHost(&benchHost);
    return r;
}

void WalkingReplay(benchmark::State& state) {
    SetUpBenchScreen();
    const std::string world = MORVAINE_WORLD_DIR;
    if (chdir(world.c_str()) != 0) {
        state.SkipWithError("no world folder");
        return;
    }
    InstallPlayHooks();
    Start at;
    if (!FindWalk(at)) {
        state.SkipWithError("no two free cells on the start level");
        return;
    }
    const int k = static_cast<int>(state.range(0));
    std::vector<ReplayCommand> shortWalk, longWalk;
    std::string error;
    ParseReplay(WalkScript(k), shortWalk, error);
    ParseReplay(WalkScript(2 * k), longWalk, error);
    FrameCopyNanoseconds();
    double ns = 0, allocs = 0;
    for (auto _ : state) {
        const Run a = Walk(at, shortWalk);
        const Run b = Walk(at, longWalk);
        ns += b.ns - a.ns;
        allocs += static_cast<double>(b.allocs) - static_cast<double>(a.allocs);
    }
    const double steps = static_cast<double>(state.iterations()) * k;
    const double stepNs = ns / steps;
    state.counters["steps_per_second"] = 1e9 / stepNs;
    state.counters["step_frame_copies"] = stepNs / FrameCopyNanoseconds();
    state.counters["frame_copy_ns"] = FrameCopyNanoseconds();
    state.counters["allocs_per_step"] = allocs / steps;
    state.counters["walk_x"] = at.x;
    state.counters["walk_y"] = at.y;
}
BENCHMARK(WalkingReplay)->Arg(400)->Unit(benchmark::kMillisecond)->Apply(BestOfFive);

}  // namespace
BENCHMARK_MAIN();

// The monsters' turn on a level with 100 monsters of every footprint: all
// of them outside the view window, in the window but out of sight (they
// all walk), and in the window in sight (they notice, wait or walk). The
// grid is put back before every call, so each call does the same work;
// that copy (15 KB) is inside the timing.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_support.h"
#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "game/fight.h"
#include "game/view.h"
#include "rules/occupancy.h"

namespace {

OccupancyCell start[kOccupancySize][kOccupancySize];

// Monster types 1..4: one cell, two wide, two high, two by two; none can
// strike, and none starts next to the character.
void SetUpWorld(bool inWindow) {
    SetUpBenchScreen();
    SetUpBenchLevel();
    ClearEvents();
    Character& pc = gGame.pc;
    pc.level = 1;
    pc.hp = pc.maxHp = 40;
    pc.x = pc.y = 25;
    const int16_t pics[] = {10, 400, 500, 560};
    for (int k = 0; k < 4; ++k) {
        MonsterDef& d = gMonsters[1 + k];
        d.pic = pics[k];
        d.hitPoints = 30;
        d.combat = 10;
        d.awareness = 5;
        d.attackType = AttackType::Melee;
    }
    // Window cells first (so they are among the 100), on a lattice of three.
    int placed = 0;
    auto place = [&](int x, int y) {
        if (placed == 100 || (x == 25 && y == 25) || EventAt(x, y)) return;
        const bool near = x >= 18 && x <= 32 && y >= 18 && y <= 32;  // the window and a cell around it
        if (near && !inWindow) return;
        Event ev = NewEvent(EventType::Npc);
        ev.npc.statusFlag = static_cast<int16_t>(1000 + placed);
        ev.npc.monsterNumber = static_cast<int16_t>(1 + placed % 4);
        SetEventAt(x, y, ev);
        SetFlag(1000 + placed, 30);
        ++placed;
    };
    for (int x = 19; x <= 31; x += 3)
        for (int y = 19; y <= 31; y += 3) place(x, y);
    for (int x = 1; x < 48; x += 3)
        for (int y = 1; y < 48; y += 3) place(x, y);
    BuildOccupancy();
    std::memcpy(start, gOccupancy, sizeof start);
}

void MonstersTurnBench(benchmark::State& state) {
    const int where = static_cast<int>(state.range(0));  // 0 outside, 1 out of sight, 2 in sight
    SetUpWorld(where != 0);
    ResetSight();
    if (where == 2)
        for (auto& col : sight.lit)
            for (uint8_t& c : col) c = 1;
    {
        CallMeter meter(state);
        for (auto _ : state) {
            std::memcpy(gOccupancy, start, sizeof start);
            MonstersTurn();
            benchmark::ClobberMemory();
        }
    }
    state.SetLabel(where == 0 ? "none in the window" : where == 1 ? "in the window, out of sight" : "all in sight");
}
BENCHMARK(MonstersTurnBench)->Arg(0)->Arg(1)->Arg(2)->ArgName("where")->Apply(BestOfFive)->Unit(benchmark::kNanosecond);

}  // namespace
BENCHMARK_MAIN();

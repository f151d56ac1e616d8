// One full step of the character on a busy map: the bump test, the move,
// the step event of the new cell and the turn end with its redraw (without
// the game-speed pause). Every call puts the character back on the same
// cell with the same facing first, and the monsters in view, which take
// their turn and walk up, back where they stood (a 15 KB copy of the grid,
// inside the timing), so every call does the same work; the counters end_x
// (where the last step ended) and event_runs (step events run per call)
// show it if a walk ever drifts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_support.h"
#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "game/movement.h"
#include "game/turn.h"
#include "game/view.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "rules/occupancy.h"

namespace {

bool realArt = false;
OccupancyCell standing[kOccupancySize][kOccupancySize];

// Both cells of the walk hold a silent text event (it sets a flag and shows
// nothing); every cell around them holds an event for the bump test to look
// at, with monsters, a block and a boat standing about.
void SetUpWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    realArt = SetUpBenchPlay();
    Character& pc = gGame.pc;
    pc.hp = pc.maxHp = 40;
    pc.energy = pc.maxEnergy = 30000;
    pc.mana = pc.maxMana = 20;
    pc.walkSound = 1;
    for (int16_t& e : pc.equipment) e = -1;
    for (auto& col : pc.backpackGrid)
        for (int16_t& c : col) c = -1;

    const int16_t kinds[] = {EventType::Door, EventType::Chest, EventType::Switch, EventType::Trap,
                             EventType::Shop, EventType::Fire,  EventType::Toggle, EventType::Crack};
    int k = 0, flag = 1000;
    const ViewPoint o = ViewOrigin();
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) {
            const int x = o.x + i, y = o.y + j;
            if (y == 25 && (x == 25 || x == 26)) continue;
            Event ev = BenchViewEvent(kinds[k++ % 8], flag);
            // Here the shops stand inactive (their condition fails) and the fires are out.
            if (ev.type == EventType::Shop) ev.condFlag = 999, ev.condOp = FlagCmp::Equal, ev.condValue = 1;
            if (ev.type == EventType::Fire) SetFlag(ev.fire.fireFlag, 1);
            SetEventAt(x, y, ev);
        }
    SetFlag(905, 1);
    // Monsters two rows away, their records out of the window.
    gMonsters[1].pic = 10;
    gMonsters[1].hitPoints = 30;
    for (int i = 0; i < 6; ++i) {
        Event ev = NewEvent(EventType::Npc);
        ev.npc.statusFlag = static_cast<int16_t>(2000 + i);
        ev.npc.monsterNumber = 1;
        SetEventAt(i, 0, ev);
        SetFlag(2000 + i, 30);
    }
    BuildOccupancy();
    for (int i = 0; i < 6; ++i) gOccupancy[21 + 2 * i][22] = {Occupant::Monster, static_cast<int16_t>(i), 0};
    gOccupancy[24][28] = {Occupant::Block, 0, 0};
    gOccupancy[28][28] = {Occupant::Boat, 0, 0};
    std::memcpy(standing, gOccupancy, sizeof standing);
    RedrawGameScreen();
}

// The two cells of the walk: bare floor, or a silent text event each (its
// step handler runs, then the screen is redrawn once more before the turn end).
void SetWalkCells(bool withEvents) {
    for (int x : {25, 26}) {
        if (!withEvents) {
            RemoveEvent(x, 25);
            continue;
        }
        Event t = NewEvent(EventType::Text);
        t.activeText = kNoText;
        t.text.cameFrom = CameFrom::Any;
        t.doneFlag = 950;
        t.doneOp = FlagOp::Add;
        t.doneValue = 1;
        SetEventAt(x, 25, t);
    }
}

// Back on (25, 25) facing east and rested, the monsters where they stood.
void StandAtStart() {
    std::memcpy(gOccupancy, standing, sizeof standing);
    Character& pc = gGame.pc;
    pc.x = pc.y = 25;
    pc.facing = 1;
    pc.energy = pc.maxEnergy;
}

// The game loop's step east from (25, 25) facing east, the turn end's pause
// left out.
void OneStep() {
    StandAtStart();
    Character& pc = gGame.pc;
    if (!TouchCell(1, 0) && TryMove(26, 25, 1, 0, 25, 25)) {
        pc.x = 26;
        StepOntoCell(CameFrom::West, 1);
    }
    EndTurnNoPause(1);
}

// The flag the walk's step events add to, cleared before every call and
// summed after it (a plain sum would overflow the 16-bit flag).
struct EventRuns {
    long long total = 0;
    void Before() { SetFlag(950, 0); }
    void After() { total += GetFlag(950); }
    // Where the last step ended and how often the step event ran, per call.
    void Report(benchmark::State& state) const {
        const double calls = std::max<double>(1.0, static_cast<double>(state.iterations()));
        state.counters["end_x"] = gGame.pc.x;
        state.counters["event_runs"] = static_cast<double>(total) / calls;
    }
};

void Step(benchmark::State& state) {
    SetUpWorld();
    gGame.panelMode = static_cast<int16_t>(state.range(0));
    SetWalkCells(state.range(1) != 0);
    OneStep();  // first sight of everything
    EventRuns runs;
    {
        CallMeter meter(state);
        for (auto _ : state) {
            runs.Before();
            OneStep();
            runs.After();
            benchmark::ClobberMemory();
        }
    }
    runs.Report(state);
    state.SetLabel(realArt ? "built art" : "plain pictures");
}
BENCHMARK(Step)
    ->ArgsProduct({{0, 2}, {0, 1}})
    ->ArgNames({"panelMode", "stepEvent"})
    ->Unit(benchmark::kMicrosecond);

// The same step without its redraw: what the rules of a step cost.
void StepRulesOnly(benchmark::State& state) {
    SetUpWorld();
    SetWalkCells(true);
    EventRuns runs;
    {
        CallMeter meter(state);
        for (auto _ : state) {
            runs.Before();
            display.skipRedraw = true;
            StandAtStart();
            Character& pc = gGame.pc;
            if (!TouchCell(1, 0) && TryMove(26, 25, 1, 0, 25, 25)) {
                pc.x = 26;
                RunStepEvent(CameFrom::West, pc.x, pc.y);
            }
            EndTurnNoPause(1);
            runs.After();
            benchmark::ClobberMemory();
        }
    }
    runs.Report(state);
}
BENCHMARK(StepRulesOnly)->Unit(benchmark::kNanosecond);

}  // namespace
BENCHMARK_MAIN();

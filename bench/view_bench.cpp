// The play screen redraw and the line-of-sight pass, on a window in which
// every cell is lit and holds an event, with monsters, blocks and a boat
// standing about.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_support.h"
#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "game/view.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "rules/occupancy.h"

namespace {

// Set once by SetUpWorld and read only for Redraw's label, so that figures taken with built art
// are not compared with figures taken on plain pictures.
bool realArt = false;

void SetUpWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    realArt = SetUpBenchPlay();
    Character& pc = gGame.pc;
    std::snprintf(pc.name, sizeof pc.name, "Benchmark");
    pc.sex = 0;
    pc.alignment = 2;
    pc.charLevel = 7;
    pc.experience = 123456;
    pc.hp = 30, pc.maxHp = 40;
    pc.energy = 3000, pc.maxEnergy = 4000;
    pc.mana = 12, pc.maxMana = 20;
    pc.armour = 12, pc.gold = 4567, pc.food = 9;
    for (int k = 0; k < Stat::Count; ++k) pc.stats[k] = static_cast<int16_t>(10 + k);
    pc.poison = 2, pc.blessed = 1, pc.heroism = 1;
    pc.stats[Stat::Perception] = 20;
    pc.beacon[0] = 1, pc.beacon[1] = 27, pc.beacon[2] = 27;
    pc.medal = 1;

    const ViewPoint o = ViewOrigin();

    // Monster types: 1 x 1, 2 wide, 2 high, 2 x 2.
    const int pics[4] = {10, 390, 470, 544};
    for (int n = 0; n < 4; ++n) {
        gMonsters[n + 1].pic = static_cast<int16_t>(pics[n]);
        gMonsters[n + 1].hitPoints = 30;
    }

    const int16_t kinds[] = {EventType::Door,  EventType::SimpleDoor, EventType::Chest, EventType::Switch,
                             EventType::Trap,  EventType::Shop,       EventType::Inn,   EventType::Text,
                             EventType::Fire,  EventType::Gas,        EventType::Beam,  EventType::Toggle,
                             EventType::Search, EventType::Bank,      EventType::Dig,   EventType::Crack};
    int k = 0, flag = 1000;
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) {
            const int x = o.x + i, y = o.y + j;
            if (x == pc.x && y == pc.y) continue;
            SetEventAt(x, y, BenchViewEvent(kinds[k++ % 16], flag));
        }
    SetFlag(900, 1);
    SetFlag(904, 1);
    SetFlag(905, 1);  // cracks broken through: see-through

    // Occupants stand on event cells; their own records lie outside the window.
    int npc = 0;
    auto putMonster = [&](int x, int y, int type) {
        const int ex = npc % 10, ey = npc / 10;
        ++npc;
        Event ev = NewEvent(EventType::Npc);
        ev.npc.statusFlag = static_cast<int16_t>(2000 + npc);
        ev.npc.monsterNumber = static_cast<int16_t>(type);
        SetEventAt(ex, ey, ev);
        int w = 1, h = 1;
        MonsterFootprint(gMonsters[type].pic, w, h);
        for (int dx = 0; dx < w; ++dx)
            for (int dy = 0; dy < h; ++dy)
                gOccupancy[x + dx][y + dy] = {dx || dy ? Occupant::Extension : Occupant::Monster,
                                              static_cast<int16_t>(ex), static_cast<int16_t>(ey)};
    };
    for (int i = 0; i < kViewCells; i += 2)
        for (int j = 0; j < kViewCells; j += 3) {
            const int x = o.x + i, y = o.y + j;
            if (x == pc.x && y == pc.y) continue;
            putMonster(x, y, 1);
        }
    putMonster(o.x + 1, o.y + 1, 4);    // 2 x 2
    putMonster(o.x + 12, o.y + 7, 4);   // 2 x 2 at the right edge
    putMonster(o.x + 5, o.y + 12, 2);   // 2 wide in the bottom row
    putMonster(o.x + 9, o.y + 4, 3);    // 2 high
    Event push = NewEvent(EventType::Push);
    push.push.wallTile = 370;
    SetEventAt(0, 49, push);
    gOccupancy[o.x + 3][o.y + 8] = {Occupant::Block, 0, 49};
    Event boat = NewEvent(EventType::Boat);
    SetEventAt(1, 49, boat);
    gOccupancy[o.x + 7][o.y + 10] = {Occupant::Boat, 1, 49};
    gLevel.accessLayer[o.x + 3][o.y + 8] = Access::Overhang;
    gLevel.accessLayer[pc.x][pc.y] = Access::Overhang;
}

// The window as a step leaves it: every cell's top picture and the panel's
// figures change from one redraw to the next, and differ from the two
// before as well (each buffer holds one of those), so no redraw finds a
// cell or a figure as its buffer last had it.
void StepState(int k) {
    const ViewPoint o = ViewOrigin();
    for (int x = o.x; x < o.x + kViewCells; ++x)
        for (int y = o.y; y < o.y + kViewCells; ++y)
            gLevel.topLayer[x][y] = static_cast<int16_t>((x + y + k) % 2 ? 0 : 120 + (x + k) % 7);
    Character& pc = gGame.pc;
    pc.gold = 4567 + 1111 * k;
    pc.food = 9 + k;
    pc.hp = 30 - k;
    pc.energy = 3000 - 100 * k;
}

void Redraw(benchmark::State& state) {
    SetUpWorld();
    gGame.panelMode = static_cast<int16_t>(state.range(0));
    RedrawGameScreen();  // first sight sets health and door states
    int lit = 0;
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) lit += InSight(i, j);
    int k = 0;
    {
        CallMeter meter(state);
        for (auto _ : state) {
            StepState(k);
            k = k == 2 ? 0 : k + 1;
            RedrawGameScreen();
            benchmark::ClobberMemory();
        }
    }
    StepState(0);
    state.counters["lit_cells"] = lit;
    state.SetLabel(realArt ? "built art" : "plain pictures");
}
BENCHMARK(Redraw)
    ->Arg(0)
    ->Arg(2)
    ->ArgName("panelMode")
    ->Unit(benchmark::kMicrosecond)
    ->Apply(BestOfFive);

// The map window alone (sight, cells, occupants, frame, zone name).
void MapView(benchmark::State& state) {
    SetUpWorld();
    const ViewPoint o = ViewOrigin();
    // One untimed draw first, so that work done only at first sight stays out of the measured
    // rounds.
    DrawMapView(o.x, o.y, 0, -1, -1);
    {
        CallMeter meter(state);
        for (auto _ : state) {
            DrawMapView(o.x, o.y, 0, -1, -1);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(MapView)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(BestOfFive);

// Times the sight pass without drawing. The reset is inside the loop, so its cost is part of the
// figure.
void Sight(benchmark::State& state) {
    SetUpWorld();
    const ViewPoint o = ViewOrigin();
    {
        CallMeter meter(state);
        for (auto _ : state) {
            ResetSight();
            ComputeSight(o.x, o.y);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(Sight)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(BestOfFive);

// A yardstick for the other figures: a plain copy of one 640 by 480 surface, at two bytes a pixel
// 614,400 bytes. It needs no world, so SetUpWorld is not called.
void FrameCopy(benchmark::State& state) {
    state.counters["frame_copy_ns"] = FrameCopyNanoseconds();
    Surface a, b;
    CreateSurface(a, 640, 480);
    CreateSurface(b, 640, 480);
    for (auto _ : state) {
        std::memcpy(a.pixels.data(), b.pixels.data(), a.pixels.size() * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FrameCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();

// One full step of the character on a busy map: the bump test, the move,
// the step event of the new cell and the turn end with its redraw (without
// the game-speed pause). The character walks back and forth between two
// cells, so every call does the same work.
#include <benchmark/benchmark.h>

#include <cstdio>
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

NullHost host;
bool realArt = false;

void PlainSet(SpriteSet& set, int count, int w, int h) {
    set.pics.assign(static_cast<size_t>(count), Surface{});
    for (int i = 0; i < count; ++i) {
        CreateSurface(set.pics[static_cast<size_t>(i)], w, h);
        FillSurface(set.pics[static_cast<size_t>(i)], static_cast<uint16_t>(0x1000 + i));
        SetSurfaceKey(set.pics[static_cast<size_t>(i)], kKeyColour);
    }
}

void PlainSprites() {
    PlainSet(sprites.mapTiles, 1080, 32, 32);
    sprites.monsterPics.pics.assign(588, Surface{});
    for (int i = 0; i < 588; ++i) {
        const int w = (i >= 384 && i < 468) || i >= 540 ? 61 : 30, h = i >= 468 ? 61 : 30;
        CreateSurface(sprites.monsterPics[i], w, h);
        SetSurfaceKey(sprites.monsterPics[i], kKeyColour);
    }
    PlainSet(sprites.barStrips, 3, 6, 1);
    PlainSet(sprites.markerDots, 2, 1, 3);
    PlainSet(sprites.framePics, 93, 20, 20);
    PlainSet(sprites.smallGlyphs, 273, 6, 10);
    PlainSet(sprites.fontGlyphs, 546, 10, 18);
    sprites.viewFrame.pics.assign(6, Surface{});
    CreateSurface(sprites.viewFrame[0], 32, 8);
    CreateSurface(sprites.viewFrame[1], 8, 32);
    for (int i = 2; i < 6; ++i) CreateSurface(sprites.viewFrame[i], 8, 8);
    CreateSurface(sprites.slateScreen, 640, 480);
    CreateSurface(sprites.panelHeader, 189, 64);
    CreateSurface(sprites.mediumScroll, 187, 256);
    SetSurfaceKey(sprites.mediumScroll, kKeyColour);
    CreateSurface(sprites.bigScroll, 456, 457);
}

// Both cells of the walk hold a silent text event (it sets a flag and shows
// nothing); every cell around them holds an event for the bump test to look
// at, with monsters, a block and a boat standing about.
void SetUpWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    SetHost(&host);
    SetUpDisplay();
    std::string error;
    realArt = CutSheets(std::string(MORVAINE_WORLD_DIR) + "/art", error);
    if (!realArt) PlainSprites();
    std::fprintf(stderr, "pictures: %s\n", realArt ? "built art" : "plain stand-ins (no built art)");

    ResetDatabases();
    ResetLevel();
    NewLevel(5);
    ResetGameState();
    Character& pc = gGame.pc;
    pc.level = 1;
    pc.x = pc.y = 25;
    pc.hp = pc.maxHp = 40;
    pc.energy = pc.maxEnergy = 30000;
    pc.mana = pc.maxMana = 20;
    pc.walkSound = 1;
    for (int16_t& e : pc.equipment) e = -1;
    for (auto& col : pc.backpackGrid)
        for (int16_t& c : col) c = -1;
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) gLevel.topLayer[x][y] = static_cast<int16_t>((x + y) % 2 ? 0 : 120 + x % 7);

    const int16_t kinds[] = {EventType::Door, EventType::Chest, EventType::Switch, EventType::Trap,
                             EventType::Shop, EventType::Fire,  EventType::Toggle, EventType::Crack};
    int k = 0, flag = 1000;
    const ViewPoint o = ViewOrigin();
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) {
            const int x = o.x + i, y = o.y + j;
            if (y == 25 && (x == 25 || x == 26)) continue;
            Event ev = NewEvent(kinds[k++ % 8]);
            switch (ev.type) {
                case EventType::Door: ev.door.statusFlag = static_cast<int16_t>(flag++); ev.door.defaultStatus = 1; break;
                case EventType::Chest: ev.chest.pic = 300; ev.chest.statusFlag = static_cast<int16_t>(flag++); ev.chest.defaultStatus = 1; break;
                case EventType::Switch: ev.switchEv.pic = 310; ev.switchEv.statusFlag = static_cast<int16_t>(flag++); break;
                case EventType::Trap: ev.trap.statusFlag = static_cast<int16_t>(flag++); break;
                case EventType::Shop: ev.shop.pic = 40; ev.condFlag = 999; ev.condOp = FlagCmp::Equal; ev.condValue = 1; break;
                case EventType::Fire: ev.fire.fireFlag = static_cast<int16_t>(flag++); SetFlag(ev.fire.fireFlag, 1); break;
                case EventType::Toggle: ev.toggle.toggleFlag = 903; ev.toggle.toggleOp = FlagCmp::Equal; ev.toggle.toggleValue = 7; ev.toggle.wallTile = 330; break;
                case EventType::Crack: ev.crack.statusFlag = 905; ev.crack.wallTile = 360; break;
                default: break;
            }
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
    RedrawGameScreen(1, 1, 0, -1, -1, 1);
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

// The game loop's step, with the turn end's pause left out.
void OneStep(int dx) {
    Character& pc = gGame.pc;
    const int x = pc.x, y = pc.y;
    if (!TouchCell(dx, 0) && TryMove(x + dx, y, dx, 0, x, y)) {
        pc.x = static_cast<int16_t>(x + dx);
        pc.facing = dx < 0 ? 0 : 1;
        StepOntoCell(dx < 0 ? CameFrom::East : CameFrom::West, 1);
    }
    EndTurnNoPause(1);
}

void Step(benchmark::State& state) {
    SetUpWorld();
    gGame.panelMode = static_cast<int16_t>(state.range(0));
    SetWalkCells(state.range(1) != 0);
    int dx = 1;
    OneStep(dx);  // first sight of everything
    dx = -dx;
    {
        CallMeter meter(state);
        for (auto _ : state) {
            OneStep(dx);
            dx = -dx;
            benchmark::ClobberMemory();
        }
    }
    gGame.pc.energy = gGame.pc.maxEnergy;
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
    int dx = 1;
    {
        CallMeter meter(state);
        for (auto _ : state) {
            display.skipRedraw = true;
            Character& pc = gGame.pc;
            const int x = pc.x, y = pc.y;
            if (!TouchCell(dx, 0) && TryMove(x + dx, y, dx, 0, x, y)) {
                pc.x = static_cast<int16_t>(x + dx);
                RunStepEvent(dx < 0 ? CameFrom::East : CameFrom::West, pc.x, pc.y);
            }
            EndTurnNoPause(1);
            dx = -dx;
            benchmark::ClobberMemory();
        }
    }
    gGame.pc.energy = gGame.pc.maxEnergy;
}
BENCHMARK(StepRulesOnly)->Unit(benchmark::kNanosecond);

}  // namespace
BENCHMARK_MAIN();

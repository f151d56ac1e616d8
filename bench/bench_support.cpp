/*
 * Prepares the shared world the benchmarks draw and play in, and turns a timed loop into reported
 * counters. The screen set-up does its work once per program, while the level set-up starts over
 * at each call, so a benchmark adds its own events, flags and items afterwards. They work on
 * shared globals such as gLevel, gGame and sprites. A CallMeter placed around the loop reads the
 * clock and the allocation count when built and writes the counters when destroyed, with a memcpy
 * of one frame as the yardstick.
 */
#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "rules/occupancy.h"

// Its clock moves only when Sleep is called. It lives as long as the program, so the replay
// benchmark can hand the display back to it before its own local host goes away.
NullHost benchHost;

namespace {

void PlainSet(SpriteSet& set, int count, int w, int h) {
    set.pics.assign(static_cast<size_t>(count), Surface{});
    for (int i = 0; i < count; ++i) {
        CreateSurface(set.pics[static_cast<size_t>(i)], w, h);
        // Each picture gets its own colour, 0x1000 plus its index, so neighbouring tiles differ.
        FillSurface(set.pics[static_cast<size_t>(i)], static_cast<uint16_t>(0x1000 + i));
        SetSurfaceKey(set.pics[static_cast<size_t>(i)], kKeyColour);
    }
}

// Without the built art, plain pictures of the right sizes.
void PlainSprites() {
    PlainSet(sprites.mapTiles, 1080, 32, 32);
    sprites.monsterPics.pics.assign(588, Surface{});
    for (int i = 0; i < 588; ++i) {
        // Sizes follow the index: 0 to 383 are 30 x 30, 384 to 467 are 61 x 30, 468 to 539 are 30
        // x 61, and 540 up are 61 x 61. Picture 500, for example, is one cell wide and two high.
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

// Best time of one frame copy over a few short rounds.
double TimeFrameCopy(int rounds, int copies) {
    constexpr size_t kBytes = 640 * 480 * 2;
    // Filling both buffers here touches their memory before the clock starts; being static, they
    // are reused by later calls.
    static std::vector<uint8_t> a(kBytes, 1), b(kBytes, 2);
    double best = 1e18;
    for (int round = 0; round < rounds; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < copies; ++i) {
            // The direction alternates: even copies go from a to b, odd ones from b to a.
            std::memcpy(i % 2 ? a.data() : b.data(), i % 2 ? b.data() : a.data(), kBytes);
            benchmark::ClobberMemory();
        }
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / copies);
    }
    return best;
}

}  // namespace

bool SetUpBenchScreen() {
    static bool done = false, realArt = false;
    // Later calls only repeat the first answer; they do not install the host again.
    if (done) return realArt;
    done = true;
    SetHost(&benchHost);
    SetUpDisplay();
    std::string error;
    realArt = CutSheets(std::string(MORVAINE_WORLD_DIR) + "/art", error);
    if (!realArt) PlainSprites();
    std::fprintf(stderr, "pictures: %s\n", realArt ? "built art" : "plain stand-ins (no built art)");
    return realArt;
}

void SetUpBenchLevel() {
    ResetDatabases();
    ResetLevel();
    NewLevel(5);
    ResetGameState();
    ClearOccupancy();
    // Cells with an odd x + y stay empty, the others get 120 to 126 by column: (8, 2) gets 121 and
    // (8, 3) gets 0.
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) gLevel.topLayer[x][y] = static_cast<int16_t>((x + y) % 2 ? 0 : 120 + x % 7);
}

void SetUpBenchEmptyHanded() {
    SetUpBenchScreen();
    SetUpBenchLevel();
    Character& pc = gGame.pc;
    for (auto& e : pc.backpack) e = {-1, -1, -1};
    // Bytes of 0xFF make every 16-bit cell -1, the same empty mark the step benchmark writes.
    std::memset(pc.backpackGrid, 0xFF, sizeof pc.backpackGrid);
    std::memset(pc.equipment, 0xFF, sizeof pc.equipment);
}

bool SetUpBenchPlay() {
    const bool realArt = SetUpBenchScreen();
    SetUpBenchLevel();
    Character& pc = gGame.pc;
    pc.level = 1;
    pc.x = pc.y = 25;
    return realArt;
}

// Advances the caller's flag only for types that take a numbered one. From 1000, a door, chest,
// shop and fire in turn get 1000, 1001, none and 1002.
Event BenchViewEvent(int16_t type, int& flag) {
    Event ev = NewEvent(type);
    switch (ev.type) {
        case EventType::Door: ev.door.statusFlag = static_cast<int16_t>(flag++); ev.door.defaultStatus = 1; break;
        case EventType::SimpleDoor: ev.simpleDoor.open = 1; ev.simpleDoor.secret = 1; break;
        case EventType::Chest: ev.chest.pic = 300; ev.chest.statusFlag = static_cast<int16_t>(flag++); ev.chest.defaultStatus = 1; break;
        case EventType::Switch: ev.switchEv.pic = 310; ev.switchEv.statusFlag = static_cast<int16_t>(flag++); break;
        case EventType::Trap: ev.trap.statusFlag = static_cast<int16_t>(flag++); break;
        case EventType::Shop: ev.shop.pic = 40; break;
        case EventType::Inn: ev.inn.pic = 42; break;
        case EventType::Text: ev.text.pic = 44; break;
        case EventType::Fire: ev.fire.fireFlag = static_cast<int16_t>(flag++); break;
        case EventType::Beam:
            for (int f = 0; f < 5; ++f) ev.beam.onFlag[f] = -1, ev.beam.onValue[f] = 0;
            ev.beam.gemPlacedFlag = 900;
            ev.beam.gemPlace2Flag = 901;
            ev.beam.correctColour = 3;
            ev.beam.successFlag = 902;
            ev.beam.successOp = FlagOp::Set;
            ev.beam.successValue = 1;
            break;
        case EventType::Toggle: ev.toggle.toggleFlag = 903; ev.toggle.toggleOp = FlagCmp::Equal; ev.toggle.toggleValue = 7; ev.toggle.wallTile = 330; break;
        case EventType::Search: ev.search.pic = 340; ev.search.pic2 = 341; ev.search.picFlag = static_cast<int16_t>(flag++); break;
        case EventType::Bank: ev.bank.pic = 46; break;
        case EventType::Dig: ev.dig.dugFlag = 904; ev.dig.dugPic = 350; break;
        // This flag number is fixed, so all cracks share it and a single SetFlag(905, 1) changes
        // them together.
        case EventType::Crack: ev.crack.statusFlag = 905; ev.crack.wallTile = 360; break;
        default: break;
    }
    return ev;
}

double FrameCopyNanoseconds() {
    static const double ns = TimeFrameCopy(20, 200);
    return ns;
}

CallMeter::CallMeter(benchmark::State& state)
    : state_(state), allocsAtStart_(AllocationCount()), start_(std::chrono::steady_clock::now()) {
    // The first call runs thousands of copies and allocates the buffers, so both starting values
    // are taken again below.
    FrameCopyNanoseconds();  // measured before the first timed loop
    allocsAtStart_ = AllocationCount();
    start_ = std::chrono::steady_clock::now();
}

CallMeter::~CallMeter() {
    // The clock and the allocation count are read before any counter is stored, which keeps the
    // reporting out of the figures.
    const auto end = std::chrono::steady_clock::now();
    const uint64_t allocs = AllocationCount() - allocsAtStart_;
    // At least 1, so a loop that never ran does not divide by zero.
    const double calls = std::max<double>(1.0, static_cast<double>(state_.iterations()));
    const double ns = std::chrono::duration<double, std::nano>(end - start_).count() / calls;
    state_.counters["ns_per_call"] = ns;
    // The copy is timed again right after the loop, so a busy machine
    // weighs on both figures alike.
    const double copyNs = std::min(FrameCopyNanoseconds(), TimeFrameCopy(8, 40));
    state_.counters["frame_copy_ns"] = copyNs;
    state_.counters["frame_copies"] = ns / copyNs;
    state_.counters["allocs_per_call"] = static_cast<double>(allocs) / calls;
}

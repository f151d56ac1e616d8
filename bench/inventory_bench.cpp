// The inventory screen's full redraw, both pages, with a full figure and a
// backpack holding items of every footprint.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_support.h"
#include "data/database.h"
#include "data/game_state.h"
#include "frontend/inventory.h"
#include "rules/items.h"

namespace {

void SetUpInventory() {
    // The library calls a benchmark function several times, for trial runs, repetitions and each
    // page; the guard lets them all draw the same character.
    static bool done = false;
    if (done) return;
    done = true;
    SetUpBenchEmptyHanded();
    Character& pc = gGame.pc;
    std::snprintf(pc.name, sizeof pc.name, "Benchmark");
    pc.sex = 1, pc.alignment = 3, pc.charLevel = 9, pc.experience = 45678, pc.skillPoints = 3;
    for (int k = 0; k < Stat::Count; ++k) pc.stats[k] = 20;
    // One item per picture group, each given twice, then a worn set.
    const int pics[] = {5, 130, 150, 165, 180, 190, 200, 210};
    for (int i = 0; i < 8; ++i) {
        // The picture is set before the item is given, so it goes into the backpack with its final
        // look.
        gItems[200 + i].pic = static_cast<int16_t>(pics[i]);
        GiveItem(200 + i, 1, 0);
        GiveItem(200 + i, 1, 0);
    }
    const struct { int item, pic, type, slot; } worn[] = {
        {230, 200, ItemType::Armour, EquipSlot::Armour}, {231, 135, ItemType::Helm, EquipSlot::Helm},
        {232, 38, ItemType::Gloves, EquipSlot::Gloves},  {233, 33, ItemType::Boots, EquipSlot::Boots},
        {234, 27, ItemType::Amulet, EquipSlot::Amulet},  {235, 12, ItemType::Ring, EquipSlot::Ring1},
        {236, 13, ItemType::Ring, EquipSlot::Ring2},     {237, 175, ItemType::Weapon2H, EquipSlot::Weapon},
        {238, 131, ItemType::Wand, EquipSlot::Wand},
    };
    // Each worn item passes through the backpack: it is written to the first free entry, then
    // WearHeld puts it on from there. The search for that entry has no upper bound, so the
    // backpack must still have one with item -1.
    for (const auto& w : worn) {
        gItems[w.item].pic = static_cast<int16_t>(w.pic);
        gItems[w.item].type = static_cast<int16_t>(w.type);
        int entry = 0;
        while (pc.backpack[entry].item != -1) ++entry;
        pc.backpack[entry] = {static_cast<int16_t>(w.item), 2, 3};
        WearHeld(w.slot, entry);
    }
}

void InventoryRedraw(benchmark::State& state) {
    SetUpInventory();
    const int page = static_cast<int>(state.range(0));
    ComposeInventoryScreen(page);  // first use builds any lazy state
    {
        // The inner block limits the meter to the loop: it starts after the warm-up redraw and
        // reports as soon as the loop ends.
        CallMeter meter(state);
        for (auto _ : state) {
            ComposeInventoryScreen(page);
            benchmark::ClobberMemory();
        }
    }
}
// Pages 0 and 1 are reported as separate results, each with its own five repetitions.
BENCHMARK(InventoryRedraw)
    ->ArgName("page")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(BestOfFive);

}  // namespace

BENCHMARK_MAIN();

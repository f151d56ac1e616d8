// The shop and vault screens' redraw: a shop with every slot filled, with
// and without a selected slot (its information panel), and the vault with
// both grids full of items of every footprint, with and without one held.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench_support.h"
#include "data/database.h"
#include "data/game_state.h"
#include "events/services.h"
#include "rules/items.h"

namespace {

void SetUpServices() {
    static bool done = false;
    if (done) return;
    done = true;
    SetUpBenchEmptyHanded();
    Character& pc = gGame.pc;
    std::memset(pc.vaultPage1, 0xFF, sizeof pc.vaultPage1);
    std::memset(pc.vaultPage2, 0xFF, sizeof pc.vaultPage2);
    pc.gold = 123456;
    // Named stock for the armourer (kind 1), long names included.
    for (int k = 0; k < kShopSlots; ++k) {
        const ShopSlot& s = ShopStock(1)[k];
        std::snprintf(gItems[s.item].name, sizeof gItems[s.item].name, "Armourer's piece number %d", k);
        gItems[s.item].type = ItemType::Armour;
        gItems[s.item].mod = 3;
        gItems[s.item].pic = 190;
    }
    // The backpack full of every footprint, then half of it into vault page 1.
    const int pics[] = {5, 130, 150, 165, 180, 190, 200, 210};
    for (int i = 0; i < 8; ++i) gItems[200 + i].pic = static_cast<int16_t>(pics[i]);
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 8; ++i) GiveItem(200 + i, 1, 0);
    for (int c = 0; c < kBackpackCols; ++c)
        for (int r = 0; r < kBackpackRows; ++r) pc.vaultPage1[c][r] = pc.backpackGrid[c][r];
    for (int i = 0; i < 8; ++i) GiveItem(200 + i, 1, 0);
}

void ShopRedraw(benchmark::State& state) {
    SetUpServices();
    ShopView view = MakeShopView(1);
    const int selected = static_cast<int>(state.range(0));
    ComposeShopScreen(view, selected);  // first use builds any lazy state
    {
        CallMeter meter(state);
        for (auto _ : state) {
            ComposeShopScreen(view, selected);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(ShopRedraw)->ArgName("selected")->Arg(-1)->Arg(3)->Unit(benchmark::kMicrosecond)->Apply(BestOfFive);

// The pass after a new selection: the whole screen composed again, with the
// information panel of the slot.
void ShopComposeAfterSelecting(benchmark::State& state) {
    SetUpServices();
    ShopView view = MakeShopView(1);
    int selected = 3;
    ComposeShopScreen(view, selected);
    {
        CallMeter meter(state);
        for (auto _ : state) {
            selected = selected == 3 ? 4 : 3;
            ComposeShopScreen(view, selected);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(ShopComposeAfterSelecting)->Unit(benchmark::kMicrosecond)->Apply(BestOfFive);

void VaultRedraw(benchmark::State& state) {
    SetUpServices();
    HeldItem held;
    held.entry = static_cast<int>(state.range(0));
    ComposeVaultScreen(1, held);
    {
        CallMeter meter(state);
        for (auto _ : state) {
            ComposeVaultScreen(1, held);
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(VaultRedraw)->ArgName("held")->Arg(-1)->Arg(0)->Unit(benchmark::kMicrosecond)->Apply(BestOfFive);

}  // namespace

BENCHMARK_MAIN();

#include "rules/items.h"

#include "data/game_state.h"

static bool EntryHolds(int entry, int item) {
    if (entry < 0 || entry >= kBackpackEntries) return false;
    return gGame.pc.backpack[entry].item == item;
}

int IsCarrying(int item) {
    for (int c = 0; c < kBackpackCols; ++c)
        for (int r = 0; r < kBackpackRows; ++r)
            if (EntryHolds(gGame.pc.backpackGrid[c][r], item)) return 1;
    return 0;
}

int IsWearing(int item) {
    for (int s = 0; s < kEquipSlots; ++s)
        if (EntryHolds(gGame.pc.equipment[s], item)) return 1;
    return 0;
}

// Placeholder until the inventory screen is written: nothing opens, no time passes.
int InventoryScreen(int) { return 0; }

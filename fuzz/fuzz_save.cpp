#include "fuzz_common.h"

#include <memory>

#include "data/restore.h"
#include "rules/items.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietDataLayer();
    static bool levelReady = false;
    if (!levelReady) {
        levelReady = true;
        NewLevel(0);
        for (int i = 0; i < 40; ++i) {
            Event door = NewEvent(EventType::SimpleDoor);
            SetEventAt(i, i, door);
        }
        FillDefaultItems();
        for (int i = 0; i < kItemCount; ++i) gItems[i].pic = static_cast<int16_t>(i - 50);
    }
    auto incoming = std::make_unique<GameState>();
    if (!ReadGameState(data, size, "fuzz", *incoming)) return 0;
    gGame = *incoming;
    // The restore path without files, then the backpack rules on what came in.
    std::memcpy(gOccupancy, gGame.savedOccupancy, sizeof gOccupancy);
    OpenOccupiedDoors();
    for (int item : {0, 60, 200, 263, -1, 999}) GiveItem(item, 1, 1);
    (void)EventActive(gGame.pc.x, gGame.pc.y);
    return 0;
}

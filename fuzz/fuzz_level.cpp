#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietDataLayer();
    FillDefaultMonsters();
    if (!LoadLevelFromMemory(data, size, "fuzz")) return 0;
    // What the game does with a fresh level: the occupancy grid, texts,
    // conditions, exits; and what it saves must load back to the same bytes
    // (bytes past the events are ignored on load, so it may be shorter).
    BuildOccupancy();
    for (int t = -1; t <= kTextCount; ++t)
        for (int line = 0; line < kTextLines; ++line) (void)LevelTextLine(t, line);
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) (void)EventActive(x, y);
    for (int d = 0; d < 4; ++d) (void)ExitDestination(d);
    std::string image = LevelImage();
    FUZZ_CHECK(image.size() <= size);
    FUZZ_CHECK(LoadLevelFromMemory(image.data(), image.size(), "fuzz") && LevelImage() == image);
    return 0;
}

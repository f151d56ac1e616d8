// A level file as the input: what the game does with a fresh level (the
// occupancy grid, texts, conditions, exits), then what play does with its
// events: a bump into and a step onto every event cell through the
// dispatcher, and every script, with the replay host answering every wait.
#include "events/dispatcher.h"
#include "fuzz_play.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetUpPlay();
    static const std::vector<ReplayCommand> answers = PlayAnswers();
    FillDefaultMonsters();
    if (!LoadLevelFromMemory(data, size, "fuzz")) return 0;
    BuildOccupancy();
    for (int t = -1; t <= kTextCount; ++t)
        for (int line = 0; line < kTextLines; ++line) (void)LevelTextLine(t, line);
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) (void)EventActive(x, y);
    for (int d = 0; d < 4; ++d) (void)ExitDestination(d);
    // What it saves must load back to the same bytes (bytes past the events
    // are ignored on load, so it may be shorter).
    std::string image = LevelImage();
    FUZZ_CHECK(image.size() <= size);
    FUZZ_CHECK(LoadLevelFromMemory(image.data(), image.size(), "fuzz") && LevelImage() == image);

    FreshCharacter();
    BuildOccupancy();
    ReplayHost host;
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) {
            if (!EventAt(x, y)) continue;
            Character& pc = gGame.pc;
            if (pc.hp < 1) pc.hp = pc.maxHp = 20;
            // From the west (the east on the first column), then onto it.
            const int dx = x > 0 ? 1 : -1;
            pc.x = static_cast<int16_t>(x - dx);
            pc.y = static_cast<int16_t>(y);
            WithReplayHost(host, answers, [dx] { (void)TouchCell(dx, 0); });
            pc.x = static_cast<int16_t>(x);
            pc.y = static_cast<int16_t>(y);
            WithReplayHost(host, answers, [dx] { StepOntoCell(dx > 0 ? 3 : 1, 1); });
        }
    for (int s = 0; s < kScriptCount; ++s) WithReplayHost(host, answers, [s] { RunScript(s, 10, 10); });
    return 0;
}

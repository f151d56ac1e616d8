// The script interpreter on a level whose seven scripts are the input's
// bytes: every script runs with the replay host answering every question,
// and must end, touch nothing but the game state, and leave the scripts as
// they were.
#include <algorithm>
#include <cstring>

#include "events/script.h"
#include "frontend/modules.h"
#include "fuzz_common.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/replay_host.h"

namespace {

// Keys that answer every wait a script can reach: choices, typed answers,
// the leave prompt, message boxes, the module screen and the ending.
std::string Answers() {
    std::string s;
    for (int i = 0; i < 12; ++i) s += "press 1\npress Enter\npress L\npress Escape\n";
    return s;
}

void FreshCharacter() {
    std::memset(&gGame, 0, sizeof gGame);
    Character& pc = gGame.pc;
    std::strcpy(pc.name, "Fuzzwick");
    pc.level = 1;
    pc.x = pc.y = 10;
    pc.hp = pc.maxHp = 20;
    pc.charLevel = 1;
    pc.gold = 500;
    pc.food = 3;
    for (auto& e : pc.backpack) e = {-1, -1, -1};
    std::memset(pc.backpackGrid, 0xFF, sizeof pc.backpackGrid);
    std::memset(pc.equipment, 0xFF, sizeof pc.equipment);
    std::memset(pc.keys, 0xFF, sizeof pc.keys);
    for (auto& p : pc.pendingItems) p = {-1, -1, -1, -1, -1, -1};
    gGame.debt = 100000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietDataLayer();
    static bool once = [] {
        FillDefaultItems();
        FillDefaultModules();
        InstallScriptScenes();
        SetUpDisplay();
        return true;
    }();
    (void)once;
    NewLevel(3);
    uint8_t* scripts = reinterpret_cast<uint8_t*>(gLevel.scripts);
    std::memcpy(scripts, data, std::min(size, sizeof gLevel.scripts));
    static Level before;
    before = gLevel;
    FreshCharacter();

    for (int s = 0; s < kScriptCount; ++s) {
        ReplayHost host;
        std::string error;
        FUZZ_CHECK(host.LoadScript(Answers(), error));
        SetHost(&host);
        ResetAudio();
        try {
            RunScript(s, 10, 10);
        } catch (const HostQuit&) {
        }
        SetHost(nullptr);
    }
    // No level can be loaded here, so the scripts in memory must be the ones given.
    FUZZ_CHECK(std::memcmp(&before, &gLevel, sizeof before) == 0);
    return 0;
}

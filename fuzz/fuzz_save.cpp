// A save file as the input: the whole restore (the file read, the record
// checked, its level loaded, occupancy and doors), then play from it: the
// first redraw, a step, a turn and the story checks of the game loop, with
// the replay host answering every wait. The levels it can stand on are
// made once in a folder of its own.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/restore.h"
#include "fuzz_play.h"
#include "game/game_loop.h"
#include "rules/items.h"

namespace {

std::string gWorld;

void RemoveWorld() { std::filesystem::remove_all(gWorld); }

// Levels 0..3: doors, monsters, a boat, a block and a text on plain ground.
void MakeWorld()
{
    char tmpl[] = "/tmp/morvaine-fuzz-save-XXXXXX";
    FUZZ_CHECK(mkdtemp(tmpl));
    gWorld = tmpl;
    std::atexit(RemoveWorld);
    SetDataRoot(gWorld);
    std::filesystem::create_directories(gWorld + "/LevelData");
    std::filesystem::create_directories(gWorld + "/SaveGames");
    FillDefaultMonsters();
    for (int n = 0; n < 4; ++n) {
        NewLevel(static_cast<int16_t>(n + 1));
        for (auto& col : gLevel.restLayer)
            for (int16_t& c : col) c = 1;
        for (int i = 0; i < 40; ++i) SetEventAt(i, i, NewEvent(EventType::SimpleDoor));
        for (int i = 0; i < 6; ++i) {
            Event m = NewEvent(EventType::Npc);
            m.npc.monsterNumber = static_cast<int16_t>(i + n);
            SetEventAt(3 + 7 * i, 12, m);
        }
        SetEventAt(20, 30, NewEvent(EventType::Boat));
        SetEventAt(21, 30, NewEvent(EventType::Push));
        Event text = NewEvent(EventType::Text);
        SetEventAt(6, 5, text);
        SetFixedString(gLevel.texts[0][0], "A fuzzed arrival.");
        gLevel.exitFlag[0] = 10;
        gLevel.exitOp[0] = FlagCmp::Equal;
        FUZZ_CHECK(SaveLevelFile(DataPath(LevelFileName(n))));
    }
    FillDefaultItems();
    for (int i = 0; i < kItemCount; ++i) gItems[i].pic = static_cast<int16_t>(i - 50);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = [] {
        SetUpPlay();
        MakeWorld();
        return true;
    }();
    (void)ready;
    static const std::vector<ReplayCommand> answers = PlayAnswers("press Right\npress Space\npress Down\n");
    {
        FILE* f = std::fopen(SavePath(0).c_str(), "wb");
        FUZZ_CHECK(f);
        FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
        std::fclose(f);
    }
    bool restored = false;
    ReplayHost host;
    WithReplayHost(host, answers, [&restored] {
        restored = LoadGame(0);
        if (restored) GameLoop();
    });
    // The backpack rules on whatever state play left.
    if (restored)
        for (int item : {0, 60, 200, 263, -1, 999}) GiveItem(item, 1, 1);
    return 0;
}

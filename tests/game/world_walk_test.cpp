// A fresh character walks the starter world: from the town's start up the
// mine road, across the north edge into the mine, a few steps in, back out
// across the south edge, and a quick save checked in the save file.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game/game_loop.h"
#include "main_reset.h"
#include "rules/combat.h"
#include "starter_world_fixture.h"

namespace playtest {
namespace {

namespace fs = std::filesystem;

class WorldWalkTest : public StarterWorldTest {
protected:
    // The replay of walking n cells by dy along the character's column from
    // row y, with an Enter for every arrival text; checks that the way is free.
    std::string Walk(int x, int& y, int dy, int n, int& steps) {
        std::string script;
        const char* key = dy < 0 ? "Up" : "Down";
        const int arrival = dy < 0 ? CameFrom::South : CameFrom::North;
        bool textOnLast = false;
        for (int i = 0; i < n; ++i) {
            y += dy;
            EXPECT_LT(AccessAt(x, y), Access::Blocked) << "the way is walled at " << x << "," << y;
            EXPECT_EQ(gOccupancy[x][y].kind, Occupant::Free) << "something stands at " << x << "," << y;
            script += std::string("press ") + key + "\n";
            ++steps;
            textOnLast = false;
            if (const Event* ev = EventAt(x, y)) {
                EXPECT_EQ(ev->type, EventType::Text) << "an event on the way at " << x << "," << y;
                EXPECT_EQ(ev->text.pushAgainst, 0);
                EXPECT_EQ(ev->doneFlag, -1) << "the walk assumes texts that always show";
                if (EventActive(*ev) && ev->activeText != kNoText &&
                    (ev->text.cameFrom == CameFrom::Any || ev->text.cameFrom == arrival)) {
                    script += "press Enter\n";
                    textOnLast = true;
                }
            }
        }
        // A text on the edge cell lets the key go before the exit test.
        if (textOnLast) script += std::string("press ") + key + "\n";
        return script;
    }

    // The walk from the town's start into the mine and back, then a quick
    // save into slot 2; the character stands at the start.
    std::string MineWalk(int& steps) {
        const int townLevel = gIntro.startMap, x = gIntro.startX;
        EXPECT_TRUE(LoadLevel(townLevel, true));
        BuildOccupancy();
        const int mineLevel = gLevel.exitLevel[Edge::North];
        int y = gIntro.startY;
        std::string script = Walk(x, y, -1, y, steps);
        EXPECT_TRUE(LoadLevel(mineLevel, true));
        BuildOccupancy();
        y = 49;
        script += Walk(x, y, -1, 3, steps);
        script += Walk(x, y, 1, 3, steps);
        script += "press Ctrl+F\npress Enter\n";
        Start(townLevel, x, gIntro.startY);
        gGame.saveSlot = 2;
        return script;
    }

    // One play of the walk from a fresh program state: its trace and save.
    void PlayWalk(std::vector<std::string>& trace, std::string& save) {
        ResetProgramState();
        InstallPlayHooks();
        LoadDatabases();
        int steps = 0;
        const std::string script = MineWalk(steps);
        host = std::make_unique<ReplayHost>();
        RunReplay(*host, script, [] { GameLoop(); });
        trace = host->TraceLines();
        ASSERT_EQ(ReadWholeFile(SaveFileName(2), save, 1 << 20), ReadStatus::Ok);
        std::filesystem::remove(SaveFileName(2));
    }
};

TEST_F(WorldWalkTest, FromTheTownIntoTheMineAndBackThenAQuickSave) {
    const int townLevel = gIntro.startMap, x = gIntro.startX;
    ASSERT_TRUE(LevelExists(townLevel));
    ASSERT_TRUE(LoadLevel(townLevel, true));
    BuildOccupancy();
    const int mineLevel = gLevel.exitLevel[Edge::North];
    ASSERT_GT(mineLevel, 0) << "the town's north edge leads somewhere";
    ASSERT_EQ(AccessAt(x, 0), Access::Exit);

    int y = gIntro.startY, steps = 0;
    std::string script = Walk(x, y, -1, y, steps);
    ASSERT_TRUE(LoadLevel(mineLevel, true));
    BuildOccupancy();
    ASSERT_EQ(gLevel.exitLevel[Edge::South], townLevel) << "the mine leads back to the town";
    ASSERT_EQ(AccessAt(x, 49), Access::Exit);
    y = 49;
    script += "shot mine\n";
    script += Walk(x, y, -1, 3, steps);
    script += Walk(x, y, 1, 3, steps);
    script += "press Ctrl+F\npress Enter\n";

    Start(townLevel, x, gIntro.startY);
    gGame.saveSlot = 2;
    const int16_t energy = Pc().energy;
    host = std::make_unique<ReplayHost>();
    host->SetShotsDir(root.string());
    RunReplay(*host, script, [] { GameLoop(); });

    EXPECT_EQ(Pc().level, townLevel);
    EXPECT_EQ(Pc().x, x);
    EXPECT_EQ(Pc().y, 0);
    EXPECT_EQ(Pc().energy, energy - steps) << "one turn a step, none for the exits";
    EXPECT_EQ(gGame.automap[mineLevel][x][46], kAutomapSeen) << "the mine was seen";
    EXPECT_TRUE(Traced("\"     - Game Saved! -\""));
    EXPECT_TRUE(fs::exists(root / "mine.png"));

    std::string file;
    ASSERT_EQ(ReadWholeFile(SaveFileName(2), file, 1 << 20), ReadStatus::Ok);
    ASSERT_EQ(file.size(), static_cast<size_t>(kSaveFileSize));
    GameState saved;
    std::memcpy(&saved, file.data(), sizeof saved);
    EXPECT_EQ(saved.pc.level, townLevel);
    EXPECT_EQ(saved.pc.x, x);
    EXPECT_EQ(saved.pc.y, 0);
    EXPECT_STREQ(saved.pc.name, "Tester");
    EXPECT_EQ(std::memcmp(&saved, &gGame, sizeof saved), 0) << "the file is the game as it stands";
}

// The same replay twice in one process gives the same trace and the same
// save file: nothing in the program keeps state that the reset misses.
// The save is also compared with the kept one (MORVAINE_UPDATE_GOLDEN=1
// writes it anew after a deliberate change of the starter world).
TEST_F(WorldWalkTest, TheWalkIsTheSameEveryTimeAndEndsInTheKeptSave) {
    std::vector<std::string> trace1, trace2;
    std::string save1, save2;
    PlayWalk(trace1, save1);
    PlayWalk(trace2, save2);
    ASSERT_FALSE(trace1.empty());
    EXPECT_EQ(trace1, trace2);
    ASSERT_EQ(save1.size(), static_cast<size_t>(kSaveFileSize));
    EXPECT_TRUE(save1 == save2) << "the two saves differ";

    const fs::path golden = fs::path(MORVAINE_SOURCE_DIR) / "tests" / "golden" / "mine_walk.sav";
    if (std::getenv("MORVAINE_UPDATE_GOLDEN")) {
        fs::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << save1;
    }
    std::string kept;
    ASSERT_EQ(ReadWholeFile(golden.string(), kept, 1 << 20), ReadStatus::Ok) << golden;
    ASSERT_EQ(kept.size(), save1.size());
    size_t first = 0;
    while (first < kept.size() && kept[first] == save1[first]) ++first;
    EXPECT_EQ(first, kept.size()) << "the save differs from the kept one first at byte " << first;
}

// A fresh character waits in the mine's entry hall for the cave bats and
// strikes whichever stands next to it until one is dead, then saves. Each
// turn is a short replay through the game loop, its key chosen from where
// the bats stand.
TEST_F(WorldWalkTest, AFreshCharacterKillsACaveBatInTheMine) {
    const int mine = 2;
    ASSERT_TRUE(LevelExists(mine));
    Start(mine, 24, 46);
    gGame.saveSlot = 3;
    struct Bat {
        int eventX, eventY;
    } bats[] = {{22, 44}, {28, 41}};
    for (const Bat& b : bats) {
        const Event* ev = EventAt(b.eventX, b.eventY);
        ASSERT_TRUE(ev && ev->type == EventType::Npc) << "a bat at " << b.eventX << "," << b.eventY;
        ASSERT_EQ(FixedString(gMonsters[ev->npc.monsterNumber].name), "Cave Bat");
        ASSERT_EQ(ev->npc.killFlag, 1250);
    }
    const int32_t xp = Pc().experience;
    const int batXp = MonsterXp(EventAt(22, 44)->npc.monsterNumber);
    auto batDead = [&] {
        for (const Bat& b : bats)
            if (Flag(EventAt(b.eventX, b.eventY)->npc.statusFlag) == -1) return true;
        return false;
    };
    // The arrow toward a monster next to the character, or a wait.
    auto nextKey = [] {
        static const struct {
            int dx, dy;
            const char* key;
        } ways[] = {{1, 0, "Right"}, {-1, 0, "Left"}, {0, -1, "Up"}, {0, 1, "Down"}};
        for (const auto& w : ways) {
            const OccupancyCell* c = OccupancyAt(Pc().x + w.dx, Pc().y + w.dy);
            if (c && (c->kind == Occupant::Monster || c->kind == Occupant::Extension)) return std::string(w.key);
        }
        return std::string("Space");
    };
    int turns = 0, blows = 0;
    for (; turns < 80 && !batDead(); ++turns) {
        const std::string key = nextKey();
        blows += key != "Space";
        host = std::make_unique<ReplayHost>();
        RunReplay(*host, "press " + key + "\nwait 3000\n", [] { GameLoop(); });
        ASSERT_GT(Pc().hp, 0) << "killed by a bat after " << turns << " turns";
    }
    ASSERT_TRUE(batDead()) << "no bat came or died in " << turns << " turns";
    EXPECT_GT(blows, 0);
    EXPECT_EQ(Pc().experience, xp + batXp);
    EXPECT_EQ(Flag(1250), 1) << "one bat of the hall";

    host = std::make_unique<ReplayHost>();
    RunReplay(*host, "press Ctrl+F\npress Enter\n", [] { GameLoop(); });
    std::string file;
    ASSERT_EQ(ReadWholeFile(SaveFileName(3), file, 1 << 20), ReadStatus::Ok);
    ASSERT_EQ(file.size(), static_cast<size_t>(kSaveFileSize));
    GameState saved;
    std::memcpy(&saved, file.data(), sizeof saved);
    EXPECT_EQ(saved.pc.experience, xp + batXp);
    EXPECT_EQ(saved.flags[1250], 1);
    int dead = 0;
    for (const Bat& b : bats) dead += saved.flags[EventAt(b.eventX, b.eventY)->npc.statusFlag] == -1;
    EXPECT_EQ(dead, 1);
}

}  // namespace
}  // namespace playtest

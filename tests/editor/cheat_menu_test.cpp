// The cheat page, opened with Ctrl+U in play.
#include "editor/cheat_menu.h"

#include <cstring>

#include "../game/play_fixture.h"
#include "game/game_loop.h"
#include "rules/items.h"

namespace playtest {
namespace {

class CheatMenuTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ResetCheatMenu();
        SaveAs(2);
        FreshLevel();
    }
    bool Play(const std::string& script) {
        return Run(script, [] { GameLoop(); });
    }
    // Type `value` into the bar at (x, y).
    static std::string Bar(int x, int y, long value) {
        return "click " + std::to_string(x + 5) + " " + std::to_string(y + 5) + "\ntype " + std::to_string(value) +
               "\npress Enter\n";
    }
    static std::string Button(int x, int y) { return "click " + std::to_string(x + 5) + " " + std::to_string(y + 5) + "\n"; }
    static inline const std::string kOpen = "down Ctrl\npress U\nup Ctrl\nwait 20\n";
};

TEST_F(CheatMenuTest, ValuesChangedOnThePageReachTheQuickSave) {
    StartHere(1, 10, 20);
    gGame.saveSlot = 4;
    const int16_t level = Pc().charLevel;
    Play(kOpen + Bar(430, 100, 99999) +          // gold, exactly the top
         Bar(140, 200 + 20 * Stat::Stamina, 20) +  // Stamina: life and energy follow
         Bar(150, 100, 200) +                      // hp above its maximum raises it
         Bar(230, 120, 5) +                        // maxEnergy below energy: energy stays
         Bar(450, 200, 1234) + Bar(450, 220, 77) + // a flag
         Button(430, 310) + Button(430, 310) + Button(430, 310) +  // Drain + three times
         Button(330, 260) +                        // Bless on
         "press Escape\nwait 20\npress Ctrl+F\npress Enter\n");
    GameState saved;
    std::string file;
    ASSERT_EQ(ReadWholeFile(SaveFileName(4), file, 1 << 20), ReadStatus::Ok);
    ASSERT_EQ(file.size(), static_cast<size_t>(kSaveFileSize));
    std::memcpy(&saved, file.data(), sizeof saved);
    const Character& pc = saved.pc;
    EXPECT_EQ(pc.gold, 99999);
    EXPECT_EQ(pc.stats[Stat::Stamina], 20);
    EXPECT_EQ(pc.hp, 200);
    EXPECT_EQ(pc.maxHp, 200);
    EXPECT_EQ(pc.maxEnergy, 5);
    EXPECT_GT(pc.energy, pc.maxEnergy);
    EXPECT_EQ(pc.charLevel, level);
    EXPECT_EQ(saved.flags[1234], 77);
    EXPECT_EQ(pc.energyDrain, 3);
    EXPECT_EQ(pc.blessed, 1);
    EXPECT_EQ(pc.blessTurns, 500);
    EXPECT_EQ(gCheatViewedFlag, 1234);  // kept for the next opening
}

TEST_F(CheatMenuTest, HealAllTheDropSwitchAndTeleportIntoAWall) {
    Access(30, 30, Access::Wall);
    SaveAs(1);
    StartHere(1, 10, 20);
    Pc().energyDrain = 3;
    Pc().poison = 1;
    Pc().hp = 1;
    gDropQuestItems = false;
    Play(kOpen + Button(350, 420) + "click 365 35\n" + Bar(235, 370, 30) + Bar(300, 370, 30) + Button(60, 370) +
         "wait 20\n");
    EXPECT_EQ(Pc().energyDrain, 0);
    EXPECT_EQ(Pc().poison, 0);
    EXPECT_EQ(Pc().hp, Pc().maxHp);
    EXPECT_TRUE(gDropQuestItems);  // the one switch the inventory reads
    EXPECT_EQ(Pc().x, 30);
    EXPECT_EQ(Pc().y, 30);
    EXPECT_GT(Pc().hp, 0);  // into the wall, alive
    gDropQuestItems = false;
}

}  // namespace
}  // namespace playtest

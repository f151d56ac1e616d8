// The people of Brackwater through the game loop: a riddle answered by
// typing, a debt paid off into the ending, and the ferrywoman's boat to the
// module list. Shots go to <build>/script-shots for a person to look at.
#include <filesystem>

#include "../game/starter_world_fixture.h"
#include "data/level.h"
#include "game/game_loop.h"
#include "rules/progression.h"

namespace playtest {
namespace {

class WorldScriptsTest : public StarterWorldTest {
protected:
    // Play from (x, y) of Brackwater with the replay; the replay's end quits.
    void Play(int x, int y, const std::string& replay) {
        Start(1, x, y);
        before();
        const std::string dir = std::string(MORVAINE_BINARY_DIR) + "/script-shots";
        std::filesystem::create_directories(dir);
        host = std::make_unique<ReplayHost>();
        host->SetShotsDir(dir);
        RunReplay(*host, replay, [] { GameLoop(); });
    }
    std::function<void()> before = [] {};
    static bool IsScriptOf(int x, int y, int script) {
        const Event* ev = EventAt(x, y);
        return ev && ev->type == EventType::Script && ev->script.script == script;
    }
};

TEST_F(WorldScriptsTest, TheGateWardensRiddleIsAnsweredByTyping) {
    ASSERT_TRUE(LoadLevel(1, true));
    ASSERT_TRUE(IsScriptOf(22, 46, 3));
    int gold = 0;
    before = [&] { gold = Pc().gold; };
    Play(22, 45, "press Down\nwait 5\nshot conversation\ntype Mountain\nshot riddle_typed\npress Enter\nwait 5\nshot riddle_answered\npress L\n");
    EXPECT_TRUE(Traced("\"Tobin, the gate-warden\""));
    EXPECT_TRUE(Traced("text 50 102 \"An old soldier leans on his pike by the shut gate.\""));
    EXPECT_EQ(Pc().gold, gold + 50);
    EXPECT_TRUE(RuneKnown(33)) << "the rune of mountains";
    EXPECT_EQ(GetFlag(1080), 1);

    // A wrong answer earns nothing.
    Play(22, 45, "press Down\ntype hill\npress Enter\npress L\n");
    EXPECT_TRUE(Traced("Ha! No."));
    EXPECT_EQ(GetFlag(1080), 0);
}

TEST_F(WorldScriptsTest, PayingOffTheDebtLeadsToTheEnding) {
    ASSERT_TRUE(LoadLevel(1, true));
    ASSERT_TRUE(IsScriptOf(31, 22, 2));
    before = [] {
        SetFlag(1020, 1);  // the ledger is already handed over
        gGame.debt = 21000;
        Pc().gold = 21000;
    };
    // 1,000 leaves 20,000 owed; 10,000 leaves 10,000; the last 10,000 clears it.
    Play(31, 21,
         "press Down\npress 1\npress L\n"
         "press Down\npress 2\npress L\n"
         "press Down\npress 2\nwait 5\nshot debt_paid\npress 1\n"
         "wait 30000\nshot ending\nwait 30000\npress Escape\nwait 5\n");
    EXPECT_EQ(gGame.debt, 0);
    EXPECT_EQ(Pc().gold, 0);
    EXPECT_EQ(GetFlag(1081), 1);
    EXPECT_TRUE(Traced("tune Music/Ostrel-tune16"));
    EXPECT_TRUE(Traced("\"     Pess <escape> to finish\""));
    EXPECT_GT(Pc().hp, 0) << "play goes on after the ending";
}

TEST_F(WorldScriptsTest, TheFerrywomanRowsYouToTheModuleList) {
    ASSERT_TRUE(LoadLevel(1, true));
    ASSERT_TRUE(IsScriptOf(36, 33, 0));
    before = [] { SetFlag(1000, 1); };  // her lantern is back
    Play(36, 34, "press Up\npress 1\nwait 5\nshot modules\npress G\n");
    EXPECT_TRUE(Traced("\"The Brackwater Debt\""));
    EXPECT_EQ(Pc().level, gModules[0].startMap);
    EXPECT_EQ(Pc().x, gModules[0].startX);
    EXPECT_EQ(Pc().y, gModules[0].startY);
}

TEST_F(WorldScriptsTest, TheQuestLogShowsTheQuestsGivenAndTheDebt) {
    before = [] {
        SetQuestStage(1, 1);
        SetQuestStage(2, 1);
        gGame.debt = 95000;
    };
    Play(24, 44, "press Q\nwait 5\nshot quest_log\nclick 110 390\nwait 5\nshot main_quest\npress D\n");
    EXPECT_TRUE(Traced("text 50 92 \"Maud's Ferry Lantern\""));
    EXPECT_TRUE(Traced("\"Rats Below the Granary\""));
    EXPECT_TRUE(Traced("\"Remaining debt : 95000 gp\""));
}

}  // namespace
}  // namespace playtest

/*
 * Opens the quest log, the rune book and the status bar's messages with scripted keys and clicks,
 * and checks the text they draw. Quest states, runes and the character's values are set directly
 * in the game state first, then each screen runs under the replay host. The trace keeps every page
 * drawn in a run, so LastPage searches for the last quest header to see where paging ended.
 */
#include "game/progress_screens.h"

#include "data/file_io.h"
#include "play_fixture.h"

namespace playtest {
namespace {

class ProgressScreensTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartHere(1, 10, 10);
        for (int q = 0; q < kQuestCount; ++q) {
            SetFixedString(gQuests[q].line[0], "Quest " + std::to_string(q));
            SetFixedString(gQuests[q].line[2], "Details of " + std::to_string(q));
        }
    }
    static void Active(std::initializer_list<int> quests) {
        for (int q : quests) gGame.questState[q] = 1;
    }
    // The quest titles of the last page drawn, top to bottom.
    std::vector<std::string> LastPage() const {
        std::vector<std::string> titles;
        const auto& lines = host->TraceLines();
        // Ends on the last header in the trace, or stays at 0 when there is none, so pages drawn
        // earlier in the run are left out.
        int start = 0;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<size_t>(i)].find("\"Currently Active Quests:\"") != std::string::npos) start = i;
        // Details also stand at x 50, so the text has to begin with "Quest ". The result keeps the
        // quotes of the trace, which is why the expected titles carry them.
        for (size_t i = static_cast<size_t>(start); i < lines.size(); ++i)
            if (lines[i].rfind("text 50 ", 0) == 0 && lines[i].find("\"Quest ") != std::string::npos)
                titles.push_back(lines[i].substr(lines[i].find('"')));
        return titles;
    }
};

TEST_F(ProgressScreensTest, TheQuestLogPagesThroughActiveQuests) {
    ASSERT_TRUE(Run("press D", [] { QuestLog(); }));
    EXPECT_TRUE(Traced("text 50 50 \"Currently Active Quests:\""));
    EXPECT_TRUE(LastPage().empty());

    Active({2, 5, 6, 9});
    // Four quests fill one page, so N has nowhere to go. With 12 pixels a line, the title at 92
    // and the details at 104 leave 116 blank and put the next title at 128.
    ASSERT_TRUE(Run("press N\npress Escape", [] { QuestLog(); }));
    EXPECT_EQ(LastPage(), (std::vector<std::string>{"\"Quest 2\"", "\"Quest 5\"", "\"Quest 6\"", "\"Quest 9\""}));
    EXPECT_TRUE(Traced("text 50 92 \"Quest 2\""));
    EXPECT_TRUE(Traced("text 50 104 \"Details of 2\"")) << "an empty line is skipped";
    EXPECT_TRUE(Traced("text 50 128 \"Quest 5\"")) << "a blank line after each quest";

    Active({45, 46, 47, 48, 49});
    for (int q : {2, 5, 6, 9}) gGame.questState[q] = 0;
    // Five quests with four to a page: however often N is pressed, the log stops at a full page of
    // 46 to 49, not at 49 alone.
    ASSERT_TRUE(Run("press N\npress N\npress N\npress D", [] { QuestLog(); }));
    EXPECT_EQ(LastPage(), (std::vector<std::string>{"\"Quest 46\"", "\"Quest 47\"", "\"Quest 48\"", "\"Quest 49\""}));
}

TEST_F(ProgressScreensTest, TheMainQuestShowsTheDebt) {
    gGame.debt = 12345;
    Active({1, 2, 3, 4, 5});
    // The first click opens the main quest's view and the second returns to the list, so the last
    // page drawn is the list again.
    ASSERT_TRUE(Run("click 110 390\npress N\npress P\nclick 110 390\npress D", [] { QuestLog(); }));
    EXPECT_TRUE(Traced("text 50 124 \"Remaining debt : 12345 gp\""));
    EXPECT_TRUE(Traced("\"Guild of Middengrave.\""));
    EXPECT_EQ(LastPage().front(), "\"Quest 1\"") << "Next and Prev do nothing in the main quest's view";
}

TEST_F(ProgressScreensTest, TheRuneBookShowsWhatIsKnown) {
    for (auto& r : gGame.runes) r = 0;
    gGame.runes[0] = 1;
    gGame.runes[39] = 1;
    // P on page 1 draws nothing new. Three of the five N reach page 4 and the other two are
    // ignored, so the page numbers 1 and 4 are each drawn once.
    ASSERT_TRUE(Run("press P\npress N\npress N\npress N\npress N\npress N\npress D", [] { RunePages(); }));
    EXPECT_TRUE(Traced("text 140 198 \"Fire, Burning\""));
    EXPECT_TRUE(Traced("text 140 233 \"------------\"")) << "rune 2 is not known";
    // Rune 40's own entry is eleven dashes, while an unknown rune shows twelve. The closing quote
    // in the search tells them apart.
    EXPECT_TRUE(Traced("text 140 303 \"-----------\"")) << "rune 40, known, in the last row of page 4";
    EXPECT_EQ(CountTrace("text 449 80 \"1\""), 1) << "Prev stops at page 1";
    EXPECT_EQ(CountTrace("text 449 80 \"4\""), 1) << "Next stops at page 4";
}

TEST_F(ProgressScreensTest, BarsTellTheirValuesAndTheIconsTheirMeaning) {
    Pc().hp = 7;
    Pc().maxHp = 12;
    Pc().mana = 0;
    Pc().maxMana = 3;
    // The game loop's passes, until the replay ends.
    Run("click 502 40\nwait 5\npress Enter\nclick 522 40\nwait 5\npress Enter\nclick 350 450\nwait 5\npress D",
        [] {
            // The loop has no exit of its own; the host ends it when the script runs out.
            // PollInput comes first, so StatusClicks sees the click read in the same pass.
            for (;;) {
                PollInput();
                StatusClicks();
            }
        });
    EXPECT_TRUE(Traced("\"   Current Hp : 7 / 12\""));
    EXPECT_TRUE(Traced("\"Current Mana Pts : 0 / 3\""));
    EXPECT_TRUE(Traced("text 120 120 \"Afflictions and Effects : \""));
    EXPECT_TRUE(Traced("text 150 284 \"Heroism.\""));
}

}  // namespace
}  // namespace playtest

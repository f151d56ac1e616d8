/*
 * Replays keys and clicks on the module selection and the closing text, then checks the game state
 * and the trace of what was drawn and played. The fixture saves levels 4 and 43, each with its own
 * tune, and leaves the character on level 1 at 10,10. Position, level and tune therefore tell
 * apart a plain move, a level load and a refused start. The closing text is run by itself and must
 * hand the game back unchanged, with the level's tune playing again.
 */
#include "frontend/modules.h"

#include <cstring>
#include <fstream>

#include "../game/play_fixture.h"
#include "data/file_io.h"
#include "events/script.h"
#include "frontend/front_text.h"
#include "platform/audio.h"

namespace playtest {
namespace {

class ModulesTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        std::filesystem::create_directories(root / "Music");
        // Tunes 7 and 3 belong to the saved levels 4 and 43, and 16 to the closing text.
        for (int t : {3, 7, 16}) std::ofstream(root / "Music" / ("Ostrel-tune" + std::to_string(t) + ".MID")) << "MThd";
        FreshLevel();
        gLevel.midiTrack = 7;
        SaveAs(4);
        FreshLevel();
        gLevel.midiTrack = 3;
        SaveAs(43);
        // Starts over after the two saves, so that level 1 does not carry on with the contents and
        // tune of level 43.
        FreshLevel();
        StartHere(1, 10, 10);
        for (int m = 0; m < kModuleCount; ++m) {
            SetFixedString(gModules[m].name, "Module " + std::to_string(m));
            gModules[m].startMap = 1;
            // Each module gets its own start column, so the character's x after a go tells which
            // module was chosen.
            gModules[m].startX = static_cast<int16_t>(m);
            gModules[m].startY = 20;
        }
    }
    // The module the right-hand page shows in the last drawn screen.
    std::string PageName() const {
        // Searched from the end, since each redraw adds another such line. The result keeps its
        // quotes, and is empty if no page was drawn.
        for (auto it = host->TraceLines().rbegin(); it != host->TraceLines().rend(); ++it)
            if (it->rfind("text 340 80 ", 0) == 0) return it->substr(12);
        return "";
    }
    std::string TopRow() const {
        for (auto it = host->TraceLines().rbegin(); it != host->TraceLines().rend(); ++it)
            if (it->rfind("text 105 120 ", 0) == 0) return it->substr(13);
        return "";
    }
    bool Select(const std::string& replay) { return Run(replay, [] { SelectModule(); }); }
    static std::string Repeat(const std::string& line, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += line + "\n";
        return s;
    }
};

TEST_F(ModulesTest, TheListScrollsAndTheSelectionFollows) {
    // Down twelve times, then the arrow to module 19; Up five times.
    ASSERT_TRUE(Select(Repeat("click 130 355", 14) + Repeat("press Down", 19) + Repeat("click 85 355", 5) +
                       "press Escape"));
    // Five clicks up take the top row from 12 to 7. The selection ends on 14 instead of 19, so it
    // is pulled along when its row leaves the list.
    EXPECT_EQ(TopRow(), "\"Module 7\"");
    EXPECT_EQ(PageName(), "\"Module 14\"");

    // The tenth Up comes when module 0 is already selected and must change nothing.
    ASSERT_TRUE(Select(Repeat("press Down", 9) + Repeat("press Up", 9) + "press Up\npress Escape"));
    EXPECT_EQ(TopRow(), "\"Module 0\"");
    EXPECT_EQ(PageName(), "\"Module 0\"");
    EXPECT_TRUE(Traced("text 105 120 \"Module 2\"")) << "the list moved down with the selection";
}

TEST_F(ModulesTest, GoOnTheSameLevelOnlyMovesTheCharacter) {
    ASSERT_TRUE(Select("press Down\npress Down\npress G"));
    EXPECT_EQ(gGame.pc.level, 1);
    EXPECT_EQ(gGame.pc.x, 2);
    EXPECT_EQ(gGame.pc.y, 20);
    // Module 2 starts on level 1, where the character already stands, so nothing is loaded and no
    // tune is started or stopped.
    EXPECT_FALSE(Traced("tune "));
}

TEST_F(ModulesTest, GoToAnotherLevelLoadsItAndItsTune) {
    gModules[1].startMap = 4;
    gModules[1].startX = 30;
    gModules[1].startY = 31;
    Put(5, 5, EventType::Heal);  // only on level 1
    ASSERT_TRUE(Select("press Down\npress Enter"));
    EXPECT_EQ(gGame.pc.level, 4);
    EXPECT_EQ(gGame.pc.x, 30);
    EXPECT_EQ(gLevel.midiTrack, 7);
    // The event was put on the old level, so its absence shows that the whole level was replaced,
    // not just the number in the character.
    EXPECT_EQ(EventAt(5, 5), nullptr);
    EXPECT_TRUE(Traced("tune Music/Ostrel-tune7"));
}

TEST_F(ModulesTest, GoThatCannotArriveChangesNothing) {
    // A null told means that no message is expected, and that replay has no Enter to close one.
    // Level 4 exists, so in the second case only x 50 is at fault.
    struct Case {
        const char* what;
        int16_t map, x, y;
        const char* replay;
        const char* told;
    } cases[] = {
        {"a missing level", 9, 3, 3, "press G\npress Enter\npress Escape", "Level does not exist!"},
        {"a start off the map", 4, 50, 3, "press G\npress Enter\npress Escape", "its start is off the map."},
        {"an empty module", 0, 3, 3, "press G\npress Escape", nullptr},
    };
    const int16_t track = gLevel.midiTrack;
    for (const Case& c : cases) {
        // Module 0 is the one selected on opening, so the replays can press G at once.
        gModules[0].startMap = c.map;
        gModules[0].startX = c.x;
        gModules[0].startY = c.y;
        ASSERT_TRUE(Select(c.replay)) << c.what;
        if (c.told) {
            EXPECT_TRUE(Traced(c.told)) << c.what;
        }
        EXPECT_EQ(gGame.pc.level, 1) << c.what;
        EXPECT_EQ(gGame.pc.x, 10) << c.what;
        EXPECT_EQ(gGame.pc.y, 10) << c.what;
        EXPECT_EQ(gLevel.midiTrack, track) << c.what << ": the level stays";
    }
    // Looks at the last run alone, so the empty module has to stay the last case.
    EXPECT_EQ(PageName(), "") << "an empty module shows no page";
}

TEST_F(ModulesTest, StoryStartsAndCompletedModules) {
    Flag(3385) = 1;
    // The module's own start would be level 1 at 2,20. The story start overrides it and leads to
    // level 43 at 6,44.
    gModules[2].startMap = 1;  // the same level: the story start still loads
    ASSERT_TRUE(Select("press Down\npress Down\npress G"));
    EXPECT_EQ(gGame.pc.level, 43);
    EXPECT_EQ(gGame.pc.x, 6);
    EXPECT_EQ(gGame.pc.y, 44);
    EXPECT_TRUE(Traced("text 340 150 \"You have COMPLETED this module.\""));
    EXPECT_TRUE(Traced("tune Music/Ostrel-tune3"));
}

TEST_F(ModulesTest, TheDescriptionKeepsTheBlankLinesPlace) {
    SetFixedString(gModules[0].description[0], "A river town.");
    SetFixedString(gModules[0].description[1], "<<<>>>");
    SetFixedString(gModules[0].description[2], "Levels 1 to 4.");
    gModules[0].minLevel = 1;
    gModules[0].maxLevel = 4;
    ASSERT_TRUE(Select("press Escape"));
    EXPECT_TRUE(Traced("text 340 105 \"Recommended level : 1 - 4\""));
    EXPECT_TRUE(Traced("text 340 150 \"A river town.\""));
    // Rows are 22 pixels apart: the marker line would stand at 172 and is not drawn, yet the third
    // line still goes to 194.
    EXPECT_TRUE(Traced("text 340 194 \"Levels 1 to 4.\""));
    EXPECT_FALSE(Traced("<<<>>>"));
    EXPECT_EQ(gGame.pc.x, 10) << "cancel changes nothing";
}

TEST_F(ModulesTest, TheClosingTextRisesToItsPlaceAndWaitsForEscape) {
    const std::vector<std::string>& lines = EndingLines();
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines.back(), "     Pess <escape> to finish");
    for (const std::string& l : lines) EXPECT_LE(l.size(), 49u) << l;

    gLevel.midiTrack = 3;
    const GameState before = gGame;
    ASSERT_TRUE(Run("wait 70000\npress Escape", [] {
        // Gives the closing text a level tune to stop at its start and to bring back at its end.
        PlayLevelTune();
        EndOfGame();
    }));
    EXPECT_EQ(std::memcmp(&before, &gGame, sizeof before), 0);
    const int ending = Find("tune Music/Ostrel-tune16");
    ASSERT_GT(ending, 0);
    EXPECT_GT(ending, Find("tune stop")) << "the level tune stops first";
    const std::string last = "\"" + lines.back() + "\"";
    int lastAt = -1;
    // The last line is drawn again at each height as it rises, so the loop runs through the hits
    // to the final one, which must rest at y 260.
    for (int i = Find(last); i >= 0; i = Find(last, i + 1)) lastAt = i;
    ASSERT_GE(lastAt, 0);
    EXPECT_EQ(host->TraceLines()[static_cast<size_t>(lastAt)], "text 320 260 " + last);
    EXPECT_GT(Find("tune stop", lastAt), lastAt);
    EXPECT_GT(Find("tune Music/Ostrel-tune3", lastAt), lastAt) << "play goes on with the level's tune";
}

TEST_F(ModulesTest, EscapeEndsTheClosingTextAtOnce) {
    ASSERT_TRUE(Run("wait 500\npress Escape", [] { EndOfGame(); }));
    // A low frame count shows that Escape cuts the rise short instead of letting it run to its
    // end.
    EXPECT_LT(CountTrace("frame"), 12);
    EXPECT_TRUE(Traced("tune stop"));
}

}  // namespace
}  // namespace playtest

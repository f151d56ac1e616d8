#include "events/event_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../game/view_fixture.h"
#include "../support/replay_run.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"

namespace {

class EventTextTest : public ::testing::Test {
protected:
    Sprites saved;
    ReplayHost host;
    void SetUp() override
    {
        // Parks the real sprites in the fixture; TearDown must swap them back, as later tests
        // share the global.
        std::swap(saved, sprites);
        viewtest::MakePlainSprites(sprites);
        ResetLevel();
        NewLevel(1);
        ResetGameState();
        gGame.pc.x = gGame.pc.y = 10;
    }
    void TearDown() override
    {
        std::swap(saved, sprites);
        // The host is a member of the fixture, so no global may point at it once the test ends.
        SetHost(nullptr);
    }
    bool Drawn(const std::string& line) const
    {
        const auto& lines = host.TraceLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(EventTextTest, LineCountEndsAtTheLastNonEmptyLine)
{
    SetFixedString(gLevel.texts[7][0], "first");
    SetFixedString(gLevel.texts[7][3], "fourth");  // lines 1, 2 empty in between
    // The count is the last filled index plus one, 3 + 1 = 4, so the empty lines between are kept.
    EXPECT_EQ(EventTextLineCount(7), 4);
    EXPECT_EQ(EventTextLineCount(8), 0);
    SetFixedString(gLevel.texts[9][11], "last");
    EXPECT_EQ(EventTextLineCount(9), 12);
    EXPECT_EQ(EventTextLineCount(50), 0);
    EXPECT_EQ(EventTextLineCount(-1), 0);
}

TEST_F(EventTextTest, ShowDrawsLinesBesideTheMap)
{
    SetFixedString(gLevel.texts[7][0], "A door.");
    SetFixedString(gLevel.texts[7][3], "Knock?");
    // No call returns -1 here, so a value left at -1 means the replay never reached it.
    int lines = -1, missing = -1, none = -1;
    RunReplay(host, "", [&] {
        lines = ShowEventText(7);
        missing = ShowEventText(-1);
        none = ShowEventText(50);
    });
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(Drawn("text 465 120 \"A door.\""));
    EXPECT_TRUE(Drawn("text 465 156 \"Knock?\""));
    EXPECT_TRUE(Drawn("text 465 120 \"MISSING TEXT MESSAGE!\""));
}

TEST_F(EventTextTest, EnterPromptSitsOneBlankLineUnderTheText)
{
    struct Case {
        int lastLine;
        const char* prompt;
    };
    // A full text of twelve lines still leaves the prompt inside the scroll.
    for (const Case c : {Case{0, "text 465 144 \"Press <Enter> to continue\""},
                         Case{3, "text 465 180 \"Press <Enter> to continue\""},
                         Case{11, "text 465 276 \"Press <Enter> to continue\""}}) {
        ResetLevel();
        NewLevel(1);
        SetFixedString(gLevel.texts[7][c.lastLine], "end");
        int lines = -1;
        RunReplay(host, "", [&] { lines = ShowEventTextForEnter(7); });
        EXPECT_EQ(lines, c.lastLine + 1);
        EXPECT_TRUE(Drawn(c.prompt)) << c.lastLine;
    }
}

TEST_F(EventTextTest, TouchTextShowsActiveOrElseText)
{
    SetFixedString(gLevel.texts[1][0], "active");
    SetFixedString(gLevel.texts[2][0], "else");
    Event ev = NewEvent(EventType::Text);
    ev.activeText = 1;
    ev.elseText = 2;
    SetEventAt(11, 10, ev);
    RunReplay(host, "", [&] {
        ShowTouchText(11, 10, 1, 0, 0);
        ShowTouchText(11, 10, 1, 0, 1);
    });
    EXPECT_TRUE(Drawn("text 465 120 \"else\""));
    EXPECT_TRUE(Drawn("text 465 120 \"active\""));
    EXPECT_TRUE(display.skipRedraw);
}

}  // namespace

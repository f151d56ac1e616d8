/*
 * Replayed keys drive the save and restore screens over real save files, and the tests check the
 * traced text, single pixels, the game state and the files left behind. Each test starts with
 * saves "One" and "Two" in slots 0 and 1 and a running game, "Playing", that owns slot 0.
 * RunReplay returns true only if the screen closed before the script ended; some scripts stop
 * early on purpose to look at what is still showing. Digit keys count from 1 but slots and file
 * names from 0, so key 4 means slot 3 and save3.sav.
 */
#include <algorithm>

#include "../game/view_fixture.h"
#include "../support/replay_run.h"
#include "frontend/save_screens.h"
#include "data/data_fixture.h"
#include "data/restore.h"
#include "game/screen_hooks.h"
#include "platform/widgets.h"

namespace {

class SaveScreensTest : public DataTest {
protected:
    Sprites saved;
    ReplayHost host;

    void SetUp() override
    {
        DataTest::SetUp();
        // Sets the current sprites aside so the plain ones can take their place; the same swap in
        // TearDown puts them back. With plain sprites one pixel is enough to tell which picture
        // was drawn.
        std::swap(saved, sprites);
        viewtest::MakePlainSprites(sprites);
        ClearEvents();
        NewLevel(1);
        ASSERT_TRUE(SaveLevelFile(LevelPath(1)));
        gGame.pc.level = 1;
        gGame.pc.x = gGame.pc.y = 5;
        // Each new character takes the next free slot, so the order of the names fixes "One" in
        // slot 0 and "Two" in slot 1.
        for (const char* name : {"One", "Two"}) {
            SetFixedString(gGame.pc.name, name);
            ASSERT_TRUE(SaveNewCharacter());
        }
        // Changes the name in memory only. A test that still finds "Playing" knows nothing was
        // loaded, and slot 0 counts as this game's own.
        SetFixedString(gGame.pc.name, "Playing");
        gGame.saveSlot = 0;
    }
    void TearDown() override
    {
        std::swap(saved, sprites);
        // The host is a member of the fixture and dies with it, so the global pointer is dropped
        // first.
        SetHost(nullptr);
        DataTest::TearDown();
    }
    // Matches a whole trace line, position included, not a piece of one.
    bool Drawn(const std::string& textLine) const
    {
        const auto& lines = host.TraceLines();
        return std::find(lines.begin(), lines.end(), textLine) != lines.end();
    }
};

TEST_F(SaveScreensTest, RestoreLoadsTheChosenSlot)
{
    bool result = false;
    ASSERT_TRUE(RunReplay(host, "press 2\npress L\n", [&] { result = RestoreCharacter(); }));
    EXPECT_TRUE(result);
    EXPECT_EQ(FixedString(gGame.pc.name), "Two");
    EXPECT_EQ(gGame.saveSlot, 1);
    EXPECT_TRUE(Drawn("text 80 80 \"Restore Character\""));
    // Rows are 25 pixels apart, so the second row's text is at y 145 and the third's at 170.
    EXPECT_TRUE(Drawn("text 125 145 \"2\""));
    EXPECT_TRUE(Drawn("text 150 145 \"Two\""));
    EXPECT_TRUE(Drawn("text 150 170 \"Empty\""));
    EXPECT_TRUE(Drawn("text 340 310 \"button.\""));
}

TEST_F(SaveScreensTest, RestoreIgnoresLoadOnAFreeRowAndCancels)
{
    // Starts as true so that the false checked below must come from the screen.
    bool result = true;
    // Row 5 is free: L does nothing; Up from it selects row 4, still free.
    ASSERT_TRUE(RunReplay(host, "press 5\npress L\npress Up\npress L\npress C\n", [&] { result = RestoreCharacter(); }));
    EXPECT_FALSE(result);
    EXPECT_EQ(FixedString(gGame.pc.name), "Playing");
}

TEST_F(SaveScreensTest, RestoreDeletesAfterAsking)
{
    bool result = true;
    // No key answers the question, because the real yes/no box isn't hooked in here. Slot 0 may be
    // deleted from the restore screen although the running game owns it; the save screen refuses
    // that.
    ASSERT_TRUE(RunReplay(host, "press 1\npress D\npress Escape\n", [&] { result = RestoreCharacter(); }));
    EXPECT_FALSE(result);
    EXPECT_FALSE(FileExists(SavePath(0)));
    ASSERT_TRUE(LoadSaveList());
    EXPECT_EQ(gSaveIndex.used[0], 0);
    EXPECT_EQ(FixedString(gSaveIndex.slotName[0]), "empty");
    EXPECT_EQ(gSaveIndex.used[1], 1);
}

TEST_F(SaveScreensTest, SaveOntoAFreeSlotNamesItAndWritesIt)
{
    // The selection starts on row 0, so two Downs reach slot 2. The first Enter accepts the name
    // and the second closes the message.
    ASSERT_TRUE(RunReplay(host, "press Down\npress Down\npress S\ntype Hero\npress Enter\nwait 20\npress Enter\n",
                          [&] { SaveCharacter(); }));
    EXPECT_EQ(gGame.saveSlot, 2);
    ASSERT_TRUE(FileExists(SavePath(2)));
    ASSERT_TRUE(LoadSaveList());
    EXPECT_EQ(gSaveIndex.used[2], 1);
    EXPECT_EQ(FixedString(gSaveIndex.slotName[2]), "Hero");
    EXPECT_TRUE(Drawn("text 80 80 \"Save Character\""));
    EXPECT_TRUE(std::any_of(host.TraceLines().begin(), host.TraceLines().end(),
                            [](const std::string& l) { return l.find("     - Game Saved! -") != std::string::npos; }));
    // Wiping the state proves that the name comes from the file. It is still "Playing": "Hero"
    // names the slot, not the character.
    ResetGameState();
    ASSERT_TRUE(LoadGame(2));
    EXPECT_EQ(FixedString(gGame.pc.name), "Playing");
}

// The name field can be left: Escape goes back to the list, the Quit button
// closes the screen; neither saves or touches the index. An empty name is
// answered, and a Ctrl chord types nothing.
TEST_F(SaveScreensTest, NamingASaveCanBeCancelledAndAnEmptyNameIsAnswered)
{
    struct Case { const char* keys; bool ended; } cases[] = {
        {"press 3\npress S\npress Enter\npress Ctrl+Q\npress Escape\npress Q\n", true},
        {"press 2\npress S\npress Escape\npress Escape\n", true},  // a used slot of another game is kept
        {"press 3\npress S\ntype ab\nclick 240 368\n", true},
    };
    for (const Case& c : cases) {
        // A fresh host for each case keeps one case's trace out of the next one's checks.
        ReplayHost h;
        bool ended = RunReplay(h, c.keys, [&] { SaveCharacter(); });
        EXPECT_EQ(ended, c.ended) << c.keys;
        EXPECT_EQ(gGame.saveSlot, 0) << c.keys;
        EXPECT_FALSE(FileExists(SavePath(2))) << c.keys;
        ASSERT_TRUE(LoadSaveList());
        EXPECT_EQ(gSaveIndex.used[2], 0) << c.keys;
        EXPECT_EQ(FixedString(gSaveIndex.slotName[1]), "Two") << c.keys;
        const auto& lines = h.TraceLines();
        auto drawn = [&](const std::string& piece) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.find(piece) != std::string::npos; });
        };
        EXPECT_TRUE(drawn("Type a name for this save,")) << c.keys;
        // This text would be drawn if Ctrl+Q had typed its letter into the field.
        EXPECT_FALSE(drawn("\"q\"")) << c.keys;
    }
    ReplayHost h;
    // The script ends with the answer to the empty name still up, so the screen doesn't return and
    // the result isn't checked.
    RunReplay(h, "press 3\npress S\npress Enter\n", [&] { SaveCharacter(); });
    const auto& lines = h.TraceLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "text 340 260 \"A save needs a name.\""), lines.end());
}

TEST_F(SaveScreensTest, SavingShowsTheChosenRowThenTheGameUnderTheMessage)
{
    // Marker 830 beside a row, well left of the message box.
    ReplayHost second;
    // The lambda below reads through this pointer, so switching it to the second host is enough to
    // check the second run.
    ReplayHost* shown = &host;
    auto marked = [&](int row) {
        const Surface& v = shown->Visible();
        // Row 2, for example, is looked up at x 75, y 110 + 50 = 160.
        return v.pixels[static_cast<size_t>((110 + 25 * row) * v.w + 75)] == viewtest::TileColour(830);
    };
    // The selection starts on the game's own row 0 and moves to row 2.
    RunReplay(host, "press 3\npress S\n", [&] { SaveCharacter(); });
    EXPECT_TRUE(marked(2));
    EXPECT_FALSE(marked(0));
    // The message stands over the game screen, not over the save page.
    shown = &second;
    RunReplay(second, "press 3\npress S\ntype Hero\npress Enter\n", [&] { SaveCharacter(); });
    EXPECT_FALSE(marked(2));
    EXPECT_FALSE(marked(0));
}

TEST_F(SaveScreensTest, DeleteQuestionStandsOverTheChosenRow)
{
    gDataHooks.askYesNo = AskYesNo;  // the real box, left waiting
    // The script stops at the open question. The marker for row 1 must still be visible at y 135,
    // and the file must still exist.
    RunReplay(host, "press 2\npress D\n", [&] { RestoreCharacter(); });
    const Surface& v = host.Visible();
    EXPECT_EQ(v.pixels[static_cast<size_t>((110 + 25) * v.w + 75)], viewtest::TileColour(830));
    EXPECT_TRUE(FileExists(SavePath(1)));
}

TEST_F(SaveScreensTest, OwnSlotCannotBeDeleted)
{
    // D acts on row 0, which is selected at the start and belongs to the running game. Enter
    // closes the refusal and Q the screen.
    ASSERT_TRUE(RunReplay(host, "press D\nwait 20\npress Enter\npress Q\n", [&] { SaveCharacter(); }));
    EXPECT_TRUE(FileExists(SavePath(0)));
    EXPECT_TRUE(std::any_of(host.TraceLines().begin(), host.TraceLines().end(), [](const std::string& l) {
        return l.find("Can't delete current save!") != std::string::npos;
    }));
}

// A failed save says in the box what failed and what was kept.
TEST_F(SaveScreensTest, FailedSaveIsExplainedInTheBox)
{
    UseScreenDataHooks();
    // The failure is tied to the file of slot 3, which key 4 selects, so other files can still be
    // written.
    SetWriteFailureAfter(100, "save3.sav");
    ASSERT_TRUE(RunReplay(host, "press 4\npress S\ntype New\npress Enter\nwait 50\npress Enter\npress Q\n",
                          [] { SaveCharacter(); }));
    SetWriteFailureAfter(-1);
    std::string shown;
    // The box text is traced line by line at x 188. Each piece is cut from between its quotes and
    // joined with a space, so a phrase wrapped over two lines, such as "not saved", is still
    // found.
    for (const std::string& l : TraceWith(host, "text 188 ")) {
        size_t q = l.find('"');
        shown += l.substr(q + 1, l.size() - q - 2) + " ";
    }
    EXPECT_NE(shown.find("save3.sav"), std::string::npos) << shown;
    EXPECT_NE(shown.find("No space left"), std::string::npos) << shown;
    EXPECT_NE(shown.find("not saved"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("/"), std::string::npos) << shown;  // the file's name, not its path
    EXPECT_EQ(gSaveIndex.used[3], 0);
}

}  // namespace

// Playtest from the cursor: the level in memory played from a cell with
// saving off, and the editor's level back afterwards.
#include "editor/playtest.h"

#include <filesystem>
#include <set>

#include "editor_fixture.h"

namespace {

using namespace edtest;
using fronttest::kStartLevel, fronttest::kStartX, fronttest::kStartY;

const std::string kCheat = "down Ctrl\npress U\nup Ctrl\nwait 20\n";
// A bar of the cheat page: click, type, Enter.
std::string Bar(int x, int y, int value) { return Number(x, y, value); }
std::string CheatTeleport(int map, int x, int y) {
    return kCheat + Bar(175, 370, map) + Bar(235, 370, x) + Bar(300, 370, y) + Click(65, 375) + "wait 20\n";
}
// The cheat page's teleport bars show where the character stands.
std::string Where(int map, int x, int y) {
    return "text 185 376 \"" + std::to_string(map) + "\"|text 245 376 \"" + std::to_string(x) + "\"|text 310 376 \"" +
           std::to_string(y) + "\"";
}

class PlaytestTest : public EditorTest {
protected:
    std::set<std::string> SaveFiles() const {
        std::set<std::string> names;
        const std::filesystem::path dir = std::filesystem::path(UserDataPath("SaveGames"));
        if (std::filesystem::exists(dir))
            for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }
    // The first trace line from `from` on where the three bars stand one after the other; -1 when none.
    int FindWhere(int map, int x, int y, int from = 0) const {
        const std::string w = Where(map, x, y);
        const size_t a = w.find('|'), b = w.find('|', a + 1);
        for (int at = Find(w.substr(0, a), from); at >= 0; at = Find(w.substr(0, a), at + 1))
            if (Find(w.substr(a + 1, b - a - 1), at) == at + 1 && Find(w.substr(b + 1), at) == at + 2) return at;
        return -1;
    }
};

TEST_F(PlaytestTest, StartsAtTheCellOnTheEditedLevelSavesNothingAndGivesTheLevelBack) {
    // Level 5 on disk, open everywhere; the editor walls in (8, 6) without saving.
    ClearEvents();
    NewLevel(1);
    Event note = NewEvent(EventType::Text);
    note.activeText = 0;
    SetEventAt(2, 2, note);
    ASSERT_TRUE(SaveLevelFile(LevelPath(5)));
    ResetLevel();
    gLastEditedLevel = 5;
    const std::set<std::string> savesBefore = SaveFiles();

    const std::string play = "wait 20\npress Right\n" + kCheat + "press Escape\n" +  // walled in: still at 7
                             CheatTeleport(kStartLevel, kStartX, kStartY) +               // another level
                             CheatTeleport(5, 7, 6) + "press Right\n" + kCheat + "press Escape\n" +  // back: still walled
                             "down Ctrl\npress F\nup Ctrl\npress Enter\n" +           // the quick save refuses
                             "press O\npress S\npress Enter\npress Escape\n" +         // so does the options' save
                             "press Escape\n";                                         // back to the editor
    ASSERT_TRUE(RunEditor(Pick(818) + Cell(8, 6) + MoveTo(7, 6) + "press F5\n" + play + SaveAs(6) + kQuitYes));

    const int first = FindWhere(5, 7, 6);
    EXPECT_GE(first, 0) << "the walk from (7, 6) did not stop at the edited wall";
    EXPECT_GE(FindWhere(5, 7, 6, first + 3), 0) << "the level came back from its file, not from memory";
    EXPECT_EQ(Count("\"  Saving is off during\""), 2);
    EXPECT_EQ(SaveFiles(), savesBefore);
    // The editor's level: its number, its unsaved wall, its own event, nothing of level 3.
    EXPECT_EQ(gEditor.levelNumber, 6);
    const std::string t = LevelText(6);
    EXPECT_EQ(CellText(t, "access", 8, 6), "wall");
    EXPECT_EQ(EventText(t, 2, 2).substr(0, 14), "event 2 2 TEXT");
    EXPECT_EQ(gEditor.cursorX, 7);
    EXPECT_EQ(gEditor.cursorY, 6);
    EXPECT_FALSE(SavingOff());
}

TEST_F(PlaytestTest, DyingReturnsToTheEditorWithTheLevelAsEdited) {
    // A new level (number 0): a portal that leads to its own top-left cell,
    // walled, so stepping on it kills the test character ("into a solid
    // space", then the death).
    const std::string edit = Pick(789) + Cell(5, 5) + Pick(818, 1) + Cell(0, 0);
    ASSERT_TRUE(RunEditor(edit + MoveTo(4, 5) + "press F5\nwait 20\npress Right\npress Y\nwait 20\n" +
                          "press Enter\nwait 20\npress Enter\nwait 20\n" + SaveAs(7) + kQuitYes));
    EXPECT_TRUE(Traced("\"Step into the portal?\"")) << "the portal without a text still asks";
    EXPECT_TRUE(Traced("\"   You have been slain.\""));
    EXPECT_EQ(gEditor.levelNumber, 7);
    const std::string t = LevelText(7);
    EXPECT_EQ(EventText(t, 5, 5).substr(0, 16), "event 5 5 PORTAL");
    EXPECT_EQ(CellText(t, "access", 0, 0), "wall");
    EXPECT_EQ(gGame.pc.hp, 0);  // the game record as before the test: never played
}

TEST_F(PlaytestTest, EscapeAtAPortalsQuestionStaysAndPlayGoesOn) {
    const std::string edit = Pick(789) + Cell(5, 5) + Pick(818, 1) + Cell(0, 0);
    ASSERT_TRUE(RunEditor(edit + MoveTo(4, 5) + "press F5\nwait 20\npress Right\npress Escape\nwait 20\n" +
                          "press Escape\nwait 20\n" + SaveAs(7) + kQuitYes));
    EXPECT_TRUE(Traced("text 465 120 \"Step into the portal?\""));
    EXPECT_FALSE(Traced("a solid space!"));
    EXPECT_FALSE(Traced("\"   You have been slain.\""));
    EXPECT_EQ(gEditor.levelNumber, 7) << "Escape at the map left the playtest for the editor";
}

TEST_F(PlaytestTest, F5OffTheMapStartsAtTheCursorOrAsksForACellAndCtrlQGoesBack) {
    // No cursor yet: a question for a cell. Then a click puts the cursor on
    // (3, 4); F5 off the map plays from there, and Ctrl+Q ends only the test.
    ASSERT_TRUE(RunEditor("move 600 470\npress F5\npress Enter\n" + Click(15 + 32 * 3 + 16, 12 + 32 * 4 + 16) +
                          "move 600 470\npress F5\nwait 20\n" + kCheat + "press Escape\n" + Ctrl("Q") + "wait 20\n" +
                          kQuitYes));
    EXPECT_TRUE(Traced("\"Point at the cell to start\""));
    EXPECT_GE(FindWhere(0, 3, 4), 0);
    EXPECT_FALSE(Traced("\"Really Quit?\""));
    EXPECT_FALSE(display.quitProgram);  // and the editor went on to its own Quit
}

}  // namespace

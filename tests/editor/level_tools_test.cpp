// The editor's level tools under the replay host: the dungeon dialog and
// the flag report screens with their files.
#include <cstring>
#include <fstream>

#include "editor/flag_reports.h"
#include "editor/random_dungeon.h"
#include "editor_fixture.h"

namespace {

using namespace edtest;

const std::string kOpenDungeon = Click(460, 240);
const std::string kOpenReports = Click(460, 263);
const std::string kCheck = "press C\n";
const std::string kDone = "press Escape\n";

class LevelToolsTest : public EditorTest {
protected:
    // The bottom layer of a saved level against the dungeon its settings make.
    static bool LevelIsDungeon(int level, const DungeonSettings& s) {
        static DungeonMap m;
        GenerateDungeon(s, m);
        if (!LoadLevel(level, true)) return false;
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y)
                if (gLevel.bottomLayer[x][y] != m.tile[x][y] || (EventAt(x, y) != nullptr) != m.door[x][y])
                    return false;
        return true;
    }
};

TEST_F(LevelToolsTest, GenerateShowsItsSeedAndATypedSeedMakesTheSameDungeonAgain) {
    ASSERT_TRUE(RunEditor(kOpenDungeon + "press G\n" + kDone + SaveAs(8) + kQuitYes));
    const DungeonSettings first = gDungeonSettings;
    EXPECT_TRUE(Traced("\"" + std::to_string(first.seed) + "\""));
    EXPECT_TRUE(LevelIsDungeon(8, first));
    // Typing the seed makes that dungeon at once.
    ASSERT_TRUE(RunEditor(kOpenDungeon + Number(550, 270, 1234) + kDone + SaveAs(9) + kQuitYes));
    DungeonSettings typed = gDungeonSettings;
    EXPECT_EQ(typed.seed, 1234u);
    EXPECT_TRUE(LevelIsDungeon(9, typed));
}

TEST_F(LevelToolsTest, GenerateAsksOnceBeforeReplacingAChangedLevel) {
    // Painted, then No: the level stays; undo after Yes brings it back.
    ASSERT_TRUE(RunEditor(Pick(384) + Cell(2, 3) + kOpenDungeon + "press G\npress N\n" + kDone + SaveAs(5) +
                          kOpenDungeon + "press G\npress G\n" + kDone + Ctrl("Z") + SaveAs(6) + kQuitYes));
    // Saved in between, so the second visit had nothing to ask about.
    EXPECT_EQ(Count("\"Level changed! Discard?\""), 1);
    EXPECT_EQ(CellText(LevelText(5), "bottom", 2, 3), "384");
    EXPECT_EQ(CellText(LevelText(6), "bottom", 2, 3), "384");
}

TEST_F(LevelToolsTest, GenerateRefusesAFloorEqualToTheWall) {
    // The floor picked as 44, the wall's tile.
    ASSERT_TRUE(RunEditor(Pick(384) + Cell(2, 3) + kOpenDungeon + Click(490, 80) + "press 1\n" +
                          Click(32 * 4 + 16, 32 * 2 + 16) + "press G\npress Enter\n" + kDone + SaveAs(5) + kQuitYes));
    EXPECT_TRUE(Traced("\"Floor and wall must differ!\""));
    EXPECT_EQ(CellText(LevelText(5), "bottom", 2, 3), "384");
    EXPECT_EQ(gDungeonSettings.floor, 44);
}

TEST_F(LevelToolsTest, FreeFlagReportIsWrittenAndTheEditedLevelKept) {
    ASSERT_TRUE(RunEditor(Pick(384) + Cell(2, 3) + kOpenReports + Click(125, 135) + "press Escape\npress Escape\n" +
                          SaveAs(5) + kQuitYes));
    EXPECT_TRUE(Traced("\"Report generated: FlagFreeReport.txt\""));
    std::ifstream in(FreeFlagReportPath());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "Free = 1 - 140");
    EXPECT_EQ(CellText(LevelText(5), "bottom", 2, 3), "384");
}

TEST_F(LevelToolsTest, AReportThatCannotBeWrittenSaysSo) {
    SetWriteFailureAfter(0, "FlagFreeReport.txt");
    ASSERT_TRUE(RunEditor(kOpenReports + Click(125, 135) + "press Enter\npress Escape\npress Escape\n" + kQuitYes));
    SetWriteFailureAfter(-1);
    EXPECT_FALSE(Traced("\"Report generated"));
    EXPECT_TRUE(Traced("\"Could not write " + FreeFlagReportPath() + "\""));
}

TEST_F(LevelToolsTest, LongListsArePaged) {
    // Every other flag used on one level: about 2,500 free runs.
    ClearEvents();
    NewLevel(1);
    int k = 0;
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize && k < 2400; ++y, ++k) {
            Event e = NewEvent(EventType::Text);
            e.condFlag = static_cast<int16_t>(2 * k + 2);
            e.doneFlag = -1;
            SetEventAt(x, y, e);
        }
    ASSERT_TRUE(SaveLevelFile(LevelPath(1)));
    ASSERT_TRUE(RunEditor(kOpenReports + Click(125, 135) + "press PageDown\npress PageDown\n" + "press Escape\npress Escape\n" +
                          kQuitYes));
    EXPECT_TRUE(Traced("\"Page 3 / "));
    // Nothing drawn past the right edge of the panel.
    for (const std::string& t : host->TraceLines())
        if (t.rfind("text ", 0) == 0 && t.find("\"Free = ") != std::string::npos) {
            EXPECT_LT(std::stoi(t.substr(5)), 600) << t;
        }
    std::ifstream in(FreeFlagReportPath());
    int lines = 0;
    for (std::string l; std::getline(in, l);) ++lines;
    EXPECT_GT(lines, 2000);
}

TEST_F(LevelToolsTest, TheCheckListsTheProblemsAndEnterGoesToTheFirstCell) {
    // Level 4: an exit to a missing level (no cell) and a monster on flag 0 far off.
    ClearEvents();
    NewLevel(1);
    gLevel.exitLevel[Edge::East] = 60;
    Event npc = NewEvent(EventType::Npc);
    npc.npc.statusFlag = 0;
    npc.npc.monsterNumber = 1;
    SetEventAt(30, 44, npc);
    ASSERT_TRUE(SaveLevelFile(LevelPath(4)));
    ResetLevel();
    gLastEditedLevel = 4;
    ASSERT_TRUE(RunEditor(kCheck + "press Enter\n" + kQuit + "press Y\n"));
    EXPECT_TRUE(Traced("\"LEVEL CHECK: LEVEL 4\""));
    EXPECT_TRUE(Traced("\"-: the east exit leads to level 60, which does not exist\""));
    EXPECT_TRUE(Traced("\"30,44: monster on status flag 0, which every turn clears: it never stays dead\""));
    EXPECT_EQ(gEditor.cursorX, 30);
    EXPECT_EQ(gEditor.cursorY, 44);
    EXPECT_EQ(gEditor.x0, 24);
    EXPECT_EQ(gEditor.y0, 37);  // as far down as the window goes
}

TEST_F(LevelToolsTest, ACleanLevelChecksCleanAndQuitLeavesTheViewAlone) {
    ASSERT_TRUE(RunEditor(kCheck + "press Escape\n" + kQuitYes));
    EXPECT_TRUE(Traced("\"No problems found.\""));
    EXPECT_EQ(gEditor.cursorX, -1);
    EXPECT_EQ(gEditor.x0, 0);
}

// Level 4 on disk with one trap on flag 321 at (20, 30); the editor then
// starts from a fresh level.
bool SaveLevelWithFlaggedTrap() {
    ClearEvents();
    NewLevel(1);
    Event trap = NewEvent(EventType::Trap);
    trap.trap.statusFlag = 321;
    SetEventAt(20, 30, trap);
    const bool saved = SaveLevelFile(LevelPath(4));
    ResetLevel();
    return saved;
}

TEST_F(LevelToolsTest, AClickOnAFoundFlagLoadsItsLevelAndGoesToTheCell) {
    ASSERT_TRUE(SaveLevelWithFlaggedTrap());
    // From a changed new level: the jump asks before the change is dropped.
    const std::string find = kOpenReports + Click(125, 255) + Number(200, 95, 321) + "press Enter\n";
    ASSERT_TRUE(RunEditor(Pick(384) + Cell(2, 3) + find + Click(130, 152) + "press N\n" + find + Click(130, 152) +
                          "press Y\n" + kQuitYes));
    EXPECT_TRUE(Traced("\"Flag 321 found : (Lvl=4, X=20, Y=30)\""));
    EXPECT_EQ(Count("\"Level changed! Discard?\""), 2);
    EXPECT_EQ(gEditor.levelNumber, 4);
    EXPECT_EQ(gEditor.cursorX, 20);
    EXPECT_EQ(gEditor.cursorY, 30);
    EXPECT_EQ(gEditor.y0, 24);
}

TEST_F(LevelToolsTest, TheEventSearchNamesTheTypeItsNumberStandsFor) {
    const std::string find = kOpenReports + Click(375, 285);
    ASSERT_TRUE(RunEditor(find + Number(200, 95, 790) + Number(200, 95, 769) + Number(200, 95, 5) + kDone + kDone +
                          kQuitYes));
    EXPECT_TRUE(Traced("\"= DOOR EVENT\""));
    EXPECT_TRUE(Traced("\"= ORDER EVENT\""));  // the type whose page has no title
    EXPECT_TRUE(Traced("\"not an event type (766..813)\""));
}

TEST_F(LevelToolsTest, TheEnterThatClosesTheNumberSearchesAndAStrayTileNumberIsNamed) {
    ASSERT_TRUE(SaveLevelWithFlaggedTrap());
    ASSERT_TRUE(RunEditor(kOpenReports + Click(125, 255) + Number(200, 95, 321) + kDone + Click(375, 255) +
                          Number(200, 95, 2000) + kDone + kDone + kQuitYes));
    EXPECT_EQ(Count("\"Flag 321 found : (Lvl=4, X=20, Y=30)\""), 1);
    EXPECT_TRUE(Traced("\"Instances found : 1\""));
    EXPECT_TRUE(Traced("\"not a tile (0..1079)\""));
}

}  // namespace

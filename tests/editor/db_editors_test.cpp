// The database editors: one record changed and saved per editor, read back
// through the world text decompiler; the lock, the picture chooser, the
// changed mark (erase and rename count) and a failed write.
#include "editor/db_editors.h"

#include <cstdio>
#include <cstring>

#include "editor_fixture.h"

namespace {

using namespace edtest;

// The database file decompiled to its world text.
std::string TableText(WorldFile kind, const char* file) {
    std::ifstream in(file, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), {});
    std::string text;
    WorldLog log;
    EXPECT_TRUE(DecompileWorldImage(kind, file, image, text, log)) << WorldLogText(log);
    return text;
}
std::string Typed(int x, int y, const std::string& s) {
    return Click(x + 5, y + 5) + "press Delete\ntype " + s + "\npress Enter\n";
}

TEST_F(EditorTest, ItemEditorLockNameAndSave) {
    // Locked: item 5's name ignores the click (the typing goes nowhere);
    // unlocked it takes the new name. Item 200 is free even when locked.
    std::string r = Click(540, 350) + "press N\npress N\npress N\npress N\npress N\n" + Click(105, 123) +
                    "press Enter\n" + Click(95, 351) + Typed(100, 118, "Star Ruby") + Click(105, 145) +
                    Number(150, 86, 200) + Click(95, 351) + Typed(100, 118, "Bent Key") + Click(305, 405) +
                    "press Enter\npress Escape\n" + kQuit + "press Y\n";
    ASSERT_TRUE(RunEditor(r));
    EXPECT_TRUE(Traced("\"Item File Saved!\""));
    EXPECT_TRUE(Traced("\"QUEST ITEM - FREE TO EDIT\""));
    const std::string t = TableText(WorldFile::Items, kItemFile);
    EXPECT_NE(t.find("item 5 name=\"Star Ruby\""), std::string::npos) << t.substr(0, 400);
    EXPECT_NE(t.find("item 200 name=\"Bent Key\""), std::string::npos);
}

TEST_F(EditorTest, TheItemEditorsTextsEndInsideTheScreen) {
    ASSERT_TRUE(RunEditor(Click(540, 350) + "press Escape\n" + kQuit + "press Y\n"));
    ASSERT_TRUE(Traced("\"PIC NUMs - NOT ITEM NUMs!!!\""));
    for (const std::string& line : host->TraceLines()) {
        int x = 0, y = 0;
        char quoted[128] = {};
        if (std::sscanf(line.c_str(), "text %d %d \"%127[^\"]", &x, &y, quoted) != 3) continue;
        EXPECT_LE(x + 6 * static_cast<int>(std::strlen(quoted)), 640) << line;  // six pixels a small letter
    }
}

TEST_F(EditorTest, MonsterEditorEvenPicturesAndWraps) {
    // Picture 385 (page 3) stores 384; the type wraps after 15.
    gMonsters[0].type = 15;
    std::string r = Click(460, 350) + Typed(100, 118, "Ogre") + Click(105, 145) + Click(345, 91) + "press 3\n" +
                    Click(64 + 10, 10) + Number(130, 206, 999) + Click(305, 405) + "press Enter\npress Escape\n" +
                    kQuit + "press Y\n";
    ASSERT_TRUE(RunEditor(r));
    const std::string t = TableText(WorldFile::Monsters, kMonsterFile);
    const size_t at = t.find("monster 0 ");
    ASSERT_NE(at, std::string::npos) << t.substr(0, 300);
    const std::string line = t.substr(at, t.find('\n', at) - at);
    EXPECT_NE(line.find("name=\"Ogre\""), std::string::npos) << line;
    EXPECT_NE(line.find("pic=384"), std::string::npos) << line;
    EXPECT_NE(line.find("hitPoints=250"), std::string::npos) << line;
    EXPECT_EQ(gMonsters[0].type, 0);
}

TEST_F(EditorTest, QuestEraseAndModuleRenameAskBeforeLeaving) {
    // An erase and a rename are edits: leaving asks. No reloads the quest
    // file (the erase is dropped); Yes writes the module file.
    SetFixedString(gQuests[1].line[0], "Old quest");
    ASSERT_TRUE(SaveQuestTexts());
    std::string r = Click(460, 373) + "press N\n" + Click(205, 235) + "press Y\npress Escape\npress N\n" +
                    Click(540, 373) + Typed(200, 85, "Second Tide") + "press Escape\npress Y\n" + kQuit + "press Y\n";
    ASSERT_TRUE(RunEditor(r));
    EXPECT_EQ(CountTrace("Save Changes?"), 2);
    EXPECT_EQ(FixedString(gQuests[1].line[0]), "Old quest");
    EXPECT_NE(TableText(WorldFile::Modules, kModuleFile).find("name=\"Second Tide\""), std::string::npos);
}

TEST_F(EditorTest, QuestIntroAndZoneNames) {
    std::string r = Click(460, 373) + "press N\npress N\n" + Typed(50, 100, "The Lost Bell") + Click(205, 425) +
                    "press Enter\npress Escape\n" + Click(180, 450) + Number(170, 95, 12) + "press Escape\n" + Click(540, 304) +
                    Typed(140, 105, "Great Hall") + "press Escape\n" + SaveAs(50) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_TRUE(Traced("\"Quest Text File Saved!\""));
    const std::string quests = TableText(WorldFile::Quests, kQuestFile);
    EXPECT_NE(quests.find("quest 2\n  \"The Lost Bell\""), std::string::npos) << quests.substr(0, 300);
    EXPECT_NE(TableText(WorldFile::Intro, kIntroFile).find("startMap=12"), std::string::npos);
    EXPECT_NE(LevelText(50).find("zoneNames[0]=\"Great Hall\""), std::string::npos);
}

TEST_F(EditorTest, AFailedWriteSaysSoAndKeepsTheMark) {
    // Every write fails: no "Saved!", the file is named, and leaving asks.
    SetWriteFailureAfter(0);
    std::string r = Click(540, 350) + Click(95, 351) + Typed(100, 118, "Lost") + Click(305, 405) +
                    "press Enter\npress Escape\npress N\n" + kQuit + "press Y\n";  // the writer's box, Done, No
    const bool ran = RunEditor(r);
    SetWriteFailureAfter(-1);
    ASSERT_TRUE(ran);
    EXPECT_FALSE(Traced("Item File Saved!"));
    EXPECT_TRUE(Traced("Item.dat"));  // the box names the file
    EXPECT_EQ(CountTrace("Save Changes?"), 1);
    EXPECT_NE(FixedString(gItems[0].name), "Lost");  // No reloaded the file
}

}  // namespace

namespace {

using namespace edtest;

TEST_F(EditorTest, MonsterPictureChooserPages) {
    // The first and last cell of each page, by the page's pitch.
    struct Case {
        int page, x, y, pic;
    } cases[] = {
        {1, 5, 5, 0},     {1, 19 * 32 + 5, 9 * 32 + 5, 199}, {2, 5, 5, 200},   {2, 15 * 32 + 5, 8 * 32 + 5, 375},
        {3, 5, 5, 384},   {3, 3 * 64 + 5, 8 * 32 + 5, 467},  {4, 5, 5, 468},   {4, 11 * 32 + 5, 3 * 64 + 5, 539},
        {5, 5, 5, 540},   {5, 7 * 64 + 5, 4 * 64 + 5, 587},
    };
    for (const Case& c : cases) {
        static int got;
        got = -2;
        ASSERT_TRUE(Run("press " + std::to_string(c.page) + "\n" + Click(c.x, c.y),
                        [] { got = MonsterPicPicker(7, false); }));
        EXPECT_EQ(got, c.pic) << c.page << " " << c.x << "," << c.y;
    }
    static int kept;
    ASSERT_TRUE(Run("move 5 37\nwait 5\npress 2\npress Escape\n", [] { kept = MonsterPicPicker(7, false); }));
    EXPECT_EQ(kept, 7);
    // The picture under the mouse and the one chosen are numbered, and the way out is told.
    EXPECT_TRUE(Traced("\"Pic    : 20\""));
    EXPECT_TRUE(Traced("\"Chosen : 7\""));
    EXPECT_TRUE(Traced("\"Done or Escape keeps the picture as it was.\""));
}

TEST_F(EditorTest, AClickThatChangesNothingIsNoEdit) {
    // A cancelled picture chooser, the same picture chosen again, Enter on
    // a number as shown, Escape out of a name: leaving asks nothing. A
    // picture really changed asks.
    const int16_t pic = gMonsters[0].pic;
    const int at = pic % 200;  // where the current picture sits on page 1
    const std::string same = pic < 200 ? Click(32 * (at % 20) + 5, 32 * (at / 20) + 5) : "press Escape\n";
    std::string r = Click(460, 350) + Click(345, 91) + "press Escape\n" + Click(345, 91) + same +
                    Click(135, 211) + "press Enter\n" + Click(105, 123) + "type Zed\npress Escape\n" +
                    "press Escape\n" + kQuit + "press Y\n";
    ASSERT_TRUE(RunEditor(r));
    EXPECT_EQ(CountTrace("Save Changes?"), 0);
    EXPECT_EQ(gMonsters[0].pic, pic);
    r = Click(460, 350) + Click(345, 91) + Click(32 * ((at + 2) % 20) + 5, 32 * ((at + 2) / 20) + 5) +
        "press Escape\npress N\n" + kQuit + "press Y\n";
    ASSERT_TRUE(RunEditor(r));
    EXPECT_EQ(CountTrace("Save Changes?"), 1);
}

TEST_F(EditorTest, TheQuestionStandsOverTheFormItIsAbout) {
    // After the chooser, leaving with a change asks over the monster form:
    // outside the question's box the screen is the form, not the chooser.
    const std::string pick = Click(460, 350) + Click(345, 91) + Click(32 * 3 + 5, 5);
    std::vector<uint16_t> form, asked;
    auto top = [&](std::vector<uint16_t>& out) {
        const Surface& s = host->Visible();
        out.assign(s.pixels.begin(), s.pixels.begin() + 200 * s.w);  // above the box at y 200
    };
    RunEditor(pick + "wait 20\n");
    top(form);
    ASSERT_TRUE(LoadMonsters());  // the same change again on the second run
    RunEditor(pick + "press Escape\nwait 20\n");
    ASSERT_EQ(CountTrace("Save Changes?"), 1);
    top(asked);
    EXPECT_TRUE(form == asked);
}

TEST_F(EditorTest, NoWithTheFileGoneKeepsTheTable) {
    // Reloading a vanished file would rebuild it from defaults: the edits
    // stay in memory instead, and the author is told.
    std::filesystem::remove(kQuestFile);
    std::string r = Click(460, 373) + Typed(50, 100, "Kept line") + "press Escape\npress N\npress Enter\n" + kQuit +
                    "press Y\n";
    ASSERT_TRUE(RunEditor(r));
    EXPECT_TRUE(Traced("File missing; edits kept:"));
    EXPECT_EQ(FixedString(gQuests[0].line[0]), "Kept line");
}

TEST_F(EditorTest, CtrlLettersAreNotButtons) {
    ASSERT_TRUE(RunEditor(Ctrl("G") + Ctrl("A") + Ctrl("E") + Ctrl("Z") + Ctrl("V") + Ctrl("L") + "wait 20\n" +
                          kQuit + "press Y\n"));
    EXPECT_TRUE(gEditor.grid);
    EXPECT_TRUE(gEditor.access);
    EXPECT_TRUE(gEditor.events);
    EXPECT_FALSE(gEditor.zones);
    EXPECT_EQ(gEditor.layerMode, 1);
    EXPECT_FALSE(Traced("Special Hot keys:"));  // no overview
}

}  // namespace

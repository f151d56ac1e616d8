// The world editor's shell: painting, fill and wipe, the level dialog, the
// clipboard, the changed mark, undo and redo, and bad values in a file.
#include "editor/editor_shell.h"
#include "platform/surface.h"

#include "editor_fixture.h"
#include "frontend/main_menu.h"

namespace {

using namespace edtest;

TEST_F(EditorTest, CtrlUFromTheMainMenuOpensTheEditor) {
    SetWorldEditorEntry(WorldEditor);
    ASSERT_FALSE(Run("press Enter\n" + Ctrl("U") + Pick(384) + Cell(2, 3) + SaveAs(5) + kQuit + "press Y\n" +
                         "wait 50\n",
                     [] { MainMenu(); }));
    SetWorldEditorEntry(nullptr);
    EXPECT_TRUE(Traced("\"Level Num :\""));
    EXPECT_EQ(CellText(LevelText(5), "bottom", 2, 3), "384");
    EXPECT_EQ(CellText(LevelText(5), "bottom", 3, 3), "1");  // a new level is ground tile 1
    EXPECT_GT(Find("\"Restore Character\"", Find("\"Level Num :\"")), 0);  // back on the menu
}

TEST_F(EditorTest, PaintingByTileKind) {
    // One cell per case; the events case paints twice, the rest tile twice.
    std::string r = Pick(384) + Cell(0, 0) +                 // picture: bottom layer
                    "press L\n" + Pick(483) + Cell(1, 0) + "press L\n" +  // top layer
                    Pick(861) + Cell(2, 0) +                  // last page: a picture too
                    Pick(759) + Cell(3, 0) + Cell(3, 0) +     // rest twice: back to 0
                    Cell(4, 0) +                              // rest once
                    Pick(762) + Cell(5, 0) +                  // zone 2
                    Pick(790) + Cell(6, 0) + Pick(787) + Cell(6, 0) +  // an event stays
                    Pick(818) + Cell(7, 0) +                  // access: wall
                    SaveAs(6) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    const std::string t = LevelText(6);
    EXPECT_EQ(CellText(t, "bottom", 0, 0), "384");
    EXPECT_EQ(CellText(t, "top", 1, 0), "483");
    EXPECT_EQ(CellText(t, "bottom", 1, 0), "1");
    EXPECT_EQ(CellText(t, "bottom", 2, 0), "861");
    EXPECT_EQ(CellText(t, "rest", 3, 0), "0");
    EXPECT_EQ(CellText(t, "rest", 4, 0), "1");
    EXPECT_EQ(CellText(t, "zone", 5, 0), "2");
    EXPECT_EQ(EventText(t, 6, 0).substr(0, 14), "event 6 0 DOOR");
    EXPECT_EQ(CellText(t, "access", 7, 0), "wall");
    EXPECT_TRUE(gEditor.zones);  // a zone tile shows the zones
    // Tiles no page offers do nothing at all.
    for (int16_t tile : {820, 840, 859}) EXPECT_FALSE(PaintCell(9, 9, tile)) << tile;
}

TEST_F(EditorTest, TheTilePickerNumbersTheTileUnderTheMouseAndTheChosenOne) {
    ASSERT_TRUE(RunEditor(Pick(861) + "press F1\npress 4\nmove 48 16\nwait 5\nmove 600 470\nwait 5\npress Escape\n" +
                          kQuitYes));
    EXPECT_TRUE(Traced("\"Tile   : 861\""));
    EXPECT_TRUE(Traced("\"Chosen : 861\""));
    EXPECT_TRUE(Traced("\"Chosen : 0\""));  // before the first pick
}

TEST_F(EditorTest, FloodFillStaysInTheWindowAndItsLayer) {
    std::string r = Pick(384) + MoveTo(5, 5) + Ctrl("F") +       // the whole window, not beyond
                    Pick(384) + MoveTo(2, 2) + Ctrl("F") +       // same tile: nothing
                    Pick(819) + MoveTo(12, 12) + Ctrl("F") +     // access tiles fill the access layer
                    SaveAs(7) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    const std::string t = LevelText(7);
    EXPECT_EQ(CellText(t, "bottom", 0, 0), "384");
    EXPECT_EQ(CellText(t, "bottom", 12, 12), "384");
    EXPECT_EQ(CellText(t, "bottom", 13, 0), "1");
    EXPECT_EQ(CellText(t, "bottom", 0, 13), "1");
    EXPECT_EQ(CellText(t, "access", 0, 0), "water");
    EXPECT_EQ(CellText(t, "access", 13, 13), "open");
}

TEST_F(EditorTest, WipeStopsAtTheMapEdge) {
    std::string r = Pick(396);
    for (int k = 0; k < 40; ++k) r += "press Right\npress Down\n";  // origin clamps at 37
    r += Ctrl("W") + SaveAs(8) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    const std::string t = LevelText(8);
    EXPECT_EQ(CellText(t, "bottom", 37, 37), "396");
    EXPECT_EQ(CellText(t, "bottom", 49, 49), "396");
    EXPECT_EQ(CellText(t, "bottom", 36, 40), "1");
    EXPECT_EQ(gEditor.x0, 37);
}

TEST_F(EditorTest, ExitsEditor) {
    // North: level 12, flag typed 9999 stops at 4999, operator seven clicks
    // from -1 back to -1 then one more to " >"; temperature 2 -> 0 -> 1.
    std::string r = Click(470, 304) + Number(130, 80, 12) + Number(262, 80, 9999);
    for (int k = 0; k < 8; ++k) r += Click(338, 85);
    r += Number(381, 80, 7) + Number(216, 100, 4) + Click(165, 371) + Click(165, 371) + Number(160, 386, 9) +
         "press Escape\n" + SaveAs(9) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    const std::string t = LevelText(9);
    EXPECT_NE(t.find("exit north exitLevel=12 altExitLevel=4 exitFlag=4999 exitOp=gt exitValue=7"), std::string::npos)
        << t.substr(0, 600);
    EXPECT_NE(t.find("temperature=veryHot"), std::string::npos) << t.substr(0, 400);
    EXPECT_NE(t.find("midiTrack=9"), std::string::npos);
}

TEST_F(EditorTest, LevelDialogRangeMissingLevelAndOverwrite) {
    // 99 is refused, for Save and for Load, and stays in the field to be
    // mended; a missing level changes nothing; saving over a file asks and
    // keeps the old one as .bak.
    const std::string ninetyNine = Number(330, 260, 99) + "press Enter\n";  // typed, then the box's OK
    std::string r = Pick(384) + Cell(0, 0) + SaveAs(64) +
                    Click(470, 427) + ninetyNine + Click(250, 315) + "press Enter\n" +  // refused again
                    Number(330, 260, 64) + Click(250, 315) + "press N\n" +  // mended: it asks
                    Click(470, 404) + ninetyNine + "press Escape\n" +          // Load 99 refused, cancelled
                    Click(470, 404) + Number(330, 260, 64) + Click(250, 315) +  // loads 64
                    LoadLevelNo(20) + "press Enter\n" + Cell(1, 0) +
                    SaveAs(99) + "press Enter\npress Escape\n" + SaveAs(64) + "press Y\n" + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_EQ(CountTrace("\"Level 99 is out of range:\""), 4);
    EXPECT_TRUE(Traced("\"levels run from 0 to 64.\""));
    EXPECT_EQ(CountTrace("File Exists! Overwrite?"), 2);
    for (const char* name : {"Level99.dat", "Level0.dat"}) EXPECT_FALSE(std::filesystem::exists(name)) << name;
    EXPECT_TRUE(Traced("Level does not exist!"));
    EXPECT_TRUE(Traced("File Exists! Overwrite?"));
    EXPECT_EQ(CellText(LevelText(64), "bottom", 1, 0), "384");
    EXPECT_EQ(gEditor.levelNumber, 64);
    const std::string old = FileBytes(LevelFileName(64) + ".bak");
    ASSERT_FALSE(old.empty());
    std::filesystem::copy_file(LevelFileName(64) + ".bak", LevelFileName(63));
    EXPECT_EQ(CellText(LevelText(63), "bottom", 0, 0), "384");
    EXPECT_EQ(CellText(LevelText(63), "bottom", 1, 0), "1");
}

TEST_F(EditorTest, DigitsTypedInTheLevelDialogGoToItsField) {
    // Save, then 1 2 Enter: saved as level 12 with no click on the field;
    // Load, 1 2, Escape: the field keeps its number and the box stays.
    ASSERT_TRUE(RunEditor(Pick(384) + Cell(0, 0) + Click(470, 427) + "type 12\npress Enter\n" +
                          Click(470, 404) + "type 3\npress Escape\npress Enter\n" + kQuitYes));
    EXPECT_EQ(CellText(LevelText(12), "bottom", 0, 0), "384");
    EXPECT_EQ(gEditor.levelNumber, 12);  // the Enter after Escape loaded 12 itself
}

TEST_F(EditorTest, ClipboardKeepsACopyAcrossLoad) {
    // Copy the door, load another level (its events released), paste: the
    // copy is pasted, once, and never onto a cell that has an event.
    std::string r = Pick(790) + Cell(4, 4) + SaveAs(10) + MoveTo(4, 4) + Ctrl("C") + LoadLevelNo(3) +
                    MoveTo(6, 6) + Ctrl("P") + Pick(787) + Cell(7, 6) + MoveTo(7, 6) + Ctrl("P") + SaveAs(11) +
                    kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    const std::string t = LevelText(11);
    EXPECT_EQ(EventText(t, 6, 6).substr(0, 14), "event 6 6 DOOR");
    EXPECT_EQ(EventText(t, 7, 6).substr(0, 14), "event 7 6 TEXT");
}

TEST_F(EditorTest, ChangedMarkAsksBeforeLoadNewLevelAndQuit) {
    // Paint, then Load: asked, and No keeps the level (and its mark).
    std::string r = Pick(384) + Cell(0, 0) + Click(470, 404) + "press N\n" + "shot marked\n" +
                    Click(310, 457) + "press N\n" +   // New Level: asked the same
                    "press Escape\npress N\n" +       // Quit: asked, No stays
                    SaveAs(12) + Click(470, 404) + Number(330, 260, 3) + Click(250, 315) +  // clean: no question
                    kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_EQ(CountTrace("Level changed! Discard?"), 3);
    EXPECT_EQ(CellText(LevelText(12), "bottom", 0, 0), "384");
    EXPECT_EQ(gEditor.levelNumber, 3);
    EXPECT_FALSE(gEditor.changed);
    EXPECT_TRUE(Traced("text 116 451 \"*\""));  // beside the level number, 0
}

TEST_F(EditorTest, TheLoadDialogStandsOverTheEditorNotTheQuestionBefore) {
    // Paint, Load, Y: outside its own box the screen is the editor, with no
    // piece of "Discard?" (whose box reaches higher and further right).
    const std::string painted = Pick(384) + Cell(0, 0) + "move 470 404\nwait 20\n";
    RunEditor(painted);
    const Surface editor = host->Visible();
    RunEditor(painted + Click(470, 404) + "press Y\nwait 20\n");
    ASSERT_TRUE(Traced("Load which level?"));
    const Surface& shown = host->Visible();
    int differ = 0;
    for (int y = 0; y < 430; ++y)  // the status line below follows the mouse
        for (int x = 0; x < shown.w; ++x) {
            const bool inBox = x >= 200 && x < 413 && y >= 200 && y < 367;
            const size_t i = static_cast<size_t>(y * shown.w + x);
            if (!inBox && shown.pixels[i] != editor.pixels[i]) ++differ;
        }
    EXPECT_EQ(differ, 0);
}

TEST_F(EditorTest, UndoAndRedo) {
    // A held stroke over three cells is one step; Clear is one; a visit to
    // the script editor is one. Ctrl+Z never switches the zones overlay.
    std::string stroke = Pick(384) + MoveTo(0, 0) + "down Mouse\n" + MoveTo(1, 0) + MoveTo(2, 0) + "up Mouse\n";
    std::string clear = Click(310, 435) + Click(215, 155) + Click(125, 285);  // Tiles: YES, Do
    std::string script = Click(540, 327) + Click(20, 105) + Click(55, 41) +  // line 0: TXT
                         Click(105, 105) + "type hello\npress Enter\npress Escape\n";
    std::string r = stroke + Ctrl("Z") + SaveAs(13) + Ctrl("Y") + SaveAs(14) + Pick(396) + clear + Ctrl("Z") +
                    script + SaveAs(15) + Ctrl("Z") + SaveAs(16) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(CellText(LevelText(13), "bottom", x, 0), "1") << x;
        EXPECT_EQ(CellText(LevelText(14), "bottom", x, 0), "384") << x;
    }
    EXPECT_EQ(CellText(LevelText(15), "bottom", 0, 0), "384");  // the clear was undone
    EXPECT_EQ(CellText(LevelText(15), "bottom", 20, 20), "1");
    EXPECT_NE(LevelText(15).find("  TXT \"hello\""), std::string::npos);
    EXPECT_EQ(LevelText(16).find("TXT"), std::string::npos);
    EXPECT_FALSE(gEditor.zones);
}

TEST_F(EditorTest, UndoBackToTheSavedLevelIsNoChange) {
    // Saved, painted, undone: Quit asks nothing about changes. Redone, it
    // does; undone again (and undone past the save) as it should.
    std::string r = Pick(384) + Cell(0, 0) + SaveAs(12) + Pick(396) + Cell(1, 0) + Ctrl("Z") +
                    "press Escape\npress N\n" + Ctrl("Y") + "press Escape\npress N\n" + Ctrl("Z") +
                    "press Escape\npress N\n" + Ctrl("Z") + "press Escape\npress N\n" + Ctrl("Y") + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_EQ(CountTrace("Level changed! Discard?"), 2);
    EXPECT_EQ(CountTrace("Really Quit Editor?"), 3);
    EXPECT_FALSE(gEditor.changed);
    EXPECT_TRUE(Traced("\"saved\""));  // beside the level number after the save
}

TEST_F(EditorTest, TheStatusLineSaysSavedUntilTheNextChange) {
    ASSERT_TRUE(RunEditor(Pick(384) + Cell(0, 0) + SaveAs(12) + "wait 5\n" + Cell(1, 0) + kQuitYes));
    EXPECT_TRUE(Traced("text 125 455 \"saved\""));
    EXPECT_EQ(CountTrace("Level changed! Discard?"), 1);  // the paint after the save
    EXPECT_TRUE(gEditor.changed);  // so the star stands there instead
}

TEST_F(EditorTest, AFastStrokePaintsTheCellsBetweenItsSamples) {
    // Row 0 from cell 0 to 12 in one jump, then down to (12, 4) and off the
    // map and back in at (0, 6): the line joins samples, not the way back in.
    // Then Ctrl+Z takes the whole stroke back and the level is saved.
    const std::string stroke = Pick(384) + MoveTo(0, 0) + "down Mouse\nwait 5\n" + MoveTo(12, 0) + "wait 5\n" +
                               MoveTo(12, 4) + "wait 5\nmove 440 300\nwait 5\n" + MoveTo(0, 6) +
                               "wait 5\nup Mouse\nwait 5\n";
    ASSERT_TRUE(RunEditor(stroke + SaveAs(7) + Ctrl("Z") + SaveAs(8) + kQuitYes));
    const std::string t = LevelText(7);
    for (int x = 0; x <= 12; ++x) EXPECT_EQ(CellText(t, "bottom", x, 0), "384") << x;
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(CellText(t, "bottom", 12, y), "384") << y;
    EXPECT_EQ(CellText(t, "bottom", 0, 6), "384");
    EXPECT_EQ(CellText(t, "bottom", 6, 5), "1");  // nothing between (12, 4) and (0, 6)
    EXPECT_EQ(CellText(t, "bottom", 1, 6), "1");
    const std::string undone = LevelText(8);
    for (int x = 0; x <= 12; ++x) EXPECT_EQ(CellText(undone, "bottom", x, 0), "1") << x;
    EXPECT_EQ(CellText(undone, "bottom", 0, 6), "1");
    EXPECT_EQ(StrokeCells(2, 2, 2, 2), (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(StrokeCells(0, 0, 3, 1), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 1}}));
}

TEST_F(EditorTest, UndoStepsAreSmallAndBounded) {
    ClearEvents();
    NewLevel(1);
    UndoReset();
    UndoBegin();
    for (int x = 0; x < 13; ++x) gLevel.bottomLayer[x][4] = 384;
    ASSERT_TRUE(UndoEnd());
    EXPECT_LT(UndoMemoryUsed(), 1024u);  // 13 cells, not a level
    UndoBegin();
    EXPECT_FALSE(UndoEnd());  // nothing changed: no step
    EXPECT_EQ(UndoSteps(), 1);
    for (int k = 0; k < kUndoDepth + 20; ++k) {
        UndoBegin();
        gLevel.midiTrack = static_cast<int16_t>(k);
        UndoEnd();
    }
    EXPECT_EQ(UndoSteps(), kUndoDepth);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(gLevel.midiTrack, kUndoDepth + 18);
    EXPECT_EQ(RedoSteps(), 1);
}

TEST_F(EditorTest, BadValuesInAFileDrawNothingAndDoNoHarm) {
    ClearEvents();
    NewLevel(1);
    gLevel.zoneLayer[1][1] = 400;
    gLevel.bottomLayer[2][2] = 5000;
    gLevel.topLayer[2][3] = -7;
    gLevel.accessLayer[2][4] = 9;
    Event ev = NewEvent(EventType::Text);
    ev.type = 9999;
    SetEventAt(3, 3, ev);
    ASSERT_TRUE(SaveLevelFile(LevelFileName(20)));
    ResetLevel();
    ASSERT_TRUE(RunEditor(LoadLevelNo(20) + "press Z\n" + MoveTo(3, 3) + "wait 20\npress V\npress Escape\n" +
                          MoveTo(2, 2) + "wait 20\n" + kQuit + "press Y\n"));
    EXPECT_TRUE(Traced("\"3,3 b1 t0 a815 r0 z0 e9999\""));
    EXPECT_TRUE(Traced("\"2,2 b5000 t0 a815 r0 z0 e-1\""));
}

}  // namespace

namespace {

using edtest::EditorTest;

TEST_F(EditorTest, SaveAlsoWritesTheLevelsTextSource) {
    using namespace edtest;
    std::filesystem::create_directories(root / "src/levels");
    std::ofstream("WorldSource.txt") << (root / "src").string() << "\n" << std::filesystem::current_path().string() << "\n";
    ASSERT_TRUE(RunEditor(Pick(384) + Cell(3, 3) + SaveAs(3) + "press Y\n" + kQuitYes));
    const std::string text = FileBytes((root / "src/levels/level3.txt").string());
    ASSERT_FALSE(text.empty());
    std::string image;
    WorldLog log;
    ASSERT_TRUE(CompileWorldText(WorldFile::Level, "level3.txt", text, image, log)) << WorldLogText(log);
    EXPECT_EQ(image, FileBytes(LevelFileName(3)));  // the source and the data agree
    EXPECT_EQ(CellText(text, "bottom", 3, 3), "384");
}

TEST_F(EditorTest, ACopyOfTheBuiltWorldLeavesTheSourceAlone) {
    // The note names another folder as the one built (this is a copy), or is
    // an old one-line note: saving writes the data file only.
    using namespace edtest;
    std::filesystem::create_directories(root / "src/levels");
    for (const std::string& note : {(root / "src").string() + "\n" + (root / "elsewhere").string() + "\n",
                                   (root / "src").string() + "\n"}) {
        std::ofstream("WorldSource.txt") << note;
        ASSERT_TRUE(RunEditor(Pick(384) + Cell(3, 3) + SaveAs(4) + "press Y\n" + kQuitYes));
        EXPECT_FALSE(std::filesystem::exists(root / "src/levels/level4.txt"));
        EXPECT_EQ(CellText(LevelText(4), "bottom", 3, 3), "384");
    }
}

}  // namespace

namespace {

using edtest::EditorTest;

TEST_F(EditorTest, OverviewTeleportsWithinTheMapAndDraws) {
    using namespace edtest;
    std::string r = "press V\n" + Click(364, 380) + "shot far\n" +  // near the south-east corner
                    Pick(384) + Cell(12, 12) +                       // that is cell (49, 49)
                    "press V\n" + Click(465, 55) + Click(84, 84) + "press Escape\n" + SaveAs(30) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_EQ(gEditor.x0, 37);
    EXPECT_EQ(gEditor.y0, 37);
    const std::string t = LevelText(30);
    EXPECT_EQ(CellText(t, "bottom", 49, 49), "384");
    EXPECT_EQ(CellText(t, "bottom", 10, 10), "847");
    EXPECT_TRUE(Traced("\"Ctrl + W : Wipe Screen\""));
}

TEST_F(EditorTest, ClearDoesWhatWasChosen) {
    using namespace edtest;
    struct Case {
        bool tiles, events, scripts, text, cancel;
    } cases[] = {
        {true, false, false, true, false},
        {false, true, true, false, false},
        {true, true, true, true, true},  // Cancel: nothing
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        ClearEvents();
        NewLevel(1);
        gLevel.topLayer[5][5] = 483;
        gLevel.zoneLayer[5][5] = 3;
        SetEventAt(6, 6, NewEvent(EventType::Door));
        gLevel.scripts[1].opcode[0] = 3;
        SetFixedString(gLevel.texts[7][0], "hello");
        ASSERT_TRUE(SaveLevelFile(LevelFileName(31)));
        ResetLevel();
        std::string r = LoadLevelNo(31) + Pick(396) + Click(310, 435);
        const bool on[4] = {c.tiles, c.events, c.scripts, c.text};
        for (int k = 0; k < 4; ++k)
            if (on[k]) r += Click(215, 155 + 25 * k);
        r += c.cancel ? "press Escape\n" : Click(125, 285);
        r += SaveAs(32) + "press Y\n" + kQuitYes;
        ASSERT_TRUE(RunEditor(r));
        const std::string t = LevelText(32);
        const bool tiles = c.tiles && !c.cancel, events = c.events && !c.cancel;
        const bool scripts = c.scripts && !c.cancel, text = c.text && !c.cancel;
        SCOPED_TRACE(std::to_string(tiles) + std::to_string(events) + std::to_string(scripts) + std::to_string(text));
        EXPECT_EQ(CellText(t, "bottom", 0, 0), tiles ? "396" : "1");
        EXPECT_EQ(CellText(t, "top", 5, 5), tiles ? "0" : "483");
        EXPECT_EQ(CellText(t, "zone", 5, 5), tiles ? "0" : "3");
        EXPECT_EQ(t.find("event 6 6 DOOR") == std::string::npos, events);
        EXPECT_EQ(t.find("script 1") == std::string::npos, scripts);
        EXPECT_EQ(t.find("\"hello\"") == std::string::npos, text);
    }
}

class EditorArtTest : public EditorTest {
protected:
    bool WantsRealArt() const override { return true; }
};

TEST_F(EditorArtTest, ChangedMarkIsARedStarNotAFieldCell) {
    if (!realArt) GTEST_SKIP() << "no built art";
    // The small font's '*' is the white block of an entry field; the mark must not be.
    // Quit asks, and the question leaves the mark in sight (the replay ends there).
    RunEditor(Pick(384) + Cell(0, 0) + "move 300 300\npress Escape\n");
    const Surface& v = host->Visible();
    int red = 0, white = 0;
    for (int y = 449; y < 471; ++y)
        for (int x = 110; x < 135; ++x) {
            const uint16_t p = v.pixels[static_cast<size_t>(y * v.w + x)];
            if (p == 0xFFFF) ++white;
            if ((p >> 11) >= 16 && ((p >> 5) & 63) < 16 && (p & 31) < 8) ++red;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(white, 0);
}

TEST_F(EditorArtTest, OverlayButtonsThatAreOnCarryATick) {
    if (!realArt) GTEST_SKIP() << "no built art";
    // Grid off and zones on: ticks on Access, Zones and Events only.
    RunEditor("press G\npress Z\nmove 300 300\npress Escape\n");
    const Surface& v = host->Visible();
    auto greens = [&](int x, int y) {
        int n = 0;
        for (int py = y; py < y + 20; ++py)
            for (int px = x; px < x + 20; ++px) {
                const uint16_t p = v.pixels[static_cast<size_t>(py * v.w + px)];
                if ((p >> 11) < 4 && ((p >> 5) & 63) >= 20 && (p & 31) < 4) ++n;
            }
        return n;
    };
    EXPECT_EQ(greens(455, 180), 0);  // Grid
    for (const auto& [x, y] : {std::pair{535, 180}, {455, 203}, {535, 203}}) EXPECT_GT(greens(x, y), 8) << x << "," << y;
}

}  // namespace

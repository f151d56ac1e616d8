// The main menu: start sequence, hot keys, quitting, and a whole game from
// the title through creation, options and saving to a restore.
#include "frontend/main_menu.h"

#include "front_fixture.h"
#include "frontend/front_pages.h"
#include "frontend/front_text.h"

namespace {

using fronttest::FrontTest;

class MainMenuTest : public FrontTest {
protected:
    bool RunMenu(const std::string& script) { return Run(script, [] { MainMenu(); }); }
    int MenuDraws() const { return Count("text 230 250 \"Restore Character\""); }
};

TEST_F(MainMenuTest, StartSequence) {
    ASSERT_FALSE(RunMenu("press Enter\n"));
    int tune = Find("tune Music/Ostrel-tune31");
    int card = Find("\"Trosk Presents\"");
    int stop = Find("tune stop");
    int menu = Find("\"Restore Character\"");
    ASSERT_GE(tune, 0);
    EXPECT_LT(tune, card);
    EXPECT_LT(card, stop);
    EXPECT_LT(stop, menu);
    EXPECT_EQ(gameSpeed, kDefaultGameSpeed);
    EXPECT_EQ(FileBytes(kGameSpeedFile), std::string("\x32\x00", 2));  // written when missing
    EXPECT_EQ(gIntro.startMap, fronttest::kStartLevel);                 // the databases are loaded
    for (const char* e : {"\"     Library\"", "\"    World Map\"", "\"    Objective\"", "\"  New Character\"",
                          "\"   Game Speed\"", "\"    Credits\"", "\"      Quit\""})
        EXPECT_TRUE(Traced(e)) << e;
}

TEST_F(MainMenuTest, TitleEndsOnTheFirstPressAndDoesNotLeakIt) {
    // A held key or button is waited out: the menu never sees it.
    const char* presses[] = {
        "down Escape\nwait 200\nup Escape\n",
        "down Enter\nwait 200\nup Enter\n",
        "down Space\nwait 200\nup Space\n",
        "click 235 175\n",                                      // on "Library"
    };
    for (const char* p : presses) {
        SCOPED_TRACE(p);
        ASSERT_FALSE(RunMenu(std::string(p) + "wait 100\n"));
        EXPECT_EQ(MenuDraws(), 1);
        EXPECT_FALSE(Traced("Really Quit?"));
        EXPECT_FALSE(Traced("Library Selection:"));
    }
}

TEST_F(MainMenuTest, HotKeys) {
    ASSERT_FALSE(RunMenu("press Enter\n"
                         "press W\npress D\n"         // world map, done
                         "press M\npress Escape\n"    // world map again
                         "press U\nwait 20\n"         // U alone: nothing
                         "down Ctrl\npress U\nup Ctrl\n"
                         "press L\npress D\n"
                         "press G\npress Escape\n"
                         "press C\npress Escape\n"
                         "press O\npress Escape\n"));
    EXPECT_EQ(Count("text 545 450 \"Done\""), 2);
    EXPECT_EQ(Count("sound sound/Cheat.WAV"), 1);
    int u = Find("sound sound/Cheat.WAV");
    EXPECT_GT(u, Find("\"Cities\"", Find("\"Cities\"") + 1));  // only after the second map
    EXPECT_TRUE(Traced("\"Library Selection:\""));
    EXPECT_TRUE(Traced("\"Adjust overall game speed:\""));
    EXPECT_TRUE(Traced("\"Press ESCAPE to\""));
    EXPECT_TRUE(Traced("\"THE OBJECTIVE\""));
    EXPECT_TRUE(Traced("Your father's debt is now yours."));
    EXPECT_EQ(MenuDraws(), 1 + 7);  // redrawn after every screen
    EXPECT_FALSE(Traced("Really Quit?"));
}

TEST_F(MainMenuTest, CtrlUOpensTheInstalledEditor) {
    static int opened;
    opened = 0;
    SetWorldEditorEntry([] { ++opened; });
    ASSERT_FALSE(RunMenu("press Enter\npress U\ndown Ctrl\npress U\nup Ctrl\n"));
    SetWorldEditorEntry(nullptr);
    EXPECT_EQ(opened, 1);
}

TEST_F(MainMenuTest, EscapeAsksAndNoChangesNothing) {
    ASSERT_FALSE(RunMenu("press Enter\npress Escape\npress N\nwait 20\npress W\npress D\n"));
    EXPECT_EQ(Count("\"   Really Quit?\""), 1);
    EXPECT_EQ(MenuDraws(), 2 + 1 + 1);  // the box stands over the menu; No and the map redraw it
    EXPECT_TRUE(Traced("\"Boundries\""));   // the menu still answers
    EXPECT_FALSE(display.quitProgram);
    EXPECT_FALSE(Traced("Press ESCAPE to leave game"));
}

// What a player sees: the entries on the menu, and none of their letters
// above a box that stands over them.
TEST_F(MainMenuTest, EntriesShowOnTheMenuButNotAboveItsBoxes) {
    const uint16_t page = sprites.menuScreen.pixels[0];
    auto drawnOn = [&](int x0, int y0, int x1, int y1) {
        const Surface& v = host->Visible();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += v.pixels[static_cast<size_t>(y) * v.w + x] != page;
        return n;
    };
    ASSERT_FALSE(RunMenu("press Enter\n"));
    EXPECT_GT(drawnOn(230, 170, 420, 330), 0) << "the menu shows no entries";
    ASSERT_FALSE(RunMenu("press Enter\npress Q\n"));
    ASSERT_TRUE(Traced("\"   Really Quit?\""));
    EXPECT_EQ(drawnOn(210, 170, 210 + sprites.smallScroll.w, 175), 0) << "letter tops above the box";
}

TEST_F(MainMenuTest, QuitShowsOneFarewell) {
    ASSERT_TRUE(RunMenu("press Enter\npress Q\npress Y\npress Escape\n"));
    EXPECT_EQ(Count("Press ESCAPE to leave game"), 1);
    int shown = 0;
    for (const Quotation& q : Quotations())
        if (Traced("\"" + q.lines.back() + "\"")) ++shown;
    EXPECT_EQ(shown, 1);
}

TEST_F(MainMenuTest, CreditsAndObjectiveStopTheirTunes) {
    ASSERT_FALSE(RunMenu("press Enter\npress C\npress Escape\npress O\npress Enter\npress Enter\n"));
    int credits = Find("tune music/Ostrel-tune5");
    ASSERT_GE(credits, 0);
    EXPECT_GT(Find("tune stop", credits), credits);
    EXPECT_TRUE(Traced(CreditLines()[0]));
    int objective = Find("tune Music/Ostrel-tune6");
    ASSERT_GT(objective, credits);
    EXPECT_GT(Find("\"THE OBJECTIVE - page 2\"", objective), objective);
    EXPECT_TRUE(Traced("Repay it, and you are free."));
    EXPECT_GT(Find("tune stop", objective), objective);
    EXPECT_FALSE(audio.tuneOpen);
}

TEST_F(MainMenuTest, MissingDirectoriesPage) {
    ASSERT_TRUE(Run("", [] { CheckGameDirectories(); }));
    EXPECT_FALSE(Traced("Game directories missing!"));  // Monster.dat is there
    std::filesystem::remove_all("GameData");
    ASSERT_TRUE(Run("press Space\n", [] { CheckGameDirectories(); }));
    EXPECT_TRUE(Traced("\"Game directories missing!\""));
    EXPECT_TRUE(Traced("./run"));
}

// Title, creation, the game, its options (a new hardness, a save), quitting
// to the menu and the program; then a second start restores that save.
TEST_F(MainMenuTest, WholeGameThroughSaveAndRestore) {
    ASSERT_TRUE(RunMenu("press Enter\n"
                        "press N\npress 2\npress 1\n"
                        "press 1\npress 1\npress 1\npress 2\npress 2\npress 2\npress 3\npress 3\npress 3\n"
                        "press 4\npress 4\npress 4\npress K\n"
                        "type Merel\npress Enter\n"
                        "wait 20\npress O\npress H\npress C\npress D\n"   // hardness Challenging
                        "press S\npress S\npress End\ntype  Two\npress Enter\n"       // save, renaming the slot
                        "press Enter\n"                                    // "Game Saved!"
                        "press O\npress Q\npress Y\n"                      // quit the game
                        "press Escape\npress Y\npress Enter\n"));          // quit the program
    EXPECT_TRUE(Traced("\"     - Game Saved! -\""));
    EXPECT_EQ(Count("Press ESCAPE to leave game"), 1);
    GameState saved;
    ASSERT_TRUE(ReadSave(0, saved));
    EXPECT_EQ(FixedString(saved.pc.name), "Merel");
    EXPECT_EQ(saved.pc.hardness, 3);
    EXPECT_EQ(saved.pc.sex, 1);
    EXPECT_EQ(saved.pc.alignment, 0);
    EXPECT_EQ(saved.pc.stats[Stat::Strength], 8);
    EXPECT_EQ(saved.pc.level, fronttest::kStartLevel);
    EXPECT_EQ(saved.pc.x, fronttest::kStartX);
    LoadSaveList();
    EXPECT_EQ(FixedString(gSaveIndex.slotName[0]), "Merel Two");

    ResetGameState();
    ResetLevel();
    ASSERT_TRUE(RunMenu("press Enter\npress R\npress 1\npress L\nwait 20\n"
                        "down Ctrl\npress Q\nup Ctrl\nwait 5\npress Y\n"));  // Ctrl+Q, then Yes ends everything
    EXPECT_TRUE(display.quitProgram);
    EXPECT_FALSE(Traced("Press ESCAPE to leave game"));
    EXPECT_EQ(FixedString(gGame.pc.name), "Merel");
    EXPECT_EQ(gGame.pc.hardness, 3);
    EXPECT_EQ(gGame.pc.stats[Stat::Strength], 8);
    EXPECT_EQ(gLevel.midiTrack, 1);  // the start level came with it
}

TEST_F(MainMenuTest, AllSlotsUsedNeverRunsTheGame) {
    FillAllSlots();
    ASSERT_FALSE(RunMenu("press Enter\npress N\npress Enter\nwait 20\n"));
    EXPECT_TRUE(Traced("\"  No Free Save Game Slots!\""));
    EXPECT_FALSE(Traced("CHARACTER CREATION"));
    EXPECT_EQ(MenuDraws(), 3);  // start, behind the message, after it
}

}  // namespace

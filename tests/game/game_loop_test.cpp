/*
 * Plays scripted keys through GameLoop on a small level and checks the character, the story flags
 * and the trace of text and sounds. A test edits gLevel first, since StartHere writes that level
 * to disk and starts a fresh character on it; changes to Pc() and Flag() come after, or the new
 * game would replace them. Energy serves as the turn counter: one less means one turn was taken.
 * The trace is that of the latest run, so checks on it belong right after their Play.
 */
#include "game/game_loop.h"

#include <cstring>

#include "data/restore.h"
#include "play_fixture.h"

namespace playtest {
namespace {

class GameLoopTest : public PlayTest {
protected:
    // Level 2 empty; level 1 with a west exit to it at (0, 20).
    void SetUp() override {
        PlayTest::SetUp();
        // Saved while the level is still blank. The exit below goes into the level in memory,
        // which StartHere later writes as level 1, so level 2 has no way back.
        SaveAs(2);
        FreshLevel();
        Access(0, 20, Access::Exit);
        // The tests use three kinds of value here: a level number leads there, -1 means no exit,
        // and 0 is a closed edge that answers with a message.
        gLevel.exitLevel[Edge::West] = 2;
    }
    bool Play(const std::string& script) {
        // The result is true when GameLoop returns by itself, as after a death or a confirmed
        // quit, and false when the script runs out with the game still going.
        return Run(script, [] { GameLoop(); });
    }
};

TEST_F(GameLoopTest, AHeldKeyStepsOntoTheEdgeAndLeavesInTheSamePass) {
    StartHere(1, 1, 20);
    const int16_t energy = Pc().energy;
    Play("down Left\nup Left\n");
    EXPECT_EQ(Pc().level, 2);
    // From x = 1 the step reaches x = 0, and the west exit then puts the character on the far
    // column, 49, of level 2 with y kept.
    EXPECT_EQ(Pc().x, 49);
    EXPECT_EQ(Pc().y, 20);
    EXPECT_EQ(Pc().facing, 0);
    EXPECT_EQ(Pc().energy, energy - 1) << "one turn, for the step; the exit takes none";
}

TEST_F(GameLoopTest, PushingAgainstAnEdgeWithoutExitTakesNoTurn) {
    gLevel.exitLevel[Edge::West] = -1;
    StartHere(1, 0, 20);
    const int16_t energy = Pc().energy;
    // The key stays down through the wait, so a turn charged for a repeated push would show in the
    // energy too.
    Play("down Left\nwait 50\nup Left\n");
    EXPECT_EQ(Pc().level, 1);
    EXPECT_EQ(Pc().x, 0);
    EXPECT_EQ(Pc().energy, energy);
}

TEST_F(GameLoopTest, AClosedEdgeSaysSoOnEveryPass) {
    gLevel.exitLevel[Edge::West] = 0;
    StartHere(1, 0, 20);
    const int16_t energy = Pc().energy;
    // Left is never released, so each Enter closes one message and the next pass pushes on the
    // edge again. The count is a minimum because a further message may come up after the last
    // Enter.
    Play("down Left\npress Enter\nwait 2\npress Enter\nwait 2\npress Enter\n");
    EXPECT_GE(CountTrace("\"Travel in that direction!\""), 3);
    EXPECT_EQ(Pc().level, 1);
    EXPECT_EQ(Pc().energy, energy);
}

TEST_F(GameLoopTest, AnExitNeedsTheExitCode) {
    // exitLevel still names level 2 from SetUp; with the cell's own code changed, that is not
    // enough to leave.
    Access(0, 20, Access::Open);
    StartHere(1, 0, 20);
    Play("down Left\nup Left\n");
    EXPECT_EQ(Pc().level, 1);
    EXPECT_EQ(Pc().x, 0);
}

TEST_F(GameLoopTest, ABumpIntoAWallStillEndsATurn) {
    Access(11, 20, Access::Wall);
    StartHere(1, 10, 20);
    const int16_t energy = Pc().energy;
    Play("down Right\nup Right\n");
    EXPECT_EQ(Pc().x, 10);
    // The character stays at x = 10 yet pays for the turn, unlike a push against the level's edge,
    // which is free.
    EXPECT_EQ(Pc().energy, energy - 1);
}

TEST_F(GameLoopTest, WaitingTakesATurn) {
    StartHere(1, 10, 20);
    const int16_t energy = Pc().energy;
    Play("press Space\n");
    EXPECT_EQ(Pc().energy, energy - 1);
}

TEST_F(GameLoopTest, NegativeExperienceIsDeathAtTheEndOfThePass) {
    StartHere(1, 10, 20);
    Pc().experience = -1;
    EXPECT_TRUE(Play("wait 5\npress Enter\n"));
    EXPECT_TRUE(Traced("\"   You have been slain.\""));
    // Death ends the play, hence the true result above, but must not end the program as a
    // confirmed Ctrl+Q does.
    EXPECT_FALSE(display.quitProgram);
}

TEST_F(GameLoopTest, CtrlQAsksThenLeavesThePlayAndTheProgram) {
    StartHere(1, 10, 20);
    EXPECT_TRUE(Play("press Ctrl+Q\nwait 5\npress Y\n"));
    EXPECT_TRUE(Traced("\"Unsaved progress is lost.\""));
    EXPECT_TRUE(display.quitProgram);
}

TEST_F(GameLoopTest, CtrlQAnsweredNoOrEscapeKeepsPlaying) {
    for (const char* answer : {"N", "Escape"}) {
        SCOPED_TRACE(answer);
        StartHere(1, 10, 20);
        const int16_t energy = Pc().energy;
        // The game goes on: the wait after the answer is a turn.
        EXPECT_FALSE(Play(std::string("press Ctrl+Q\nwait 5\npress ") + answer + "\nwait 5\npress Space\n"));
        EXPECT_TRUE(Traced("\"Really Quit?\""));
        EXPECT_FALSE(display.quitProgram);
        EXPECT_EQ(Pc().energy, energy - 1);
    }
}

TEST_F(GameLoopTest, TheAutomapKeyTurnsThePanelPages) {
    StartHere(1, 10, 20);
    Play("press A\nwait 2\npress A\nwait 2\npress A\n");
    EXPECT_EQ(gGame.panelMode, 0);
    EXPECT_EQ(CountTrace("sound sound/Cheat.WAV"), 3);
    // Three presses come round to page 0, and a click at this spot moves on to page 1 just as the
    // key would.
    Play("click 495 305\n");
    EXPECT_EQ(gGame.panelMode, 1);
}

TEST_F(GameLoopTest, PrayingOnLevel57InZone0IsNotAnswered) {
    SaveAs(57);
    Start(57, 10, 20);
    Play("press Ctrl+P\npress Y\n");
    EXPECT_TRUE(Traced("\"Really pray?\""));
    // A fresh character has 5 prayers, and one that gets no answer is not used up.
    EXPECT_EQ(Pc().prayers, 5);
    EXPECT_EQ(Pc().level, 57);
}

TEST_F(GameLoopTest, AnAnsweredPrayerCuresAndSendsHome) {
    // Home is (38, 15) on level 1, so that level must be on disk as well as level 3, where the
    // prayer is said.
    SaveAs(1);
    SaveAs(3);
    Start(3, 10, 20);
    Pc().poison = 2;
    Play("press Ctrl+P\npress Y\npress Enter\n");
    EXPECT_TRUE(Traced("\" You prayers are answered.\""));
    EXPECT_EQ(Pc().prayers, 4);
    EXPECT_EQ(Pc().poison, 0);
    EXPECT_EQ(Pc().level, 1);
    EXPECT_EQ(Pc().x, 38);
    EXPECT_EQ(Pc().y, 15);

    // With no prayers left the refusal comes without the question, so the script has an Enter to
    // close it and no Y.
    Pc().prayers = 0;
    Play("press Ctrl+P\npress Enter\n");
    EXPECT_TRUE(Traced("\" The Gods ignore your plea.\""));
}

TEST_F(GameLoopTest, NoOrEscapeAtThePrayerQuestionKeepsThePrayer) {
    SaveAs(1);
    SaveAs(3);
    for (const char* answer : {"N", "Escape"}) {
        SCOPED_TRACE(answer);
        Start(3, 10, 20);
        const int16_t energy = Pc().energy;
        // The Space after the answer costs one energy, which shows that the loop took up play
        // again.
        Play(std::string("press Ctrl+P\nwait 5\npress ") + answer + "\nwait 5\npress Space\n");
        EXPECT_TRUE(Traced("\"Really pray?\""));
        EXPECT_EQ(Pc().prayers, 5);
        EXPECT_EQ(Pc().level, 3);
        EXPECT_EQ(Pc().energy, energy - 1) << "the game goes on after the answer";
    }
}

TEST_F(GameLoopTest, TheStickVibratesOncePerArrival) {
    SaveAs(60);
    Start(60, 23, 46);
    Pc().backpack[5] = {265, 0, 0};
    // Equipment slots hold a backpack index, not an item number: item 265 lies in entry 5, so the
    // slot gets 5.
    Pc().equipment[EquipSlot::Weapon] = 5;
    // The wait after Enter leaves passes in which a repeated message would raise the count above
    // 1.
    Play("wait 5\npress Enter\nwait 20\n");
    EXPECT_EQ(CountTrace("\"The Y shaped stick begins\""), 1);

    // Away and back: a new arrival, a new message.
    Play("press Right\nwait 5\npress Left\nwait 5\npress Enter\nwait 20\n");
    EXPECT_EQ(Pc().x, 23);
    EXPECT_EQ(CountTrace("\"The Y shaped stick begins\""), 1);
}

TEST_F(GameLoopTest, StoryFlagsPlayTheirScenesOnce) {
    // The second scene moves the character to level 55, so its file must exist beforehand.
    SaveAs(55);
    StartHere(1, 10, 20);
    Flag(1764) = 14;
    Play("wait 5\npress Enter\nwait 20\n");
    EXPECT_EQ(Flag(1764), 15);
    EXPECT_EQ(CountTrace("\"    SYSTEM FAILURE!\""), 1);

    // This scene takes the flag from 2 to 10 and has two messages to close, hence the two Enters.
    Flag(1865) = 2;
    Play("wait 5\npress Enter\nwait 5\npress Enter\nwait 20\n");
    EXPECT_EQ(Flag(1865), 10);
    EXPECT_EQ(Pc().poison, 1);
    EXPECT_EQ(Pc().experience, 100);
    EXPECT_TRUE(Traced("\"   massive explosion...\""));
    EXPECT_EQ(Pc().level, 55);
    EXPECT_EQ(Pc().x, 34);
    EXPECT_EQ(Pc().y, 39);
}

TEST_F(GameLoopTest, SidePanelKeys) {
    StartHere(1, 10, 20);
    Play("press H\n");
    EXPECT_EQ(Pc().hidden, 1);
    EXPECT_TRUE(Traced("text 465 120 \"You hide in the shadows.\""));
    Play("press H\n");
    EXPECT_EQ(Pc().hidden, 0);
    EXPECT_TRUE(Traced("text 465 120 \"You step out of hiding.\""));
    Play("press D\nwait 5\npress Enter\n");
    EXPECT_TRUE(Traced("\" you'll need a shovel!\""));
    // Read just before W, so that whatever the earlier keys cost does not count.
    const int16_t energy = Pc().energy;
    Play("press W\nwait 5\npress Enter\n");
    EXPECT_EQ(Pc().energy, energy) << "no wand, no turn";
    EXPECT_TRUE(Traced("\"You hold no wand.\"")) << "W without a wand says why nothing happens";
}

TEST_F(GameLoopTest, AMessageAfterTheWorldMapStandsOverThePlayScreen) {
    StartHere(1, 10, 20);
    CreateSurface(sprites.mapScreen, 640, 480);
    FillSurface(sprites.mapScreen, 0x0420);
    // The bottom-right corner is slate on the play screen, map on the map.
    const size_t corner = static_cast<size_t>(479) * 640 + 639;
    // If both pictures had the same colour here, the last check would pass whichever screen was
    // showing.
    ASSERT_NE(sprites.slateScreen.pixels[corner], sprites.mapScreen.pixels[corner]);
    Play("press M\nwait 5\npress D\nwait 5\npress D\nwait 5\n");
    ASSERT_TRUE(Traced("\" you'll need a shovel!\""));
    EXPECT_EQ(host->Visible().pixels[corner], sprites.slateScreen.pixels[corner]);
}

TEST_F(GameLoopTest, QuickSaveWritesTheWholeGame) {
    StartHere(1, 10, 20);
    gGame.saveSlot = 4;
    Flag(1234) = 77;
    Play("press Ctrl+F\npress Enter\n");
    EXPECT_TRUE(Traced("\"     - Game Saved! -\""));
    std::string file;
    ASSERT_EQ(ReadWholeFile(SaveFileName(4), file, 1 << 20), ReadStatus::Ok);
    ASSERT_EQ(file.size(), static_cast<size_t>(kSaveFileSize));
    // The file begins with the raw bytes of GameState. They are compared with gGame after the run,
    // so nothing in it may change between the save and the end of the script.
    EXPECT_EQ(std::memcmp(file.data(), &gGame, sizeof(GameState)), 0);
}

TEST_F(GameLoopTest, CtrlFOnAPlaceTextSaysToReadOnThenSavesFromTheMap) {
    Event t = NewEvent(EventType::Text);
    // activeText 0 picks text 0 of the level, whose first line is filled in below. The character
    // walks east onto the cell, so it comes from the west.
    t.activeText = 0;
    t.text.cameFrom = CameFrom::West;
    Put(11, 20, t);
    Text(0, 0, "The mine mouth.");
    StartHere(1, 10, 20);
    gGame.saveSlot = 4;
    Flag(1234) = 77;
    auto savedHere = [] {
        // The size is tested before memcmp, so a missing or short file gives false without being
        // compared.
        std::string file;
        return ReadWholeFile(SaveFileName(4), file, 1 << 20) == ReadStatus::Ok && file.size() == static_cast<size_t>(kSaveFileSize) &&
               std::memcmp(file.data(), &gGame, sizeof(GameState)) == 0;
    };
    Play("down Right\nup Right\nwait 5\npress Ctrl+F\nwait 5\n");
    EXPECT_TRUE(Traced("\"The mine mouth.\""));
    // The text says it waits for Enter, and the note goes under that.
    EXPECT_TRUE(Traced("text 465 144 \"Press <Enter> to continue\""));
    EXPECT_TRUE(Traced("text 465 156 \"Press Enter first: the\""));
    EXPECT_TRUE(Traced("\"game saves from the map.\""));
    EXPECT_FALSE(savedHere());
    // Enter leaves the text; the same keys on the map then save.
    Play("press Enter\nwait 5\npress Ctrl+F\npress Enter\n");
    EXPECT_TRUE(Traced("\"     - Game Saved! -\""));
    EXPECT_TRUE(savedHere());
}

TEST_F(GameLoopTest, AfterARestoreTheFirstRedrawShowsTheStatusIcons) {
    StartHere(1, 10, 20);
    // The first icon's place in the bottom row, as a picture checksum.
    auto firstIcon = [&] {
        // Folds the 20 by 20 pixels into one number in which their order counts; the unsigned sum
        // may wrap without harm.
        uint64_t sum = 0;
        for (int y = 445; y < 465; ++y)
            for (int x = 305; x < 325; ++x) sum = sum * 31 + host->Visible().pixels[static_cast<size_t>(y) * 640 + x];
        return sum;
    };
    Play("wait 5\n");
    const uint64_t none = firstIcon();
    Pc().heroism = 1;
    ASSERT_TRUE(SaveGame(false, 4));
    // Cleared after the save, so the heroism checked below can come only from LoadGame.
    Pc().heroism = 0;
    ASSERT_TRUE(LoadGame(4));
    ASSERT_EQ(Pc().heroism, 1);
    Play("wait 5\n");  // no turn has passed
    EXPECT_NE(firstIcon(), none) << "the heroism icon";
}

TEST_F(GameLoopTest, TheWaterWalkerAndTheStepEvents) {
    // A held key walks a cell a pass; the arrival text shows on the way.
    Event t = NewEvent(EventType::Text);
    t.activeText = 0;
    t.text.cameFrom = CameFrom::West;
    Put(12, 20, t);
    Text(0, 0, "A signpost.");
    StartHere(1, 10, 20);
    Play("down Right\nwait 150\nup Right\npress Enter\n");
    // The walk goes from 10 over 11 to 12 and ends on the text's cell, although the key is held
    // through the wait.
    EXPECT_EQ(Pc().x, 12);
    EXPECT_EQ(Pc().facing, 1);
    EXPECT_TRUE(Traced("\"A signpost.\""));
}

}  // namespace
}  // namespace playtest

// The Game Options menu of the game screen and the Game Speed page.
#include "frontend/options.h"

#include "front_fixture.h"
#include "frontend/front_pages.h"
#include "frontend/main_menu.h"
#include "rules/combat.h"
#include "rules/creation.h"

namespace {

using fronttest::FrontTest;

// GameOptions runs here over a loaded start level with its occupancy built and a fresh character.
// A failed ASSERT in SetUp makes the test body be skipped, so no test runs without a level.
class OptionsTest : public FrontTest {
protected:
    // Holds what GameOptions returned: true once quitting is confirmed, false when the menu is
    // just closed.
    bool result = false;
    void SetUp() override {
        FrontTest::SetUp();
        InstallFrontEndHooks();
        ResetNewCharacter();
        ASSERT_TRUE(LoadLevel(fronttest::kStartLevel, true));
        BuildOccupancy();
    }
    // Returns whether the menu closed before the script ran out. If it didn't, the assignment is
    // never reached and result keeps its earlier value, so check this return first.
    bool Options(const std::string& script) { return Run(script, [&] { result = GameOptions(); }); }
};

TEST_F(OptionsTest, ChoicesSetAtOnceAndDoneLeaves) {
    // The first H opens the hardness list and the second picks from it; E then overrides that
    // choice, and D closes only the list. The last D leaves the menu itself.
    ASSERT_TRUE(Options("press H\npress H\npress E\npress D\n"   // Hellish, then Easy
                        "press C\npress F\npress Escape\n"       // combat speed Fast
                        "press D\n"));
    EXPECT_FALSE(result);
    EXPECT_EQ(gGame.pc.hardness, 0);
    EXPECT_EQ(gGame.pc.combatSpeed, 4);
    EXPECT_TRUE(Traced("\"Game Options:\""));
    EXPECT_TRUE(Traced("\"Challenging\""));
    EXPECT_TRUE(Traced("\"Very Slow\""));
    EXPECT_TRUE(Traced("\"Hardness:\""));
    EXPECT_TRUE(Traced("\"Combat Speed:\""));
}

// A letter's meaning depends on the open list: F sets hardness 1 in one and combat speed 4 in the
// other. D closes the list, and the Escape added in the loop closes the menu.
TEST_F(OptionsTest, ChoiceKeysTable) {
    struct Case {
        const char* keys;
        int hardness, combatSpeed;
    } cases[] = {
        {"press H\npress F\npress D\n", 1, 2},  {"press H\npress N\npress D\n", 2, 2},
        {"press H\npress C\npress D\n", 3, 2},  {"press C\npress V\npress D\n", 2, 0},
        {"press C\npress S\npress D\n", 2, 1},  {"press C\npress Q\npress D\n", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Both settings go back to 2 each round, so the one a case doesn't touch must still read 2
        // afterwards.
        gGame.pc.hardness = gGame.pc.combatSpeed = 2;
        ASSERT_TRUE(Options(std::string(c.keys) + "press Escape\n"));
        EXPECT_EQ(gGame.pc.hardness, c.hardness);
        EXPECT_EQ(gGame.pc.combatSpeed, c.combatSpeed);
    }
}

TEST_F(OptionsTest, AudioMusicAndFootsteps) {
    gLevel.midiTrack = 1;
    // Inside the audio page S sets music to 0, P sets it to 1 and W flips the footsteps. The first
    // D leaves that page, the second the menu.
    ASSERT_TRUE(Options("press A\npress S\npress P\npress P\npress W\npress D\npress D\n"));
    EXPECT_EQ(gGame.pc.music, 1);
    EXPECT_EQ(gGame.pc.walkSound, 0);
    // Stop stops nothing that plays; each Play starts the tune from the top.
    EXPECT_EQ(Count("tune Music/Ostrel-tune1"), 2);
    EXPECT_EQ(Count("tune stop"), 1);
    // This run goes on from the state the first one left, so W turns walkSound from 0 back to 1.
    ASSERT_TRUE(Options("press A\npress S\npress W\npress D\npress D\n"));
    EXPECT_EQ(gGame.pc.music, 0);
    EXPECT_EQ(gGame.pc.walkSound, 1);
}

TEST_F(OptionsTest, QuitAsksFirst) {
    // After N the menu is still open and needs D to close. Y closes it with no further key.
    ASSERT_TRUE(Options("press Q\npress N\npress D\n"));
    EXPECT_FALSE(result);
    ASSERT_TRUE(Options("press Q\npress Y\n"));
    EXPECT_TRUE(result);
    EXPECT_TRUE(Traced("\"    Really Quit?\""));
    EXPECT_TRUE(Traced("text 260 245 \"Unsaved progress is lost.\""));
}

TEST_F(OptionsTest, SaveGameClosesTheMenuEitherWay) {
    // No D follows the Q, yet the menu must have returned: coming back from the save screen ends
    // it, saved or not.
    ASSERT_TRUE(Options("press S\npress Q\n"));  // leave the save screen without saving
    EXPECT_FALSE(result);
    EXPECT_TRUE(Traced("Save Character"));
    EXPECT_FALSE(std::filesystem::exists(SaveFileName(0)));
}

// Both are plain functions of the setting. The bonus is 4 - 2i and the pause 1500 - 300i, so
// setting 3 gives -2 and 600. Beyond the table, 9 gives a neutral bonus of 0 and -3 the pause of
// setting 0.
TEST(GameSpeedRules, HardnessAndCombatSpeedEffects) {
    const int bonus[5] = {4, 2, 0, -2, -4};
    const uint32_t pause[5] = {1500, 1200, 900, 600, 300};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(HardnessCombatBonus(i), bonus[i]);
        EXPECT_EQ(CombatMessagePause(i), pause[i]);
    }
    EXPECT_EQ(HardnessCombatBonus(9), 0);
    EXPECT_EQ(CombatMessagePause(-3), 1500u);
}

class GameSpeedTest : public FrontTest {
protected:
    // ASSERT needs a void function, and its failure leaves only this helper; the calling test
    // carries on.
    void Screen(const std::string& script) { ASSERT_TRUE(Run(script, [] { GameSpeedScreen(); })); }
};

TEST_F(GameSpeedTest, DoneWritesTheTypedValueClamped) {
    struct Case {
        const char* typed;
        int16_t value;
    } cases[] = {{"75", 75}, {"0", 0}, {"150", 100}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        gameSpeed = 50;
        // The click enters the number field, Enter accepts the text and D closes the page. Typing
        // replaces the old 50, so an empty entry counts as 0 and 150 is held to 100.
        Screen(std::string("click 285 225\ntype ") + c.typed + "\npress Enter\npress D\n");
        EXPECT_EQ(gameSpeed, c.value);
        // The file is two bytes, low byte first: 75 is stored as 4b 00.
        const uint16_t v = static_cast<uint16_t>(c.value);
        EXPECT_EQ(FileBytes(kGameSpeedFile), (std::string{static_cast<char>(v & 255), static_cast<char>(v >> 8)}));
    }
}

TEST_F(GameSpeedTest, CancelPutsTheOldValueBackAndLeavesTheFile) {
    gameSpeed = 30;
    // Puts a known 30 on disk (1e 00), so a cancelled page that wrote anyway would show up in the
    // bytes.
    ASSERT_TRUE(SaveGameSpeed());
    Screen("click 285 225\ntype 90\npress Enter\npress Escape\n");
    EXPECT_EQ(gameSpeed, 30);
    EXPECT_EQ(FileBytes(kGameSpeedFile), std::string("\x1e\x00", 2));
    Screen("click 285 225\ntype 90\npress Enter\npress C\n");
    EXPECT_EQ(gameSpeed, 30);
    // Escape in the field keeps the speed as it was.
    Screen("click 285 225\ntype 90\npress Escape\npress D\n");
    EXPECT_EQ(gameSpeed, 30);
}

// Bytes are read as a signed 16-bit number, low byte first: ff ff is -1 and becomes 0, 00 01 is
// 256 and becomes 100. An out-of-range value is clamped in memory only and its file stays as it
// was; a file of the wrong length is rewritten with the default 50.
TEST_F(GameSpeedTest, LoadingTable) {
    struct Case {
        std::string bytes;
        bool exists;
        int16_t value;
        std::string after;
    } cases[] = {
        {std::string("\x07\x00", 2), true, 7, std::string("\x07\x00", 2)},
        {std::string("\x64\x00", 2), true, 100, std::string("\x64\x00", 2)},
        {std::string("\xff\xff", 2), true, 0, std::string("\xff\xff", 2)},    // held within 0..100
        {std::string("\x00\x01", 2), true, 100, std::string("\x00\x01", 2)},
        {"", false, 50, std::string("\x32\x00", 2)},                            // missing: default written
        {"\x07", true, 50, std::string("\x32\x00", 2)},                         // damaged: replaced
        {std::string("\x07\x00\x00", 3), true, 50, std::string("\x32\x00", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        std::filesystem::remove(kGameSpeedFile);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the load.
        if (c.exists) std::ofstream(kGameSpeedFile, std::ios::binary) << c.bytes;
        ASSERT_TRUE(Run("", [] { LoadGameSpeed(); }));
        EXPECT_EQ(gameSpeed, c.value);
        EXPECT_EQ(FileBytes(kGameSpeedFile), c.after);
    }
}

TEST_F(GameSpeedTest, NoDataFolderShowsTheMissingDirectoriesPage) {
    // With the folder gone the default can't be stored. The speed still becomes 50, the page waits
    // for a key, and loading must not create the folder.
    std::filesystem::remove_all("GameData");
    ASSERT_TRUE(Run("press Enter\n", [] { LoadGameSpeed(); }));
    EXPECT_EQ(gameSpeed, 50);
    EXPECT_TRUE(Traced("\"Game directories missing!\""));
    EXPECT_FALSE(std::filesystem::exists("GameData"));
}

}  // namespace

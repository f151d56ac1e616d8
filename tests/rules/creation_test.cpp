// Character creation through its four pages, driven by the replay host.
#include "rules/creation.h"

#include "../frontend/front_fixture.h"
#include "frontend/creation_pages.h"
#include "frontend/main_menu.h"

namespace {

using fronttest::FrontTest;

// The fixture runs scripted keys through FrontTest's Run. `created` keeps the last answer of
// NewCharacter and is assigned only when that call returns, so Create asks for both: the run must
// succeed and the creation must report a character. Tests that expect a refusal call Run
// themselves and look at `created` afterwards.
class CreationTest : public FrontTest {
protected:
    bool created = false;
    bool Create(const std::string& script) {
        return Run(script, [&] { created = NewCharacter(); }) && created;
    }
    // One script line for each character, so "12" becomes "press 1" and then "press 2".
    // Single-character keys only; Escape or Enter must be written out.
    static std::string Presses(const std::string& keys) {
        std::string s;
        for (char c : keys) s += std::string("press ") + c + "\n";
        return s;
    }
};

// Sex 1, alignment 3, and the given stat keys, then KEEP and a name.
std::string Pages(const std::string& statKeys, const std::string& name = "Aria") {
    // The pages number their choices from 1 while the character stores them from 0: key 1 gives
    // sex 0 and key 3 gives alignment 2.
    std::string s = "press 1\npress 3\n";
    // These keys must spend all twelve points, or the K below is refused and the script goes wrong
    // from there on.
    for (char c : statKeys) s += std::string("press ") + c + "\n";
    s += "press K\ntype " + name + "\npress Enter\n";
    return s;
}

TEST_F(CreationTest, TwelvePointsCapAtTenAndFinishingValues) {
    // The sixth point for Strength does nothing; the seven others go elsewhere.
    ASSERT_TRUE(Create(Pages("111111" "22222" "66")));
    const Character& pc = gGame.pc;
    // The six stats that take points start at 5. Thirteen keys are pressed: five of the six 1s
    // bring Strength to 10, five 2s bring Stamina to 10 and two 6s bring Intellect to 7, which is
    // 5 + 5 + 2 = 12 points spent. Agility stays at 5.
    EXPECT_EQ(pc.stats[Stat::Strength], 10);
    EXPECT_EQ(pc.stats[Stat::Stamina], 10);
    EXPECT_EQ(pc.stats[Stat::Intellect], 7);
    EXPECT_EQ(pc.stats[Stat::Agility], 5);
    EXPECT_EQ(pc.stats[Stat::Combat], 9);
    EXPECT_EQ(pc.skillPoints, 0);
    EXPECT_EQ(pc.hp, 12);
    EXPECT_EQ(pc.maxHp, 12);
    EXPECT_EQ(pc.energy, 2000);
    EXPECT_EQ(pc.maxEnergy, 2000);
    EXPECT_EQ(pc.mana, 9);
    EXPECT_EQ(pc.maxMana, 9);
    EXPECT_EQ(pc.damage, 2);  // Strength 10 / 4 (a third would give 3)
    EXPECT_EQ(pc.sex, 0);
    EXPECT_EQ(pc.alignment, 2);
    EXPECT_EQ(FixedString(pc.name), "Aria");
    // The first item lies at column 0, row 0.
    int entry = pc.backpackGrid[0][0];
    // The grid holds an index into the backpack, so a negative entry must stop the test before it
    // is used as a subscript below.
    ASSERT_GE(entry, 0);
    EXPECT_EQ(pc.backpack[entry].item, kFirstItem);
    // On the intro's start, with its level loaded and the game saved.
    EXPECT_EQ(pc.level, fronttest::kStartLevel);
    EXPECT_EQ(pc.x, fronttest::kStartX);
    EXPECT_EQ(pc.y, fronttest::kStartY);
    GameState onDisk;
    ASSERT_TRUE(ReadSave(0, onDisk));
    // Compares the whole character byte for byte, so a change made to it after the save was
    // written fails here. The debt and the slot lie outside `pc` and are checked on their own.
    EXPECT_EQ(std::memcmp(&onDisk.pc, &gGame.pc, sizeof pc), 0);
    EXPECT_EQ(onDisk.debt, 100000);
    EXPECT_EQ(onDisk.saveSlot, 0);
    LoadSaveList();
    EXPECT_EQ(gSaveIndex.used[0], 1);
    EXPECT_EQ(FixedString(gSaveIndex.slotName[0]), "Aria");
}

// A key that does nothing says why, and the keys of the page are shown;
// the name page asks for a name and answers an empty one.
TEST_F(CreationTest, RefusedKeysSayWhy) {
    // K is refused with twelve points left, the sixth 1 by the cap, and R with seven left. That R
    // must not reset anything: the five Strength points stay and the next seven keys finish the
    // twelve. The 3 then finds no points, K keeps the stats, Enter meets an empty name, and Ctrl+Q
    // must add no letter to it.
    ASSERT_TRUE(Run("press 1\npress 3\npress K\n" + Presses("111111") + "press R\n" + Presses("2222266") +
                        "press 3\npress K\npress Enter\npress Ctrl+Q\ntype Aria\npress Enter\n",
                    [&] { created = NewCharacter(); }));
    EXPECT_TRUE(created);
    EXPECT_EQ(gGame.pc.stats[Stat::Strength], 10);
    EXPECT_EQ(FixedString(gGame.pc.name), "Aria");
    for (const char* t : {"\"Spend every point first, then K or R.\"", "\"Strength cannot go above 10.\"",
                          "\"No points left: press K or R.\"", "\"Press 1 to 6 to add a point.\"",
                          "\"K keeps them, R starts again.\"", "\"Type a name and press Enter.\"",
                          "\"Your character needs a name.\""})
        EXPECT_TRUE(Traced(t)) << t;
}

TEST_F(CreationTest, StartValuesOfEveryNewCharacter) {
    // A filler that matches none of the values expected below, so a field the reset forgets shows
    // up instead of passing by luck as zero.
    std::memset(&gGame, 0x5A, sizeof gGame);  // whatever the last game left
    ResetNewCharacter();
    const Character& pc = gGame.pc;
    EXPECT_EQ(pc.name[0], 0);
    // -1 stands for not chosen yet, because 0 is already the first sex.
    EXPECT_EQ(pc.sex, -1);
    EXPECT_EQ(pc.gold, 15);
    EXPECT_EQ(pc.food, 2);
    EXPECT_EQ(pc.prayers, 5);
    EXPECT_EQ(pc.heatProtection, 1);
    EXPECT_EQ(pc.hardness, 2);
    EXPECT_EQ(pc.combatSpeed, 2);
    EXPECT_EQ(pc.music, 1);
    EXPECT_EQ(pc.walkSound, 1);
    EXPECT_EQ(pc.reserved64, 2);
    EXPECT_EQ(pc.beacon[0], -1);
    EXPECT_EQ(pc.equipment[0], -1);
    // From here on the checks take elements far into their arrays, where a fill that stops short
    // would leave the filler. Runes 19 and 20 sit on either side of the border between those set
    // at the start and those not.
    EXPECT_EQ(pc.keys[24], -1);
    EXPECT_EQ(pc.pendingItems[19].level, -1);
    EXPECT_EQ(pc.backpack[252].item, -1);
    EXPECT_EQ(pc.vaultPage2[8][8], -1);
    EXPECT_EQ(gGame.flags[4999], 0);
    EXPECT_EQ(gGame.runes[19], 1);
    EXPECT_EQ(gGame.runes[20], 0);
    EXPECT_EQ(gGame.automap[64][49][49], 0);
    EXPECT_EQ(gGame.savedOccupancy[49][49].kind, -1);
    EXPECT_EQ(gGame.debt, 100000);
    EXPECT_EQ(gGame.saveSlot, 0);
}

TEST_F(CreationTest, RedoGivesBackTwelvePoints) {
    // Eleven points and then a twelfth on 3, since R works only once all are spent. After it the
    // stats are back at 5, and three points each on keys 3 to 6 make 5 + 3 = 8, with Strength and
    // Stamina left at 5.
    ASSERT_TRUE(Create("press 2\npress 5\n" + Presses("11111222223") + "press 3\npress R\n" + Presses("333444555666") +
                       "press K\ntype Bo\npress Enter\n"));
    const Character& pc = gGame.pc;
    EXPECT_EQ(pc.sex, 1);
    EXPECT_EQ(pc.alignment, 4);
    EXPECT_EQ(pc.stats[Stat::Strength], 5);
    EXPECT_EQ(pc.stats[Stat::Stamina], 5);
    for (int s : {Stat::Agility, Stat::Dexterity, Stat::Perception, Stat::Intellect}) EXPECT_EQ(pc.stats[s], 8);
    EXPECT_EQ(pc.stats[Stat::Combat], 9);
}

TEST_F(CreationTest, KeepIsOnlyOfferedWhenEveryPointIsSpent) {
    // K with points left does nothing; the page waits for the rest.
    ASSERT_TRUE(Create("press 1\npress 1\n" "press 1\npress 1\npress K\n" + Presses("1122223333") + "press K\ntype Cy\npress Enter\n"));
    EXPECT_EQ(gGame.pc.stats[Stat::Strength], 9);
    EXPECT_EQ(gGame.pc.stats[Stat::Agility], 9);
    EXPECT_EQ(gGame.pc.armour, 2);  // Agility 9 / 4 (a third would give 3)
    EXPECT_EQ(gGame.pc.skillPoints, 0);
}

TEST_F(CreationTest, NameRules) {
    struct Case {
        const char* typed;
        const char* name;
    } cases[] = {
        {"type Abcdefghijklmnop\npress Enter\n", "Abcdefghijkl"},         // twelve at most
        {"press Enter\ntype Zed\npress Enter\n", "Zed"},                 // empty Enter is ignored
        {"type    \npress Enter\ntype Una\npress Enter\n", "Una"},     // blanks only: asked again
        {"type Ann Lee\npress Enter\n", "Ann Lee"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case creates and saves a character, so the folder is emptied first and no case
        // finds the slots of the one before.
        std::filesystem::remove_all("SaveGames");
        std::filesystem::create_directories("SaveGames");
        ASSERT_TRUE(Create("press 1\npress 1\n" + Presses("111112222233") + "press K\n" + c.typed));
        // In the blanks case this also shows that the refused blanks do not end up in front of
        // "Una".
        EXPECT_EQ(FixedString(gGame.pc.name), c.name);
    }
}

TEST_F(CreationTest, EscapeOnAnyPageCancelsWithoutASave) {
    const char* scripts[] = {
        "press Escape\n",
        "press 1\npress Escape\n",
        "press 1\npress 2\npress 1\npress Escape\n",
        "press 1\npress 2\n" "press 1\npress 1\npress 1\npress 1\npress 1\npress 2\npress 2\npress 2\npress 2\n"
        "press 2\npress 3\npress 3\npress K\ntype Half\npress Escape\n",
    };
    for (const char* s : scripts) {
        SCOPED_TRACE(s);
        // Run must succeed although no character comes of it: Escape has to make NewCharacter
        // return, not leave it waiting for keys. The last script spends its twelve points as 5 + 5
        // + 2 and so gets as far as the name page.
        ASSERT_TRUE(Run(s, [&] { created = NewCharacter(); }));
        EXPECT_FALSE(created);
        EXPECT_EQ(gGame.pc.name[0], 0);  // the field went back to its empty start
        EXPECT_FALSE(std::filesystem::exists(SaveFileName(0)));
        LoadSaveList();
        EXPECT_EQ(UsedSaveSlots(), 0);
    }
}

TEST_F(CreationTest, AllSlotsUsedRefusesBeforeThePages) {
    FillAllSlots();
    // The only key is the Enter that closes the message; no page gets any input.
    ASSERT_TRUE(Run("press Enter\n", [&] { created = NewCharacter(); }));
    EXPECT_FALSE(created);
    EXPECT_TRUE(Traced("\"  No Free Save Game Slots!\""));
    EXPECT_FALSE(Traced("CHARACTER CREATION"));
    EXPECT_TRUE(Traced("Restore Character"));  // the menu stands behind the message
    LoadSaveList();
    EXPECT_EQ(FixedString(gSaveIndex.slotName[0]), "Taken 0");
}

TEST_F(CreationTest, ReusesTheLowestFreeSlot) {
    FillAllSlots();
    FreeSlot(4);
    FreeSlot(7);
    // The freed slots are written out before creation, and the list is loaded again after it, so
    // slot 7 is seen to be still free in the stored list.
    ASSERT_TRUE(SaveSaveList());
    ASSERT_TRUE(Create(Pages("111122223333", "Fifth")));
    EXPECT_EQ(gGame.saveSlot, 4);
    LoadSaveList();
    EXPECT_EQ(FixedString(gSaveIndex.slotName[4]), "Fifth");
    EXPECT_EQ(gSaveIndex.used[7], 0);
    GameState onDisk;
    ASSERT_TRUE(ReadSave(4, onDisk));
    EXPECT_EQ(FixedString(onDisk.pc.name), "Fifth");
}

TEST_F(CreationTest, MissingStartLevelTakesNoSlot) {
    // No level 44 is there to load, so creation fails after the name was accepted. The extra Enter
    // closes the message, and neither a save file nor a used slot may remain.
    gIntro.startMap = 44;
    InstallFrontEndHooks();
    ASSERT_TRUE(Run(Pages("111122223333") + "press Enter\n", [&] { created = NewCharacter(); }));
    EXPECT_FALSE(created);
    EXPECT_TRUE(Traced("Level does not exist!"));
    EXPECT_FALSE(std::filesystem::exists(SaveFileName(0)));
    LoadSaveList();
    EXPECT_EQ(UsedSaveSlots(), 0);
}

TEST_F(CreationTest, PagesShowTheirTexts) {
    ASSERT_TRUE(Create(Pages("111122223333")));
    // The trace puts each drawn text in quotes, so an entry with quotes must match a whole text
    // and one without may be part of a longer line. The texts for 12 and for 1 point show that the
    // count is redrawn as points are spent.
    for (const char* t : {"PAGE 1 of 4", "PAGE 2 of 4", "PAGE 3 of 4", "PAGE 4 of 4", "\"Select your Sex:\"",
                          "\"5) Evil\"", "\"You have 12 skill points left\"", "\"You have 1 skill points left\"",
                          "\"KEEP or REDO statistics?\"", "\"6) Intellect\"", "Press ESCAPE to cancel"})
        EXPECT_TRUE(Traced(t)) << t;
}

}  // namespace

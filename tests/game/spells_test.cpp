/*
 * Casts spells from wands, through UseWand or the W key in GameLoop, and from backpack items
 * through UseMagicItem, with scripts that steer the cursor and close the messages. The checks
 * centre on what a cast costs: a cancelled or refused one leaves mana, charges and item alone,
 * while one that goes off is paid for even if it harms nobody. Monsters are placed first and
 * BuildOccupancy is called after them, before the cast. A monster's current hit points are in its
 * status flag, so damage is read from Flag().
 */
#include "game/spells.h"

#include <fstream>

#include "data/settings.h"
#include "game/game_loop.h"
#include "play_fixture.h"
#include "rules/magic.h"

namespace playtest {
namespace {

// Item numbers, used as indexes into gItems. With the stats set here, a cast of kFrost costs 5
// mana and one of kDeathspell 20; kBread is made a wand in SetUp although it has no spell, for the
// refusal case.
constexpr int kFrost = 54, kFireball = 55, kDeathspell = 46, kBread = 51;

class SpellsTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        for (int item : {42, 43, 44, 47, 132}) Scroll(item);
        for (int item : {46, 51, 54, 55, 57}) gItems[item].type = ItemType::Wand;
        StartHere(1, 20, 20);  // the view's corner is (14, 14)
        // These lines edit the character StartHere has just made, so they must follow it. A test
        // that calls StartHere again gets a new character and has to set mana and Intellect again.
        Pc().combatSpeed = 4;
        for (int16_t& s : Pc().stats) s = 12;
        Pc().maxHp = Pc().hp = 40;
        Pc().maxMana = Pc().mana = 30;
        for (int16_t& e : Pc().equipment) e = -1;
        // An item of -1 marks an empty entry, which is what Entry looks for; after this the first
        // call to it returns 0.
        for (ItemInstance& it : Pc().backpack) it = {-1, 0, 0};
    }
    static void Scroll(int item, int req = 0) {
        gItems[item].type = ItemType::Scroll;
        // req is the Intellect the scroll asks for: 0 suits anyone, while 13 is refused to the
        // character with 12.
        gItems[item].req = static_cast<int16_t>(req);
    }
    // A backpack entry holding item (not in the grid, as while held).
    static int Entry(int item, int charges = 0) {
        for (int e = 0; e < kBackpackEntries; ++e)
            if (Pc().backpack[e].item == -1) {
                Pc().backpack[e] = {static_cast<int16_t>(item), 0, static_cast<int16_t>(charges)};
                return e;
            }
        // Reached when the backpack is full.
        return -1;
    }
    static ItemInstance& Wield(int item, int charges) {
        const int e = Entry(item, charges);
        Pc().equipment[EquipSlot::Wand] = static_cast<int16_t>(e);
        // The reference leads into gGame's own backpack, so a test can read the charges left after
        // the cast. The backpack must have a free entry when this is called.
        return Pc().backpack[e];
    }
    // A monster type that only stands there.
    static void Dummy(int n, int type = 0) {
        MonsterDef& d = gMonsters[n];
        SetFixedString(d.name, "Dummy");
        d.pic = 2;
        d.type = static_cast<int16_t>(type);
        // This is the type's figure; the monster on the map has its own, given to PutMonster and
        // kept in the status flag.
        d.hitPoints = 30;
        d.combat = 5;
        d.attackType = AttackType::None;
        d.awareness = 0;
    }
    // Use the entry as the inventory would; the result and whether it closes.
    int UseFromPack(int entry, bool& close, const std::string& script) {
        // UseMagicItem gives 1 when the item is used up and 0 when it is kept, so a -1 left here
        // shows that the call never returned.
        int used = -1;
        close = false;
        Run(script, [&] { used = UseMagicItem(entry, close); });
        return used;
    }
};

TEST_F(SpellsTest, AWandThroughTheGameLoopNextTargetThenCast) {
    Dummy(3);
    PutMonster(22, 18, 3, 2, 300, 30);
    PutMonster(24, 21, 3, 2, 301, 30);
    BuildOccupancy();
    ItemInstance& wand = Wield(kFrost, 5);
    // The long wait lets the pause after the cast run out, and quit then ends the loop, which
    // would otherwise play on.
    Run("press W\npress N\npress A\nwait 3000\nquit\n", [] { GameLoop(); });
    EXPECT_TRUE(Traced("text 465 120 \"Casting Cold Ray:\""));
    EXPECT_TRUE(Traced("text 465 165 \"(N)ext target\""));
    EXPECT_TRUE(Traced("sound sound/Cold.WAV"));
    EXPECT_EQ(Flag(300), 30) << "the first target, left behind by N";
    EXPECT_EQ(Flag(301), 30 - 12) << "Intellect 12 on the second";
    EXPECT_TRUE(Traced("text 465 120 \"You hit the Dummy\""));
    EXPECT_TRUE(Traced("text 465 135 \"for 12 points of damage!\""));
    EXPECT_FALSE(Traced("strikes nothing"));
    EXPECT_EQ(wand.charges, 4);
    // One cast costs one charge, 5 to 4, and 5 mana, 30 to 25.
    EXPECT_EQ(Pc().mana, 25);
}

TEST_F(SpellsTest, NTurnsAroundTheTargetsAndCancelSpendsNothing) {
    Dummy(3);
    PutMonster(22, 18, 3, 2, 300, 30);
    PutMonster(24, 21, 3, 2, 301, 30);
    BuildOccupancy();
    ItemInstance& wand = Wield(57, 5);
    // N twice is back on the first.
    Run("press N\npress N\npress A\nwait 3000\n", [] { UseWand(); });
    // The cursor goes from the first target to the second and back, so the 10 points fall on the
    // first: 30 - 10 = 20.
    EXPECT_EQ(Flag(300), 20);
    EXPECT_EQ(Flag(301), 30);
    EXPECT_EQ(wand.charges, 4);
    EXPECT_EQ(Pc().mana, 28);
    Run("press N\npress C\n", [] { UseWand(); });
    EXPECT_EQ(wand.charges, 4);
    // Still the 28 left by the first cast, which cost 2.
    EXPECT_EQ(Pc().mana, 28);
}

TEST_F(SpellsTest, AWandThatCannotCastSpendsNothingAndSaysWhy) {
    // The mana figures sit one below the price, 4 against 5 and 19 against 20, so a check that is
    // off by one would let the cast through. The case without charges has mana to spare, which
    // leaves the charges as the reason.
    const struct {
        int item, charges, mana;
        const char* message;
    } cases[] = {
        {kFrost, 0, 30, "\"    No charges left!\""},
        {kFrost, 3, 4, "\"Not enough mana points!\""},
        {kDeathspell, 3, 19, "\"Not enough mana points!\""},
        {kBread, 3, 30, "\"This wand holds no spell\""},  // a wand with no spell of the table
    };
    for (const auto& c : cases) {
        // Emptied for each case so that Wield starts from entry 0 again.
        for (ItemInstance& it : Pc().backpack) it = {-1, 0, 0};
        ItemInstance& wand = Wield(c.item, c.charges);
        Pc().mana = static_cast<int16_t>(c.mana);
        Run("press Enter\n", [] { UseWand(); });
        EXPECT_TRUE(Traced(c.message)) << c.item;
        EXPECT_FALSE(Traced("\"Casting ")) << "no cursor for " << c.item;
        EXPECT_EQ(wand.charges, c.charges);
        EXPECT_EQ(Pc().mana, c.mana);
    }
}

TEST_F(SpellsTest, WithNoTargetTheCursorStartsOnTheCharacterButWillNotCastThere) {
    ItemInstance& wand = Wield(kDeathspell, 2);
    for (const char* cancel : {"Escape", "C"}) {
        SCOPED_TRACE(cancel);
        // A refused cast leaves the cursor up, so a cancel key is still needed to end UseWand.
        Run(std::string("press A\nwait 5\npress ") + cancel + "\n", [] { UseWand(); });
        EXPECT_TRUE(Traced("\"Not at yourself!\""));
        EXPECT_EQ(Pc().hp, 40);
        EXPECT_EQ(Pc().mana, 30);
        EXPECT_EQ(wand.charges, 2);
    }
    // One cell east of the character the spell goes off, at nothing: the
    // panel says so through the pause, with no box to close.
    EXPECT_TRUE(Run("press Right\npress A\nwait 3000\n", [] { UseWand(); }));
    EXPECT_TRUE(Traced("text 465 120 \"The spell strikes nothing.\""));
    EXPECT_FALSE(Traced("\"Not at yourself!\""));
    EXPECT_EQ(Pc().hp, 40);
    // Striking nothing costs the full price: 20 mana, 30 to 10, and one of the two charges.
    EXPECT_EQ(Pc().mana, 10);
    EXPECT_EQ(wand.charges, 1);
}

TEST_F(SpellsTest, DeathspellOnADemonSpendsTheChargeAndTheMana) {
    // Type 14 makes the dummy a demon, which the spell does not hurt: its flag stays at 30 while
    // the charge and 20 mana are gone.
    Dummy(3, 14);
    PutMonster(22, 20, 3, 2, 300, 30);
    BuildOccupancy();
    ItemInstance& wand = Wield(kDeathspell, 2);
    Run("press A\nwait 3000\n", [] { UseWand(); });
    EXPECT_EQ(Flag(300), 30);
    EXPECT_EQ(wand.charges, 1);
    EXPECT_EQ(Pc().mana, 10);
}

TEST_F(SpellsTest, AFireballOnAMonsterBesideTheCharacterBurnsBoth) {
    Dummy(3);
    gMonsters[3].resistFire = 2;
    // One cell east of the character, so a blast centred on the monster reaches both.
    PutMonster(21, 20, 3, 2, 300, 30);
    BuildOccupancy();
    Pc().resist[Resist::Fire] = 4;
    Pc().heroism = 1;
    const int32_t xp = Pc().experience;
    Wield(kFireball, 2);
    Run("press A\nwait 3000\n", [] { UseWand(); });
    // The base is 12, the character's Intellect. The monster takes 12 + 2 - 2 = 12 and keeps 18;
    // the character takes 12 - 4 = 8 and keeps 32.
    EXPECT_EQ(Flag(300), 30 - (12 + 2 - 2)) << "heroism adds 2 against the monster";
    EXPECT_EQ(Pc().hp, 40 - (12 - 4)) << "but nothing against oneself";
    EXPECT_EQ(Pc().experience, xp);
    EXPECT_EQ(CountTrace("sound sound/Fire.WAV"), 1) << "the sound plays once";
    EXPECT_TRUE(Traced("\"for 12 points of damage!\""));
    EXPECT_TRUE(Traced("\"The spell hits you\""));
    EXPECT_TRUE(Traced("\"for 8 points of damage!\""));
}

TEST_F(SpellsTest, AKillByWandPaysTheExperience) {
    Dummy(3);
    gMonsters[3].combat = 14;
    PutMonster(23, 20, 3, 2, 300, 5);
    Event& npc = *EventAt(23, 20);
    // These three fields say what the death writes: flag 301 is set to 1, apart from the status
    // flag 300.
    npc.npc.killFlag = 301;
    npc.npc.killOp = FlagOp::Set;
    npc.npc.killValue = 1;
    BuildOccupancy();
    Pc().stats[Stat::Combat] = 10;
    const int32_t xp = Pc().experience;
    Wield(57, 1);
    Run("press A\nwait 3000\n", [] { UseWand(); });
    // A dead monster's flag is set to -1, not to what the sum leaves: 5 - 10 would be -5.
    EXPECT_EQ(Flag(300), -1);
    EXPECT_EQ(Flag(301), 1);
    EXPECT_TRUE(Traced("\"Dummy slain!\""));
    EXPECT_EQ(Pc().experience, xp + MonsterXp(3));
    EXPECT_EQ(gOccupancy[23][20].kind, Occupant::Free);
}

TEST_F(SpellsTest, TheTeleportCursorRefusesBadCellsAndLandsOnAGoodOne) {
    // The cursor starts on view cell (5, 5), map (19, 19); the cells east of it are refused in turn.
    Access(19, 19, Access::Wall);
    Put(20, 19, EventType::Text);
    Dummy(3);
    PutMonster(21, 19, 3, 2, 300, 30);
    BuildOccupancy();
    // Set after BuildOccupancy so that the rebuild cannot replace it. It makes a cell refused for
    // its occupant alone, with no wall, event or monster there.
    gOccupancy[22][19] = {Occupant::Block, -1, -1};
    const int e = Entry(42);
    bool close = false;
    // Each A tries the cell under the cursor: (19, 19) is a wall, (20, 19) has a text, (21, 19) a
    // monster and (22, 19) the block. The fifth try, at (23, 19), succeeds.
    const std::string script = "press A\npress Right\npress A\npress Right\npress A\npress Right\npress A\n"
                               "press Right\npress A\nwait 3000\n";
    EXPECT_EQ(UseFromPack(e, close, script), 1);
    EXPECT_EQ(Pc().x, 23);
    EXPECT_EQ(Pc().y, 19);
    EXPECT_EQ(Pc().mana, 10);
    EXPECT_TRUE(close);
    EXPECT_EQ(Pc().backpack[e].item, -1) << "used up";
    EXPECT_TRUE(Traced("text 465 195 \"(A)ctivate Teleport\""));
    EXPECT_TRUE(Traced("sound sound/Elect.WAV"));
}

TEST_F(SpellsTest, ATeleportCancelledOrWithoutManaCostsNothing) {
    const int e = Entry(42);
    bool close = false;
    for (const char* cancel : {"C", "Escape"}) {
        SCOPED_TRACE(cancel);
        // The cursor is moved before the cancel, so a position taken over too early would show.
        EXPECT_EQ(UseFromPack(e, close, std::string("press Left\npress ") + cancel + "\n"), 0);
        EXPECT_FALSE(close) << "the inventory stays open";
        EXPECT_EQ(Pc().mana, 30);
        EXPECT_EQ(Pc().backpack[e].item, 42);
    }
    // One below the 20 that a teleport costs, so it is refused before any cursor appears and Enter
    // closes the message.
    Pc().mana = 19;
    EXPECT_EQ(UseFromPack(e, close, "press Enter\n"), 0);
    EXPECT_TRUE(Traced("\"Not enough mana points!\""));
    EXPECT_EQ(Pc().mana, 19);
    EXPECT_EQ(Pc().x, 20);
    EXPECT_EQ(Pc().backpack[e].item, 42);
}

TEST_F(SpellsTest, TheBeaconSetsThenReturnsAndIsUsedUpOnlyThen) {
    const int e = Entry(43);
    bool close = false;
    EXPECT_EQ(UseFromPack(e, close, "wait 3000\n"), 0);
    EXPECT_TRUE(close);
    // The beacon keeps level, x and y in this order, and -1 as the level means none is set.
    // Setting one costs 5 mana and keeps the scroll.
    EXPECT_EQ(Pc().beacon[0], 1);
    EXPECT_EQ(Pc().beacon[1], 20);
    EXPECT_EQ(Pc().beacon[2], 20);
    EXPECT_EQ(Pc().mana, 25);
    EXPECT_TRUE(Traced("text 465 120 \"A beacon glows here now.\""));
    // Moved by hand on the same level, so the return to (20, 20) can be told from staying put.
    Pc().x = 30, Pc().y = 31;
    EXPECT_EQ(UseFromPack(e, close, "wait 3000\n"), 1);
    EXPECT_TRUE(Traced("text 465 120 \"The beacon draws you back.\""));
    EXPECT_EQ(Pc().x, 20);
    EXPECT_EQ(Pc().y, 20);
    EXPECT_EQ(Pc().beacon[0], -1);
    EXPECT_EQ(Pc().mana, 20);

    // On an event: the message, nothing spent.
    const int f = Entry(43);
    Put(20, 20, EventType::Text);
    EXPECT_EQ(UseFromPack(f, close, "press Enter\n"), 0);
    EXPECT_TRUE(Traced("\"Mysterious energies prevent\""));
    EXPECT_EQ(Pc().mana, 20);
    EXPECT_EQ(Pc().beacon[0], -1);
    EXPECT_EQ(Pc().backpack[f].item, 43);
}

TEST_F(SpellsTest, ABeaconOnALevelTheWorldNoLongerHasIsLostNotFollowed) {
    const int e = Entry(43);
    Pc().beacon[0] = 9;  // no such level on disk
    Pc().beacon[1] = Pc().beacon[2] = 3;
    bool close = false;
    EXPECT_EQ(UseFromPack(e, close, "press Enter\n"), 0);
    // Following the coordinates without the level would have put the character at (3, 3) here.
    EXPECT_EQ(Pc().x, 20) << "not moved within this level";
    EXPECT_EQ(Pc().hp, 40);
    EXPECT_EQ(Pc().mana, 30);
    EXPECT_EQ(Pc().beacon[0], -1) << "the next use sets a new one";
}

TEST_F(SpellsTest, RecallHomeAndWhereItFindsNoWay) {
    FreshLevel();
    SaveAs(1);
    StartHere(2, 20, 20);
    // StartHere made a new character, so SetUp's values no longer hold.
    Pc().maxMana = Pc().mana = 30;
    Pc().stats[Stat::Intellect] = 12;
    int e = Entry(44);
    bool close = false;
    EXPECT_EQ(UseFromPack(e, close, "wait 10\n"), 1);
    EXPECT_TRUE(close);
    EXPECT_EQ(Pc().level, 1);
    EXPECT_EQ(Pc().x, 38);
    EXPECT_EQ(Pc().y, 15);
    EXPECT_EQ(Pc().mana, 25);
    EXPECT_TRUE(Traced("\"The scroll's magic carries\""));

    // Level 45 outside zone 2: spent, and nowhere to go.
    FreshLevel();
    StartHere(45, 20, 20);
    Pc().maxMana = Pc().mana = 30;
    Pc().stats[Stat::Intellect] = 12;
    e = Entry(44);
    // Having nowhere to go still uses up the scroll and 5 mana, unlike the missing level file
    // further down, which costs nothing.
    EXPECT_EQ(UseFromPack(e, close, "wait 10\n"), 1);
    EXPECT_EQ(Pc().level, 45);
    EXPECT_EQ(Pc().x, 20);
    EXPECT_EQ(Pc().mana, 25);
    EXPECT_TRUE(Traced("\"The scroll's magic fades:\""));

    // Home is a level this world lacks: nothing spent, the scroll kept.
    std::filesystem::remove(LevelFileName(1));
    e = Entry(44);
    // Zone 2 gives level 45 a way home, so the removed file of level 1 is the one thing left to
    // stop the recall.
    gLevel.zoneLayer[20][20] = 2;
    EXPECT_EQ(UseFromPack(e, close, "press Enter\n"), 0);
    EXPECT_EQ(Pc().level, 45);
    EXPECT_EQ(Pc().x, 20);
    EXPECT_EQ(Pc().mana, 25);
    EXPECT_EQ(Pc().backpack[e].item, 44);
}

TEST_F(SpellsTest, HeroismAndTheScrollsThatDoNothing) {
    int e = Entry(47);
    bool close = false;
    EXPECT_EQ(UseFromPack(e, close, "wait 10\n"), 1);
    EXPECT_EQ(Pc().heroism, 1);
    EXPECT_EQ(Pc().mana, 25);
    EXPECT_TRUE(close);
    EXPECT_TRUE(Traced("text 465 135 \"you feel heroic!\""));

    // Too little Intellect: nothing at all, not even a message.
    Scroll(47, 13);
    e = Entry(47);
    Pc().heroism = 0;
    EXPECT_EQ(UseFromPack(e, close, "wait 10\n"), 0);
    EXPECT_FALSE(close);
    EXPECT_EQ(Pc().heroism, 0);
    EXPECT_EQ(Pc().mana, 25);
    EXPECT_FALSE(Traced("\"text"));

    // A scroll with no spell of its own is kept.
    e = Entry(132);
    EXPECT_EQ(UseFromPack(e, close, "wait 10\n"), 0);
    EXPECT_EQ(Pc().backpack[e].item, 132);
}

TEST_F(SpellsTest, TheFluteOnTheGoddesssTextGivesLastingFavour) {
    std::filesystem::create_directories(root / "Music");
    // Gives the tune a file to be found under; its four bytes are the tag that opens a MIDI file.
    std::ofstream(root / "Music" / "Ostrel-tune17.MID") << "MThd";
    const int e = Entry(277);
    bool close = false;
    EXPECT_EQ(UseFromPack(e, close, "wait 10\n"), 0);
    EXPECT_TRUE(Traced("tune Music/Ostrel-tune17"));
    EXPECT_EQ(Pc().blessed, 0) << "no marked text here";
    EXPECT_TRUE(Traced("\"You play a tune on the flute.\""));

    // Put returns the event stored in the level, so the mark lands on the map and not on a copy.
    // The character stands on this very cell.
    Put(20, 20, EventType::Text).text.fluteEffect = 1;
    EXPECT_EQ(UseFromPack(e, close, "press Enter\n"), 0);
    EXPECT_FALSE(close) << "the inventory stays open";
    EXPECT_TRUE(Traced("\"The goddess hears your tune!\""));
    EXPECT_FALSE(Traced("\"You play a tune on the flute.\""));
    EXPECT_EQ(Pc().backpack[e].item, 277);
    // Both counts are -1, the value for an effect that lasts instead of running out after some
    // turns.
    EXPECT_EQ(Pc().blessTurns, -1);
    EXPECT_EQ(Pc().heroismTurns, -1);
}

TEST_F(SpellsTest, TheShrinkingDeviceAsksForTheSequenceOnce) {
    const int e = Entry(244);
    bool close = false;
    // Quit leaves everything as it was.
    EXPECT_EQ(UseFromPack(e, close, "press Enter\npress Q\n"), 0);
    EXPECT_TRUE(close);
    EXPECT_EQ(Pc().tiny, 0);
    EXPECT_EQ(Flag(kInitiatedFlag), 0);
    EXPECT_TRUE(Traced("\"The device is silent: not yet right.\"")) << "a wrong setting is answered";
    // A click on a node turns it as Enter does; before any change, no answer.
    UseFromPack(e, close, "wait 5\npress Escape\n");
    EXPECT_FALSE(Traced("\"The device is silent: not yet right.\""));
    UseFromPack(e, close, "click 145 105\nwait 5\npress Escape\n");
    EXPECT_TRUE(Traced("\"The device is silent: not yet right.\""));

    // The sequence, column by column from the top, with the arrows and Enter.
    const int solution[4][3] = {{2, 0, 2}, {1, 3, 4}, {0, 5, 3}, {1, 2, 6}};
    std::string script;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            for (int k = 0; k < solution[c][r]; ++k) script += "press Enter\n";
            if (r < 2) script += "press Down\n";
        }
        // Two Ups lead from the bottom row back to the top, and Right goes on to the next column.
        // Column 0 thus reads: Enter twice, Down, Down, Enter twice, Up, Up, Right.
        script += "press Up\npress Up\npress Right\n";
    }
    script += "press Enter\n";  // the message
    EXPECT_EQ(UseFromPack(e, close, script), 0);
    EXPECT_TRUE(Traced("\"Initiation sequence :\""));
    EXPECT_TRUE(Traced("\"The device wakes!\""));
    EXPECT_TRUE(Traced("\"You have been compacted!\""));
    EXPECT_EQ(Pc().tiny, 1);
    EXPECT_EQ(Flag(kInitiatedFlag), 1);
    EXPECT_EQ(Pc().backpack[e].item, 244);

    // Afterwards it toggles at once, without a word.
    EXPECT_EQ(UseFromPack(e, close, "wait 10\n"), 0);
    EXPECT_EQ(Pc().tiny, 0);
    EXPECT_TRUE(close);
    EXPECT_FALSE(Traced("\"Initiation sequence :\""));
}

TEST_F(SpellsTest, PrayerUsesTheRecallTable) {
    FreshLevel();
    SaveAs(1);
    StartHere(45, 20, 20);
    Pc().prayers = 2;
    Run("press Ctrl+P\npress Y\nwait 100\nquit\n", [] { GameLoop(); });
    EXPECT_EQ(Pc().level, 45) << "no answer outside zone 2";
    // An unanswered prayer is kept, whereas the recall scroll is spent in the same place.
    EXPECT_EQ(Pc().prayers, 2);
    // Changed in the level in memory with no restart, so the second run has the same character on
    // the same cell and differs by the zone alone.
    gLevel.zoneLayer[20][20] = 2;
    Run("press Ctrl+P\npress Y\npress Enter\nwait 100\nquit\n", [] { GameLoop(); });
    EXPECT_EQ(Pc().level, 1);
    EXPECT_EQ(Pc().x, 38);
    EXPECT_EQ(Pc().prayers, 1);
}

}  // namespace
}  // namespace playtest

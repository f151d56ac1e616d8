/*
 * Checks the events that harm, block or restore the character: gas, cave-ins, climbs, fires,
 * buried items, food, healing and fountains. Some tests call a handler directly to see its effect
 * alone; others play through the game loop, where walking, event conditions and the passing turn
 * count too. A level that Start is to load must be saved with its events first, whereas events put
 * down after Start act on the level in memory. Flags carry what has been used up from one visit to
 * the next.
 */
#include "events/hazards.h"

#include "event_fixture.h"
#include "events/dispatcher.h"
#include "rules/random.h"

namespace playtest {
namespace {

constexpr int kRope = 41, kFullBucket = 218, kEmptyBucket = 217;

class HazardsTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        NameItem(kRope, "Rope and Grapple", ItemType::Rope);
        NameItem(kFullBucket, "Bucket of Water", ItemType::Tool);
        NameItem(kEmptyBucket, "Empty Bucket", ItemType::Tool);
        Pc().hp = Pc().maxHp = 30;
    }
    static void Call(void (*handler)(int, int, int), int type) { handler(type, 11, 10); }
};

TEST_F(HazardsTest, GasEatsLifeAboveTheResistanceAndPoisons) {
    // The loss is the acid damage less the resistance, but not below zero: 5 against 8 costs
    // nothing, 5 against 2 takes 3 and leaves 27, and 9 against 0 empties 4 hit points to 0.
    // Poison does not depend on any loss.
    struct Case {
        int16_t acid, poisons, resist, hp;
        int hpAfter;
        int16_t poison;
    } cases[] = {
        {5, 1, 8, 30, 30, 1},  // no life lost, still poisoned
        {5, 0, 2, 30, 27, 0},
        {9, 0, 0, 4, 0, 0},  // never below 0
        {0, 0, 0, 30, 30, 0},
    };
    for (const Case& c : cases) {
        Start(1, 10, 10);
        Pc().hp = c.hp;
        Pc().resist[Resist::Acid] = c.resist;
        Event e = NewEvent(EventType::Gas);
        e.gas.acidDamage = c.acid;
        e.gas.poisons = c.poisons;
        Put(11, 10, e);
        Run("", [] { GasStep(EventType::Gas, 11, 10); });
        EXPECT_EQ(Pc().hp, c.hpAfter) << c.acid << " against " << c.resist;
        EXPECT_EQ(Pc().poison, c.poison);
        EXPECT_EQ(CountTrace("frame"), 0) << "gas shows nothing";
    }
}

TEST_F(HazardsTest, ACaveInHurtsOnEveryArrivalUntilItsDoneFlagStopsIt) {
    Text(4, 0, "The roof gives way!");
    Event e = NewEvent(EventType::CaveIn);
    e.caveIn.damage = 1;  // half of it is 0: no random part, no division
    e.activeText = 4;
    // The condition wants flag 340 to be 0 and the done action sets it to 1, so the first arrival
    // switches the event off for the second.
    e.condFlag = 340;
    e.condOp = FlagCmp::Equal;
    e.condValue = 0;
    e.doneFlag = 340;
    e.doneOp = FlagOp::Set;
    e.doneValue = 1;
    Put(11, 10, e);
    SaveAs(1);
    Start(1, 10, 10);
    // The character walks in, confirms, steps back out and walks in again. One point lost and one
    // message show that the second arrival did nothing.
    Play("press Right\npress Enter\npress Left\npress Right\n");
    EXPECT_EQ(Pc().hp, Pc().maxHp - 1);
    EXPECT_EQ(CountTrace("\"You take 1 point\""), 1);
    EXPECT_TRUE(Traced("sound sound/Drop.WAV"));
    EXPECT_EQ(Flag(340), 1);

    // Deadly: the slain line in row n + 3, the prompt two rows below it.
    Flag(340) = 0;
    // Clearing the flag arms the event again, and the larger damage is written into the event
    // already in the cell.
    EventAt(11, 10)->caveIn.damage = 40;
    Run("press Escape\n", [] { CaveInStep(EventType::CaveIn, 11, 10); });
    EXPECT_EQ(Pc().hp, 0);
    // With one line of text n is 1, so this is row 4: rows are 15 apart here, giving 120 + 4 * 15
    // = 180, and the prompt stands at 180 + 2 * 15 = 210.
    EXPECT_TRUE(Traced(At(465, 180, "You have been slain!")));
    EXPECT_TRUE(Traced(At(465, 210, "Press <Enter> to continue")));
}

TEST_F(HazardsTest, ClimbBoundaries) {
    // The climb asks for agility 25 and a rope takes 10 off, so 15 is the limit with one. Without
    // a rope, 15 to 24 is told that a rope is lacking, while 14 is refused outright since a rope
    // would not have helped. With a rope, 15 climbs and 14 fails.
    struct Case {
        int16_t agility;
        bool rope;
        bool climbs;
        const char* said;
    } cases[] = {
        {25, false, true, nullptr},
        {24, false, false, "Without a rope and grapple,"},
        {15, false, false, "Without a rope and grapple,"},
        {14, false, false, "You could not make this"},
        {18, true, true, nullptr},
        {15, true, true, nullptr},
        {14, true, false, "Even with a rope and"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.agility) + (c.rope ? " with rope" : " without"));
        FreshLevel();
        Event e = NewEvent(EventType::Climb);
        // In order: the agility needed, the target level, its x and y, and the direction, where 0
        // reads as up and 1 as down.
        e.climb = {25, 2, 5, 6, 0};
        Access(11, 10, Access::Wall);
        Put(11, 10, e);
        StartHere(1, 10, 10);
        Pc().stats[Stat::Agility] = c.agility;
        if (c.rope) Carry(kRope);
        Play("press Right\npress C\npress L\n");
        // The quotes around the plain line matter: they make it match the whole text, so the rope
        // version cannot pass for it.
        EXPECT_TRUE(Traced(c.rope ? "(C)limb up (using rope)" : "\"(C)limb up\""));
        EXPECT_EQ(Pc().level, c.climbs ? 2 : 1);
        if (c.said) {
            EXPECT_TRUE(Traced(c.said));
        }
    }
}

TEST_F(HazardsTest, AClimbIntoRockDoesNotKill) {
    Event e = NewEvent(EventType::Climb);
    e.climb = {0, 2, 5, 6, 1};
    Access(11, 10, Access::Wall);
    Put(11, 10, e);
    SaveAs(1);
    // Level 1 is already saved with the climb, so the level in memory can be rebuilt as level 2
    // with rock at the landing cell.
    FreshLevel();
    Access(5, 6, Access::Wall);
    SaveAs(2);
    Start(1, 10, 10);
    Play("press Right\npress C\n");
    EXPECT_TRUE(Traced("\"(C)limb down\""));
    EXPECT_EQ(Pc().level, 2);
    EXPECT_GT(Pc().hp, 0);
}

TEST_F(HazardsTest, TheBucketPutsOutTheFire) {
    Event e = NewEvent(EventType::Fire);
    e.fire.fireFlag = 350;
    Put(11, 10, e);
    SaveAs(1);
    Start(1, 10, 10);
    // Without the bucket the second Right only meets the fire again, so x stays 10. In the later
    // run the first Right puts the fire out and the second walks in.
    Play("press Right\nwait 5\npress Right\n");
    EXPECT_TRUE(Traced("A MAGICAL fire rages out"));
    EXPECT_EQ(Pc().x, 10);
    Carry(kFullBucket);
    Play("press Right\nwait 5\npress Right\n");
    EXPECT_TRUE(Traced("and goes out."));
    EXPECT_EQ(Flag(350), 1);
    // The full bucket is exchanged for the empty one, not just used up.
    EXPECT_EQ(Carried(kFullBucket), 0);
    EXPECT_EQ(Carried(kEmptyBucket), 1);
    EXPECT_EQ(Pc().x, 11) << "the cell is open now";
}

TEST_F(HazardsTest, AFireWithoutAFlagKeepsTheBucket) {
    Event e = NewEvent(EventType::Fire);
    // With no flag there is nowhere to record that the fire is out, so the water must not be spent
    // on it.
    e.fire.fireFlag = -1;
    Put(11, 10, e);
    Carry(kFullBucket);
    Run("", [] { FireEvent(EventType::Fire, 11, 10, 1, 0); });
    EXPECT_TRUE(Traced("A MAGICAL fire rages out"));
    EXPECT_EQ(Carried(kFullBucket), 1);
    EXPECT_TRUE(display.skipRedraw);
}

TEST_F(HazardsTest, AnOpenHoleWithABuriedItemOffersIt) {
    NameItem(30, "Old Coin", ItemType::Quest);
    Event e = NewEvent(EventType::Dig);
    e.dig.itemFlag = 360;
    e.dig.item = 30;
    e.dig.dugFlag = 361;
    Put(11, 10, e);
    SaveAs(1);
    Start(1, 10, 10);
    // The hole counts as dug already, so stepping onto it makes the offer without any digging.
    // Taking the item turns its own flag to -1.
    Flag(361) = 1;
    Play("press Right\npress 1\npress D\n");
    EXPECT_EQ(Carried(30), 1);
    EXPECT_EQ(Flag(360), -1);
}

TEST_F(HazardsTest, FoodAndHealing) {
    Event food = NewEvent(EventType::Food);
    // Both places stand in walls, so the character touches them from (10, 10) and never moves
    // between the runs.
    Access(11, 10, Access::Wall);
    Put(11, 10, food);
    Event heal = NewEvent(EventType::Heal);
    Access(10, 11, Access::Wall);
    Put(10, 11, heal);
    SaveAs(1);
    Start(1, 10, 10);
    Pc().food = 12;
    Play("press Right\npress C\n");
    EXPECT_FALSE(Traced("(C)ollect food")) << "offered only below 10";
    EXPECT_EQ(Pc().food, 10);
    // Now below the limit of 10, the offer appears and fills the food up to 10, not beyond.
    Pc().food = 3;
    Play("press Right\npress C\n");
    EXPECT_TRUE(Traced("(C)ollect food"));
    EXPECT_EQ(Pc().food, 10);

    Pc().hp = 1;
    Pc().energy = 5;
    Pc().mana = 0;
    Play("press Down\npress D\nwait 5\npress L\n");
    EXPECT_TRUE(Traced("rejuvenated!"));
    EXPECT_EQ(Pc().hp, Pc().maxHp);
    // Healing goes through the game loop, so the turn it takes costs one point of energy after the
    // refill.
    EXPECT_EQ(Pc().energy, Pc().maxEnergy - 1) << "restored, then the turn";
    EXPECT_EQ(Pc().mana, Pc().maxMana);
}

// Adds fountains to the hazards fixture. Use calls the handler directly, so no turn passes and the
// numbers show the effect alone.
class StatPlusTest : public HazardsTest {
protected:
    static Event& PutFountain(int16_t useType, int16_t plusType, int16_t amount) {
        Event e = NewEvent(EventType::StatPlus);
        // Flag 370 records that the fountain has been used; the tests read it to see whether an
        // effect took place.
        e.statPlus = {useType, plusType, amount, 370};
        Access(11, 10, Access::Wall);
        return Put(11, 10, e);
    }
    void Use(const std::string& script) {
        Run(script, [] { StatPlusEvent(EventType::StatPlus, 11, 10); });
    }
};

TEST_F(StatPlusTest, TheSixteenEffects) {
    // Types 0 to 6 change a stat, 7 experience, 8 to 10 a condition, 11 heals, and 12 to 15 raise
    // a resistance. The functions read the character when called, after the effect. An amount of 0
    // gets the cursed wording and, like a negative one, no plus sign.
    struct Case {
        int16_t plusType, amount;
        const char* line1;
        const char* line2;
        std::function<int()> value;
        int expected;
    } cases[] = {
        {0, 2, "You have been enpowered", "with + 2 Combat.", [] { return Pc().stats[0]; }, 12},
        {1, -2, "You have been cursed", "with -2 Strength.", [] { return Pc().stats[1]; }, 8},
        {2, 1, "You have been enpowered", "with + 1 Stamina.", [] { return Pc().stats[2]; }, 11},
        {3, 1, "You have been enpowered", "with + 1 Agility.", [] { return Pc().stats[3]; }, 11},
        {4, 1, "You have been enpowered", "with + 1 Dexterity.", [] { return Pc().stats[4]; }, 11},
        {5, 0, "You have been cursed", "with 0 Perception.", [] { return Pc().stats[5]; }, 10},
        {6, 3, "You have been enpowered", "with + 3 Intellect.", [] { return Pc().stats[6]; }, 13},
        {7, 50, "You gain + 50 xp!", nullptr, [] { return static_cast<int>(Pc().experience); }, 50},
        {8, 0, "You have been poisoned!", nullptr, [] { return static_cast<int>(Pc().poison); }, 1},
        {9, 0, "You have been blessed!", nullptr, [] { return static_cast<int>(Pc().blessed); }, 1},
        {10, 0, "You are a hero!", nullptr, [] { return static_cast<int>(Pc().heroism); }, 1},
        {11, 0, "You are healed!", nullptr, [] { return static_cast<int>(Pc().hp); }, 30},
        {12, 4, "You have been enpowered", "with + 4 Acid resistance.", [] { return Pc().resist[0]; }, 4},
        {13, 4, "You have been enpowered", "with + 4 Cold resistance.", [] { return Pc().resist[1]; }, 4},
        {14, 4, "You have been enpowered", "with + 4 Elect resistance.", [] { return Pc().resist[2]; }, 4},
        {15, 4, "You have been enpowered", "with + 4 Fire resistance.", [] { return Pc().resist[3]; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plusType);
        Start(1, 10, 10);
        // All stats start at 10 so that the expected values can be worked out: 10 + 2 = 12 for
        // Combat, 10 - 2 = 8 for Strength.
        for (int16_t& s : Pc().stats) s = 10;
        Pc().experience = 0;
        Pc().hp = 5;
        Pc().maxHp = 30;
        PutFountain(0, c.plusType, c.amount);
        Use("press D\npress L\n");
        EXPECT_TRUE(Traced(At(465, 135, c.line1)));
        if (c.line2) {
            EXPECT_TRUE(Traced(At(465, 150, c.line2)));
            // The way out stands two rows of 15 below the last line of the message: 150 + 30 = 180
            // here, or 135 + 30 = 165 when there is only one line.
            EXPECT_TRUE(Traced(At(465, 180, "(L)eave")));
        } else {
            EXPECT_TRUE(Traced(At(465, 165, "(L)eave")));
        }
        EXPECT_EQ(c.value(), c.expected);
        EXPECT_EQ(Flag(370), 1);
    }
}

TEST_F(StatPlusTest, NoSecondEffect) {
    // The fountain is used once, the character is changed, and it is used again. Strength and
    // healing stay spent even when hit points are low, poison works again, and blessing or heroism
    // works again only after the old one has worn off.
    struct Case {
        const char* what;
        int16_t plusType;
        std::function<void()> between;
        bool works;
    } cases[] = {
        {"strength", 1, [] {}, false},
        {"healing", 11, [] { Pc().hp = 1; }, false},
        {"poison always works", 8, [] { Pc().poison = 0; }, true},
        {"blessing still on", 9, [] {}, false},
        {"blessing worn off", 9, [] { Pc().blessed = 0; }, true},
        {"heroism worn off", 10, [] { Pc().heroism = 0; }, true},
        {"an unknown effect", 16, [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(1, 10, 10);
        Pc().stats[Stat::Strength] = 10;
        PutFountain(0, c.plusType, 2);
        // Type 16 lies past the last effect, so its fountain is left unused: the refusal then
        // comes from the type and not from an earlier use.
        if (c.plusType <= 15) Use("press D\npress L\n");
        c.between();
        const int16_t strength = Pc().stats[Stat::Strength];
        Use("press D\npress L\n");
        // The trace covers only the latest run, so the message belongs to the second use.
        EXPECT_EQ(Traced("There appears to be no"), !c.works);
        if (c.plusType == 1) {
            EXPECT_EQ(Pc().stats[Stat::Strength], strength);
        }
    }
    // The same rule asked directly: with false as the second argument, type 1 has an effect, while
    // -1 lies below the known range and has none.
    EXPECT_FALSE(StatPlusHasNoEffect(1, false));
    EXPECT_TRUE(StatPlusHasNoEffect(-1, false));
}

TEST_F(StatPlusTest, TheActionKeyFollowsTheUse) {
    const std::pair<int16_t, const char*> uses[] = {
        {0, "(D)rink"}, {1, "(T)ouch it"}, {2, "(E)xamine mirror"}, {3, "(S)it down"}};
    const char* keys[] = {"D", "T", "E", "S"};
    for (const auto& [use, line] : uses) {
        SCOPED_TRACE(line);
        Start(1, 10, 10);
        PutFountain(use, 7, 5);
        // Another use's key does nothing; the right one works.
        Use(std::string("press ") + keys[(use + 1) % 4] + "\npress " + keys[use] + "\npress L\n");
        EXPECT_TRUE(Traced(line));
        EXPECT_EQ(Pc().experience, 5);
    }
    // Starting again clears the experience and flag 370, so the zeros below show that use 4 did
    // nothing.
    Start(1, 10, 10);
    PutFountain(4, 7, 5);
    Use("press D\npress L\n");
    EXPECT_EQ(Pc().experience, 0) << "an unknown use offers nothing";
    EXPECT_EQ(Flag(370), 0);
}

TEST_F(StatPlusTest, ACursedFountainThroughTheGameLoop) {
    PutFountain(0, 1, -2);
    SaveAs(1);
    Start(1, 10, 10);
    Pc().stats[Stat::Strength] = 12;
    // The character touches the fountain twice in one run. Strength falls from 12 to 10 on the
    // first drink, and the second finds it used, so it does not reach 8.
    Play("press Right\npress D\npress L\npress Right\npress D\npress L\n");
    EXPECT_EQ(Pc().stats[Stat::Strength], 10);
    EXPECT_TRUE(Traced("with -2 Strength."));
    EXPECT_TRUE(Traced("There appears to be no"));
}

}  // namespace
}  // namespace playtest

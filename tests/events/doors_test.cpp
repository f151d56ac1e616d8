#include "events/doors.h"

#include <set>

#include "event_fixture.h"
#include "events/dispatcher.h"
#include "rules/random.h"

namespace playtest {
namespace {

// Item numbers, which SetUp must name before the menus and lists can be compared by their words.
// Carrying the tools adds the pick line to a locked door's menu, and carrying the scroll adds the
// knock line.
constexpr int kKnock = 132, kTools = 48, kGold = 144, kCellarKey = 161;

class DoorsTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        NameItem(kKnock, "Scroll of Opening", ItemType::Scroll, 5);
        NameItem(kTools, "Thieves' Tools", ItemType::Tool);
        NameItem(kGold, "Gold Coins", ItemType::Gold);
        NameItem(kCellarKey, "Cellar Key", ItemType::Key);
        NameItem(20, "Dagger", ItemType::Weapon1H);
        NameItem(21, "Lantern", ItemType::Tool);
        NameItem(22, "Rope", ItemType::Rope);
        // Strength and dexterity of 10 lie below PutDoor's defaults of 25 and 12, so bashing or
        // picking fails unless a test raises them.
        Pc().stats[Stat::Strength] = 10;
        Pc().stats[Stat::Dexterity] = 10;
        Pc().stats[Stat::Intellect] = 10;
    }
    // A door east of the character with its status in flag 300.
    static Event& PutDoor(int status, int16_t keyItem = 0, int16_t reqStrength = 25, int16_t reqDex = 12) {
        Event e = NewEvent(EventType::Door);
        // The status goes into the event as well as into flag 300, and the flag is what the tests
        // read back. The default strength of 25 makes the door an iron one, which the expected
        // titles rely on.
        e.door = {reqStrength, reqDex, keyItem, 0, static_cast<int16_t>(status), 300};
        Flag(300) = static_cast<int16_t>(status);
        return Put(11, 10, e);
    }
    void Door(const std::string& script) {
        Run(script, [] { DoorEvent(EventType::Door, 11, 10); });
    }
    // The door menu's lines from y 150 down, in the order of the last drawing.
    std::vector<std::string> MenuLines() const {
        std::vector<std::string> out;
        // The title at y 120 is the first line of a drawing, so it throws away what an earlier
        // drawing left. Other lines above y 150 are skipped. A kept line looks like "165 (L)eave",
        // so a wrong position fails the comparison as well as a wrong word.
        for (const auto& [y, s] : PanelLines())
            if (y == 120) out.clear();
            else if (y >= 150) out.push_back(std::to_string(y) + " " + s);
        return out;
    }
};

TEST_F(DoorsTest, TheMaterialFollowsTheStrengthNeeded) {
    const std::pair<int, const char*> cases[] = {{0, " Wooden"},     {15, " Wooden"}, {16, " Reinforced"},
                                                 {20, " Reinforced"}, {21, " Iron"},  {30, " Iron"},
                                                 {31, " Stone"},     {40, " Stone"}, {41, " Vault"},
                                                 {-1, " Vault"}};
    // The upper bounds belong to the lower material: 15 is still wooden and 16 is reinforced.
    // Numbers outside 0 to 40, negative ones included, give the vault. The words begin with a
    // space because they are joined into a title such as "A Closed Iron Door."
    for (const auto& [strength, word] : cases) EXPECT_STREQ(DoorMaterial(strength), word) << strength;
}

// Lines that don't apply are left out and the rest move up in steps of 15, so (L)eave ranges from
// y 150 to 210. A wizard-locked door differs: its first line stands at 165. Without a key item
// there is no keyhole, hence no (R)elock line.
TEST_F(DoorsTest, TheMenuLinesOfEveryStatus) {
    struct Case {
        const char* what;
        int status;
        int16_t keyItem;
        bool tools, key, scroll;
        int intellect;
        const char* title;
        std::vector<std::string> lines;
    } cases[] = {
        {"unset", 0, 0, false, false, false, 10, "A  Iron Door.", {"150 ERROR!"}},
        {"open", 1, 0, false, false, false, 10, "A Open Iron Door.", {"150 (S)hut Door", "165 (L)eave"}},
        {"broken", 2, 0, false, false, false, 10, "A Broken Iron Door.", {"150 (L)eave"}},
        {"closed, no keyhole", 3, 0, false, false, false, 10, "A Closed Iron Door.", {"150 (O)pen Door", "165 (L)eave"}},
        {"closed with keyhole", 3, kCellarKey, false, false, false, 10, "A Closed Iron Door.",
         {"150 (O)pen Door", "165 (R)elock Door", "180 (L)eave"}},
        {"locked, bare hands", 4, kCellarKey, false, false, false, 10, "A Locked Iron Door.",
         {"150 (B)ash Open Door", "165 (L)eave"}},
        {"locked, tools and key", 4, kCellarKey, true, true, false, 10, "A Locked Iron Door.",
         {"150 (B)ash Open Door", "165 (P)ick Lock", "180 (U)se Cellar Key", "195 (L)eave"}},
        {"locked, everything", 4, kCellarKey, true, true, true, 5, "A Locked Iron Door.",
         {"150 (B)ash Open Door", "165 (P)ick Lock", "180 (U)se Cellar Key", "195 (K)nock Spell", "210 (L)eave"}},
        {"locked, scroll but too dull", 4, kCellarKey, false, false, true, 4, "A Locked Iron Door.",
         {"150 (B)ash Open Door", "165 (L)eave"}},
        {"wizard-locked with scroll", 5, 0, false, false, true, 10, "A WizLock Iron Door.",
         {"165 (K)nock Spell", "180 (L)eave"}},
        {"wizard-locked bare", 5, 0, false, false, false, 10, "A WizLock Iron Door.", {"165 (L)eave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(1, 10, 10);
        // The scroll needs an intellect of 5. The table tries 5, where the knock line appears, and
        // 4, where the scroll is carried but not offered.
        Pc().stats[Stat::Intellect] = static_cast<int16_t>(c.intellect);
        if (c.tools) Carry(kTools);
        if (c.key) GiveKey(kCellarKey);
        if (c.scroll) Carry(kKnock);
        PutDoor(c.status, c.keyItem);
        // L is pressed even for the unset status, whose menu offers only an error line.
        Door("press L\n");
        EXPECT_TRUE(Traced(At(465, 120, c.title)));
        EXPECT_EQ(MenuLines(), c.lines);
        EXPECT_EQ(Flag(300), c.status) << "leaving changes nothing";
    }
}

// The strength and dexterity rows sit on both sides of the limits: 24 fails and 25 bashes the
// door, 11 fails and 12 picks it. A failed try shows a message that takes an Enter, leaves status
// 4 and returns to the menu. Bashing ends in status 2, which S cannot shut; the key, the tools and
// the scroll end in 1.
TEST_F(DoorsTest, WhatEachKeyDoes) {
    struct Case {
        const char* what;
        int status;
        bool tools, key, scroll;
        int16_t strength, dex;
        const char* script;
        int after;
        // A null pointer here means the case has no words to look for, so the check below is
        // skipped.
        const char* shown;
    } cases[] = {
        {"open", 3, false, false, false, 10, 10, "press O\n", 1, nullptr},
        {"shut", 1, false, false, false, 10, 10, "press S\n", 3, nullptr},
        {"a broken door cannot be shut", 2, false, false, false, 10, 10, "press S\npress L\n", 2, nullptr},
        {"relock needs no key and stays", 3, false, false, false, 10, 10, "press R\npress L\n", 4, "(B)ash Open Door"},
        {"too weak to bash", 4, false, false, false, 24, 10, "press B\npress Enter\npress L\n", 4,
         "enough to bash open the"},
        {"bash breaks it for good", 4, false, false, false, 25, 10, "press B\n", 2, nullptr},
        {"too clumsy to pick", 4, true, false, false, 10, 11, "press P\npress Enter\npress L\n", 4,
         "dexterity to pick the"},
        {"pick", 4, true, false, false, 10, 12, "press P\n", 1, nullptr},
        {"no tools, no picking", 4, false, false, false, 10, 20, "press P\npress L\n", 4, nullptr},
        {"the key", 4, false, true, false, 10, 10, "press U\npress L\n", 1, "satisfying click!"},
        {"knock on a lock", 4, false, false, true, 10, 10, "press K\npress L\n", 1, "opens with an audible"},
        {"knock on a wizard lock", 5, false, false, true, 10, 10, "press K\npress L\n", 1, "opens with an audible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(1, 10, 10);
        Pc().stats[Stat::Strength] = c.strength;
        Pc().stats[Stat::Dexterity] = c.dex;
        if (c.tools) Carry(kTools);
        if (c.key) GiveKey(kCellarKey);
        if (c.scroll) Carry(kKnock);
        // Every case gets a door with a keyhole, so the rows differ only in what the character
        // carries, its stats and the status.
        PutDoor(c.status, kCellarKey);
        Door(c.script);
        EXPECT_EQ(Flag(300), c.after);
        if (c.shown) { EXPECT_TRUE(Traced(c.shown)); }
        if (c.key) { EXPECT_TRUE(OnRing(kCellarKey)) << "the key is never used up"; }
        if (c.scroll) { EXPECT_EQ(Carried(kKnock), 0) << "the scroll is"; }
        // The crash is expected only when this case broke the door, not when it was broken from
        // the start.
        if (c.after == 2 && c.status != 2) { EXPECT_TRUE(Traced("sound sound/Drop.WAV")); }
    }
}

TEST_F(DoorsTest, TheCellarDoorThroughTheGameLoop) {
    // The walls above and below the door leave it as the only way east.
    Access(11, 9, Access::Wall);
    Access(11, 11, Access::Wall);
    PutDoor(4, kCellarKey);
    SaveAs(1);
    Start(1, 10, 10);
    // Written again after Start, so the door is locked whatever starting the level did to the
    // flags.
    Flag(300) = 4;
    // The second Right meets the locked door once more and leaves the character at x 10. In the
    // later script the key has opened it, so the same second Right walks through.
    Play("press Right\npress L\npress Right\n");
    EXPECT_EQ(Pc().x, 10) << "locked without the key";
    GiveKey(kCellarKey);
    Play("press Right\npress U\npress L\npress Right\n");
    EXPECT_EQ(Flag(300), 1);
    EXPECT_EQ(Pc().x, 11) << "through the unlocked door";
}

TEST_F(DoorsTest, SimpleAndSecretDoors) {
    Event plain = NewEvent(EventType::SimpleDoor);
    Put(11, 10, plain);
    // The first Right only opens the door, and it takes a second one to enter the cell. No menu is
    // involved, unlike the secret door below.
    Play("press Right\nwait 5\npress Right\n");
    EXPECT_EQ(EventAt(11, 10)->simpleDoor.open, 1);
    EXPECT_TRUE(Traced("sound sound/click.WAV"));
    EXPECT_FALSE(Traced("SECRET"));
    EXPECT_EQ(Pc().x, 11) << "the next step walks through";

    FreshLevel();
    Text(4, 0, "A draught from the wall.");
    Event secret = NewEvent(EventType::SimpleDoor);
    // A secret door first shows its text and waits for Enter, then offers a menu. L leaves it
    // shut, and O opens it for the next step.
    secret.simpleDoor.secret = 1;
    secret.activeText = 4;
    Put(11, 10, secret);
    StartHere(1, 10, 10);
    Play("press Right\npress Enter\npress L\n");
    EXPECT_EQ(EventAt(11, 10)->simpleDoor.open, 0);
    EXPECT_TRUE(Traced("A draught from the wall."));
    const int menu = Find(At(465, 120, "A SECRET door."));
    ASSERT_GE(menu, 0);
    // The capital letter matters, since the door's own opening sound is traced as click.WAV.
    EXPECT_EQ(Find("sound sound/Click.WAV"), -1) << "the text waits for Enter without the click";
    Play("press Right\npress Enter\npress O\nwait 5\npress Right\n");
    EXPECT_EQ(EventAt(11, 10)->simpleDoor.open, 1);
    EXPECT_EQ(Pc().x, 11);
}

TEST_F(DoorsTest, ACrackGivesWayToEnoughStrength) {
    // One below the needed strength and exactly on it. With 19 the flag stays 0, the failure
    // message shows and the character stays at x 10; with 20 the flag becomes 1 and the next step
    // enters x 11.
    for (const int strength : {19, 20}) {
        SCOPED_TRACE(strength);
        FreshLevel();
        Event e = NewEvent(EventType::Crack);
        e.crack = {20, 310, 9};
        Flag(310) = 0;
        Put(11, 10, e);
        StartHere(1, 10, 10);
        Pc().stats[Stat::Strength] = static_cast<int16_t>(strength);
        Play(strength < 20 ? "press Right\npress B\npress Enter\n" : "press Right\npress B\nwait 5\npress Right\n");
        EXPECT_EQ(Flag(310), strength < 20 ? 0 : 1);
        EXPECT_EQ(Traced("make an impact."), strength < 20);
        EXPECT_EQ(Pc().x, strength < 20 ? 10 : 11);
    }
}

// ---- floor items, chests and the investigate screen ----

class InvestigateTest : public DoorsTest {
protected:
    // Three things on the floor east of the character, their flags from 400.
    static Event& PutItems() {
        Event e = NewEvent(EventType::Items);
        // Slots use consecutive flags from this base: slot 0 has 400, slot 1 has 401 and slot 2
        // has 402. A slot holds the item number, its bonus and an amount, so {20, 2, 0} is listed
        // as "Dagger + 2" and {kGold, 0, 75} as "75 Gold Coins".
        e.items.itemFlag = 400;
        e.items.item[0] = {20, 2, 0};
        e.items.item[1] = {21, 0, 0};
        e.items.item[2] = {22, 0, 0};
        Access(11, 10, Access::Wall);
        return Put(11, 10, e);
    }
};

TEST_F(InvestigateTest, TakingTheSecondOfThree) {
    PutItems();
    Flag(400) = -1;  // the dagger is gone already
    Run("press 1\npress D\n", [] { InvestigateScreen(11, 10, EventType::Items, 1, 0); });
    EXPECT_TRUE(Traced("\"Lantern\"")) << "listed first now";
    EXPECT_TRUE(Traced("text 465 150 \"You take Lantern.\"")) << "the panel says what was taken";
    EXPECT_FALSE(Traced("\"Dagger + 2\""));
    EXPECT_EQ(Flag(401), -1) << "the lantern's own flag";
    EXPECT_EQ(Flag(402), 0);
    EXPECT_EQ(Carried(21), 1);
    EXPECT_EQ(Carried(22), 0);
}

TEST_F(InvestigateTest, GoldKeysAndAFullBackpack) {
    Event& e = PutItems();
    e.items.item[0] = {kGold, 0, 75};
    e.items.item[1] = {kCellarKey, 0, 0};
    e.items.item[2] = {20, 3, 0};
    const int32_t gold = Pc().gold;
    FillBackpack();
    Run("press 1\npress 1\npress 1\npress Escape\n", [] { InvestigateScreen(11, 10, EventType::Items, 1, 0); });
    EXPECT_TRUE(Traced("\"75 Gold Coins\""));
    EXPECT_TRUE(Traced("\"Dagger + 3\""));
    EXPECT_EQ(Pc().gold, gold + 75);
    EXPECT_TRUE(OnRing(kCellarKey));
    EXPECT_EQ(Flag(400), -1);
    EXPECT_EQ(Flag(401), -1);
    EXPECT_EQ(Flag(402), 0) << "no room: the dagger stays";
    EXPECT_TRUE(Traced("\"You take 75 Gold Coins.\""));
    EXPECT_EQ(Carried(20), 0);
}

// A long name gives way inside its button; the power and the amount stay,
// and the panel still names the whole item.
TEST_F(InvestigateTest, LongNamesKeepInsideTheirButtons) {
    Event& e = PutItems();
    NameItem(20, "Minor Healing Draught", ItemType::Potion);
    NameItem(kGold, "Gold Coins of the Old Kings", ItemType::Gold);
    e.items.item[0] = {20, 5, 0};
    e.items.item[1] = {kGold, 0, 12345};
    Run("press 1\npress D\n", [] { InvestigateScreen(11, 10, EventType::Items, 1, 0); });
    EXPECT_TRUE(Traced("text 129 146 \"Minor Healing Dra. + 5\""));
    EXPECT_TRUE(Traced("text 129 146 \"12345 Gold Coins of t.\"")) << "listed first once the draught is taken";
    EXPECT_TRUE(Traced("text 465 150 \"You take Minor Healing\""));
    EXPECT_TRUE(Traced("text 465 165 \"Draught + 5.\""));
}

TEST_F(InvestigateTest, AKeyFoundWithTheRingFullStaysWhereItWas) {
    Event& e = PutItems();
    e.items.item[0] = {kCellarKey, 0, 0};
    // Filling every key slot with another key leaves no room on the ring. The failed take must not
    // spend the flag, or the key would be lost.
    for (int16_t& k : Pc().keys) k = 170;
    Run("press 1\npress D\n", [] { InvestigateScreen(11, 10, EventType::Items, 1, 0); });
    EXPECT_EQ(Flag(400), 0);
}

TEST_F(InvestigateTest, OnlyRealItemsAreListedTakenOrCounted) {
    struct Case {
        const char* what;
        int16_t base, item;
        bool present;
    } cases[] = {
        {"an item", 400, 20, true},
        {"number 0 is an empty slot", 400, 0, false},
        {"number -1 is none", 400, -1, false},
        {"a number past the table", 400, 300, false},
        {"a base that is no flag", -1, 20, false},
        {"the last flags", 4999, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLevel();
        Event e = NewEvent(EventType::Item);
        e.item.itemFlag = c.base;
        e.item.item = c.item;
        Put(11, 10, e);
        // The emptiness test and the screen must agree on what counts as an item; otherwise a cell
        // could be called full while its list offered nothing.
        EXPECT_EQ(IsFloorEmpty(EventType::Item, 11, 10, 0), !c.present);
        // The count is compared with its earlier value because the level is renewed for each case
        // but the character is not set up again.
        const int before = Carried(c.item);
        Run("press 1\npress D\n", [] { InvestigateScreen(11, 10, EventType::Item, 0, 0); });
        EXPECT_EQ(Carried(c.item) - before, c.present ? 1 : 0);
    }
    // Six slots from base 4997: the three past the last flag are never offered.
    FreshLevel();
    Event e = NewEvent(EventType::Items);
    e.items.itemFlag = 4997;
    // The last case of the table took its item through flag 4999 and left it spent, which would
    // make one slot here look empty.
    Flag(4999) = 0;
    for (auto& it : e.items.item) it = {21, 0, 0};
    Put(11, 10, e);
    const int before = Carried(21);
    // Flags end at 4999, so slots 0 to 2 use 4997 to 4999 and the other three have no flag. Five
    // presses therefore take three lanterns, and the cell then counts as empty although slots 3 to
    // 5 still name an item.
    Run("press 1\npress 1\npress 1\npress 1\npress 1\npress D\n",
        [] { InvestigateScreen(11, 10, EventType::Items, 1, 0); });
    EXPECT_EQ(Carried(21) - before, 3);
    EXPECT_EQ(IsFloorEmpty(EventType::Items, 11, 10, 1), 1);
}

// Status 1 is open, 2 closed and 3 locked. Breaking, using the key and examining all lead to
// status 1 and straight on to the investigate screen. An empty chest says so before its lock
// matters: no locked message is expected and the status stays 3.
TEST_F(InvestigateTest, ChestStates) {
    struct Case {
        const char* what;
        int status;
        bool key, empty;
        int16_t strength;
        const char* script;
        int after;
        bool investigated;
    } cases[] = {
        {"open goes straight in", 1, false, false, 10, "press D\n", 1, true},
        {"closed: examine", 2, false, false, 10, "press E\npress D\n", 1, true},
        {"closed: leave", 2, false, false, 10, "press L\n", 2, false},
        {"locked: too weak", 3, false, false, 10, "press B\npress Enter\npress L\n", 3, false},
        {"locked: break", 3, false, false, 15, "press B\npress D\n", 1, true},
        {"locked: the key", 3, true, false, 10, "press U\npress D\n", 1, true},
        {"locked and empty", 3, false, true, 10, "wait 5\n", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(1, 10, 10);
        Event e = NewEvent(EventType::Chest);
        e.chest = {0, 320, 2, 15, 10, kCellarKey, 410, {}};
        // Only slot 4 holds an item, and its flag is the base 410 plus 4. Setting 414 to -1 is
        // thus enough to make the whole chest empty.
        e.chest.item[4] = {20, 0, 0};
        Flag(320) = static_cast<int16_t>(c.status);
        Flag(414) = static_cast<int16_t>(c.empty ? -1 : 0);
        Pc().stats[Stat::Strength] = c.strength;
        if (c.key) GiveKey(kCellarKey);
        Access(11, 10, Access::Wall);
        Put(11, 10, e);
        Run(c.script, [] { ChestEvent(EventType::Chest, 11, 10, 1, 0); });
        EXPECT_EQ(Flag(320), c.after);
        EXPECT_EQ(Traced("Investigating..."), c.investigated);
        EXPECT_EQ(Traced("There is nothing left"), c.empty);
        if (c.status == 3 && !c.empty) { EXPECT_TRUE(Traced("It is locked!")); }
    }
}

TEST_F(InvestigateTest, TheMinersChestThroughTheGameLoop) {
    Event e = NewEvent(EventType::Chest);
    e.chest = {0, 320, 2, 15, 10, 0, 410, {}};
    e.chest.item[0] = {22, 0, 0};
    Flag(320) = 2;
    Access(11, 10, Access::Wall);
    Put(11, 10, e);
    Event items = NewEvent(EventType::Item);
    items.item = {0, 420, 21, 0, 0};
    Access(10, 11, Access::Wall);
    Put(10, 11, items);
    SaveAs(1);
    Start(1, 10, 10);
    Play("press Right\npress E\npress 1\npress D\npress Down\npress I\npress 1\npress D\n");
    EXPECT_EQ(Carried(22), 1);
    EXPECT_EQ(Carried(21), 1);
    // Taking the rope spent its flag, so a second bump finds the chest empty and shows the message
    // instead of a list.
    Play("press Right\nwait 5\n");
    EXPECT_TRUE(Traced("There is nothing left"));
}

// ---- traps ----

TEST_F(DoorsTest, TrapDamageSpansItsRangeAndNeverDividesByZero) {
    std::set<int> seen;
    // Two hundred seeds are tried so that the set comparison can ask for each value from 6 to 10
    // to turn up, besides none falling outside.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SeedRandom(seed);
        const int d = HazardDamage(10);
        EXPECT_GE(d, 6);
        EXPECT_LE(d, 10);
        seen.insert(d);
    }
    EXPECT_EQ(seen, (std::set<int>{6, 7, 8, 9, 10}));
    // Half of 1 is 0 in whole numbers, so this is the smallest damage where a range built on the
    // half could vanish; the result must still be 1. Zero and negative damage give 0.
    EXPECT_EQ(HazardDamage(1), 1);
    EXPECT_EQ(HazardDamage(0), 0);
    EXPECT_EQ(HazardDamage(-5), 0);
}

// Spear damage loses a fifth of the armour, rounded down: 2 with armour 5 leaves 1, and 1 with
// armour 9 leaves 0. With armour 10 the sum is 1 - 2 = -1, and a result below zero counts as 1.
// Acid works likewise with resistance, 2 - 20 becoming 1.
TEST_F(DoorsTest, TrapsByDamageType) {
    struct Case {
        const char* what;
        int16_t type, damage;
        int16_t resist, armour;
        int lost;
        const char* line;
        bool effect;
    } cases[] = {
        {"acid with more resistance than damage", 0, 2, 20, 0, 1, "Acid damage!", true},
        {"cold", 1, 1, 0, 0, 1, "Cold damage!", true},
        {"spear: armour / 5", 4, 2, 0, 5, 1, "Spear damage!", true},
        {"spear: armour takes all", 4, 1, 0, 9, 0, "Spear damage!", true},
        {"spear: less than nothing is 1", 4, 1, 0, 10, 1, "Spear damage!", true},
        {"none: no picture, no sound", 5, 1, 0, 0, 1, "None damage!", false},
        {"an unknown type is none", 9, 1, 0, 0, 1, "None damage!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(1, 10, 10);
        Pc().hp = Pc().maxHp = 40;
        // Every resistance gets the same value, so a case need not know which one its damage type
        // uses.
        for (int16_t& r : Pc().resist) r = c.resist;
        Pc().armour = c.armour;
        Event e = NewEvent(EventType::Trap);
        e.trap = {c.type, c.damage, 0, 0, 330};
        Flag(330) = 0;
        Put(10, 10, e);
        int r = -1;
        Run("press L\n", [&] { r = TrapStep(EventType::Trap, 10, 10); });
        EXPECT_EQ(r, 1);
        EXPECT_EQ(Pc().hp, 40 - c.lost);
        EXPECT_TRUE(Traced(c.line));
        EXPECT_TRUE(Traced("\"(L)eave\""));
        EXPECT_EQ(Flag(330), -1) << "spent";
        // Leaving the menu may make a click of its own. Only sounds beyond those clicks show that
        // the trap had an effect.
        EXPECT_EQ(CountTrace("sound ") > CountTrace("sound sound/Click.WAV"), c.effect);
    }
}

// Unlike the traps in the table above, a fall that goes off leaves its flag at 0, so it can catch
// the character again. A flag of -1 makes even a fall do nothing: the step returns 0 and needs no
// key.
TEST_F(DoorsTest, AFallKillsAndStaysArmedWhileASpentTrapIsQuiet) {
    Event e = NewEvent(EventType::Trap);
    e.trap = {6, 10, 0, 0, 330};
    Put(10, 10, e);
    int r = -1;
    Run("press Enter\n", [&] { r = TrapStep(EventType::Trap, 10, 10); });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Pc().hp, 0);
    EXPECT_EQ(Flag(330), 0);

    Pc().hp = 20;
    Flag(330) = -1;
    Run("", [&] { r = TrapStep(EventType::Trap, 10, 10); });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Pc().hp, 20);
}

TEST_F(DoorsTest, ADeadlyTrapThroughTheGameLoop) {
    Event e = NewEvent(EventType::Trap);
    // Damage of 60 is far above the 20 hit points set below, so the trap kills. Both the done flag
    // and the spent flag must still be written, although the character dies on the way.
    e.trap = {3, 60, 0, 0, 330};
    e.doneFlag = 331;
    e.doneOp = FlagOp::Set;
    e.doneValue = 1;
    Put(11, 10, e);
    SaveAs(1);
    Start(1, 10, 10);
    Pc().hp = 20;
    Pc().combatSpeed = 99;  // a stored speed past the table pauses as the fastest
    Play("press Right\npress Enter\nwait 3000\npress Enter\n");
    EXPECT_TRUE(Traced("You have been slain!"));
    EXPECT_TRUE(Traced("Press <Enter> to continue"));
    EXPECT_EQ(Flag(331), 1) << "the done flag follows a trap that went off";
    EXPECT_EQ(Flag(330), -1);
}

}  // namespace
}  // namespace playtest

/*
 * Drives the interaction events the way a player would and checks what they leave behind: traced
 * text and sounds, flags, backpack and map occupancy. A test puts an event beside the character at
 * (10, 10), usually at (11, 10), and hands a script of keys and clicks to Touch, or to Play when
 * the whole game loop is wanted. Flags, pack and map carry over from one Touch to the next, so
 * later steps in a test build on earlier ones. The trace does not: it covers the latest Touch,
 * which is why a text can be expected after one call and ruled out after the next.
 */
#include "events/interactions.h"

#include "event_fixture.h"
#include "events/dispatcher.h"
#include "rules/items.h"
#include "rules/progression.h"

namespace playtest {
namespace {

class InteractionsTest : public EventTest {
protected:
    // A switch east of the character: setting in flag 500, success on flag 501.
    static Event& PutSwitch(int16_t type, int16_t critical, int16_t op, int16_t value) {
        Event& e = PutEast(EventType::Switch);
        // Filled by position, so the order must follow the struct. The setting lives in flag 500;
        // when it reaches `critical`, `op` and `value` are applied to flag 501.
        e.switchEv = {type, 500, critical, 501, op, value, 0};
        return e;
    }
};

TEST_F(InteractionsTest, SwitchKindsTheirLinesAndSteps) {
    struct Case {
        int16_t type;
        int16_t from;
        const char* state;
        const char* action;
        const char* key;
        int16_t to;
        const char* stateAfter;
    } cases[] = {
        {0, 0, "The lever is UP.", "(P)ull lever", "P", 1, "The lever is DOWN."},
        {0, 1, "The lever is DOWN.", "(P)ush lever", "P", 0, "The lever is UP."},
        {1, 0, "The button is set to OFF.", "(P)ush button", "P", 1, "The button is set to ON."},
        {2, 9, "The dial is set to 9.", "(T)urn Dial", "T", 0, "The dial is set to 0."},
        {3, 5, "The dial is set to BLACK.", "(T)urn Dial", "T", 0, "The dial is unset."},
        {4, 8, "The dial is set to 'YZ'.", "(T)urn Dial", "T", 0, "The dial is set to 'ABC'"},
        {5, 0, "The valve is OPEN", "(T)urn Valve", "T", 1, "The valve is CLOSED."},
        // A setting out of range counts as 0, for the line and the step.
        {3, 13, "The dial is unset.", "(T)urn Dial", "T", 1, "The dial is set to RED."},
        {4, -2, "The dial is set to 'ABC'", "(T)urn Dial", "T", 1, "The dial is set to 'DEF'."},
        {0, 7, "The lever is UP.", "(P)ull lever", "P", 1, "The lever is DOWN."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Start(1, 10, 10);
        // A critical value of 99 is beyond each setting in the table, so the success flag stays
        // out of this test.
        PutSwitch(c.type, 99, FlagOp::Set, 1);
        Flag(500) = c.from;
        Touch(std::string("press ") + c.key + "\npress L\n");
        EXPECT_TRUE(Traced(At(465, 120, c.state)));
        EXPECT_TRUE(Traced(At(465, 150, c.action)));
        EXPECT_TRUE(Traced(At(465, 165, "(L)eave")));
        EXPECT_TRUE(Traced(c.stateAfter));
        EXPECT_EQ(Flag(500), c.to);
    }
    // Wrong keys do nothing; an unknown kind only leaves.
    Start(1, 10, 10);
    PutSwitch(9, 0, FlagOp::Set, 1);
    // P and T are the action keys of the known kinds; both are tried to show that kind 9 answers
    // to neither.
    Touch("press P\npress T\npress L\n");
    EXPECT_EQ(Flag(500), 0);
    EXPECT_EQ(SwitchSettings(9), 0);
}

// Success follows the setting in both directions: arriving at the critical value applies it and
// moving off undoes it, for Set as well as for Add.
TEST_F(InteractionsTest, TheCriticalValue) {
    // A lever that sets: the success flag follows it.
    PutSwitch(0, 1, FlagOp::Set, 1);
    Touch("press P\n");
    EXPECT_EQ(Flag(501), 1);
    Touch("press P\n");
    EXPECT_EQ(Flag(501), 0);

    // A dial that adds: reaching 3 adds once, leaving it takes it back.
    Start(1, 10, 10);
    // Critical value 3 with Add 1: the turn from 2 to 3 takes flag 501 from 0 to 1, and the turn
    // from 3 to 4 brings it back to 0.
    PutSwitch(2, 3, FlagOp::Add, 1);
    Flag(500) = 2;
    Touch("press T\npress L\n");
    EXPECT_EQ(Flag(501), 1);
    Touch("press T\npress L\n");
    EXPECT_EQ(Flag(501), 0);
    EXPECT_EQ(Flag(500), 4);
    // The full circle in one visit: the dial stays open between turns.
    std::string turns;
    // Ten turns from 4 run 5, 6, 7, 8, 9, 0, 1, 2, 3, 4. The ninth reaches 3 and adds 1, the tenth
    // leaves it and takes 1 off, so both flags end where they began and the line for 3 is drawn
    // once.
    for (int i = 0; i < 10; ++i) turns += "press T\n";
    Touch(turns + "press L\n");
    EXPECT_EQ(Flag(500), 4);
    EXPECT_EQ(Flag(501), 0);
    EXPECT_EQ(CountTrace("The dial is set to 3."), 1);
}

TEST_F(InteractionsTest, TheFlashGoesOffOnceAfterALeverNeverAfterADial) {
    // Flag 1905 arms the flash. The dial is tried first, while the flash is still unspent, so its
    // silence shows that dials never set it off.
    Flag(1905) = 1;
    PutSwitch(2, 99, FlagOp::Set, 1);
    Touch("press T\npress L\n");
    EXPECT_FALSE(Traced("sound sound/Laser.WAV"));
    // Replaces the dial on the same cell. Critical value 99 is not reached here either, so the
    // flash depends on the lever being moved and not on success.
    PutSwitch(0, 99, FlagOp::Set, 1);
    Touch("press P\n");
    EXPECT_TRUE(Traced("sound sound/Laser.WAV"));
    EXPECT_EQ(Flag(1912), 3);
    Touch("press P\n");
    EXPECT_FALSE(Traced("sound sound/Laser.WAV"));
}

TEST_F(InteractionsTest, TheLeverOpensThePortcullisThroughTheGameLoop) {
    PutSwitch(0, 1, FlagOp::Set, 1);
    Event gate = NewEvent(EventType::Toggle);
    // The gate stands south of the character and bars the way while flag 501 equals 0. That is the
    // lever's success flag, so pulling the lever to 1 opens it.
    gate.toggle = {501, FlagCmp::Equal, 0, 9, 0, 0, 0};
    Text(5, 0, "The portcullis is down.");
    gate.activeText = 5;
    Put(10, 11, gate);
    // The level is saved before Start so that the game loop plays on the map built above.
    SaveAs(1);
    Start(1, 10, 10);
    Play("press Down\nwait 5\n");
    EXPECT_TRUE(Traced("The portcullis is down."));
    EXPECT_FALSE(Traced("sound sound/Text.WAV")) << "a toggle has no event sound";
    EXPECT_EQ(Pc().y, 10);
    // No L is needed between P and Down: a lever closes its screen after one pull, so Down is
    // already a step, from y 10 to 11.
    Play("press Right\npress P\npress Down\n");
    EXPECT_EQ(Flag(501), 1);
    EXPECT_EQ(Pc().y, 11) << "the portcullis is up";
}

TEST_F(InteractionsTest, AnswerMatching) {
    const int16_t door[8] = {'D', 'O', 'O', 'R', 0, 0, 0, 0};
    const int16_t eight[8] = {'L', 'A', 'N', 'T', 'E', 'R', 'N', 'S'};
    struct Case {
        const int16_t (&answer)[8];
        const char* typed;
        int right;
    } cases[] = {
        {door, "door", 1}, {door, "DOOR", 1}, {door, "doors", 0}, {door, "doo", 0},
        {door, "", 0},     {eight, "lanterns", 1}, {eight, "lantern", 0},
    };
    // Case is ignored but length is not: "doo" and "doors" both fail against DOOR. LANTERNS fills
    // all eight places with no closing 0, so the comparison must also end at the eighth letter.
    for (const Case& c : cases) EXPECT_EQ(AnswerMatches(c.answer, c.typed), c.right) << c.typed;
}

TEST_F(InteractionsTest, TheRiddleDoorThroughTheGameLoop) {
    Event e = NewEvent(EventType::Answer);
    const int16_t word[8] = {'D', 'O', 'O', 'R', 0, 0, 0, 0};
    // Copies all eight places, zeros included, since the zeros after the R mark where the word
    // ends.
    std::copy(word, word + 8, e.answer.answer);
    e.answer.successFlag = 510;
    e.answer.successOp = FlagOp::Set;
    e.answer.successValue = 1;
    Access(11, 10, Access::Wall);
    Put(11, 10, e);
    SaveAs(1);
    Start(1, 10, 10);
    // The wall keeps the character at (10, 10), so pressing Right bumps the door and opens the
    // riddle. After the wrong answer and L he still stands there, and the second script can begin
    // with the same bump.
    Play("press Right\npress A\ntype doors\npress Enter\npress L\n");
    EXPECT_TRUE(Traced("Your answer was wrong!"));
    EXPECT_EQ(Flag(510), 0);
    Play("press Right\npress A\ntype door\npress Enter\npress L\n");
    EXPECT_TRUE(Traced("You are correct!"));
    EXPECT_EQ(Flag(510), 1);
}

TEST_F(InteractionsTest, RunesAndTheirWait) {
    Event e = NewEvent(EventType::Rune);
    const int16_t words[5] = {3, 0, 7, 41, -1};
    std::copy(words, words + 5, e.rune.rune);
    Access(11, 10, Access::Wall);
    Put(11, 10, e);
    for (int32_t& r : gGame.runes) r = 0;
    // Known runes are indexed from 0 and event runes numbered from 1, so entry 2 is rune 3. With
    // the rest cleared, rune 7 must show as "?".
    gGame.runes[2] = 1;
    // The bump arrow held and pressed again does not end it; another arrow does.
    EXPECT_FALSE(Run("down Right\nwait 5\nup Right\npress Right\nwait 5\n", [] { RunTouchEvent(11, 10, 1, 0); }));
    EXPECT_TRUE(Traced(At(250, 170, RuneName(3))));
    EXPECT_TRUE(Traced("text 250 200 \"?\"")) << "rune 7, unknown, 30 pixels below";
    EXPECT_EQ(CountTrace("text 250 "), 2) << "0, 41 and -1 are no runes";
    // Run gives true when the screen closed by itself and false when the script ran out first.
    // Right is the bump direction (1, 0) and is ignored, so it is Up that ends this visit.
    EXPECT_TRUE(Run("press Right\npress Up\n", [] { RunTouchEvent(11, 10, 1, 0); }));
    EXPECT_TRUE(Run("press Space\n", [] { RunTouchEvent(11, 10, 1, 0); }));
}

TEST_F(InteractionsTest, PriseGems) {
    NameItem(1, "Ruby", ItemType::Gem);
    NameItem(2, "Emerald", ItemType::Gem);
    struct Case {
        const char* what;
        int16_t gem2, dex;
        bool full;
        const char* said;
        int status, gems, fails;
    } cases[] = {
        {"two gems", 2, 12, false, "You pried off the gems!", 1, 2, 0},
        {"one gem", -1, 12, false, "You pried off the gem!", 1, 1, 0},
        {"gem 0 is no gem", 0, 12, false, "You pried off the gem!", 1, 1, 0},
        {"too clumsy", 2, 11, false, "off the gems!", 0, 0, 1},
        {"no room: the gems stay in the wall", 2, 12, true, "your pack for the gems!", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Start also clears the flags. Without it the status of 1 left by a successful case would
        // make the wall count as already prised in the next one.
        Start(1, 10, 10);
        Pc().stats[Stat::Dexterity] = c.dex;
        Event e = NewEvent(EventType::PriseGems);
        // Prising needs dexterity 12, so 12 succeeds and 11 fails. Flag 520 records that the gems
        // are gone; flag 521 gains 1 on a clumsy try, but not when the pack is full.
        e.priseGems = {12, 1, c.gem2, 520, 521, FlagOp::Add, 1, -1};
        Access(11, 10, Access::Wall);
        Put(11, 10, e);
        if (c.full) FillBackpack();
        // Counted after FillBackpack, so that whatever it put in the pack is not taken for prised
        // gems.
        const int before = Carried(1) + Carried(2);
        Touch("press P\npress L\n");
        // The expected text may be just the tail of a line, and "off the gems!" also fits the
        // success message. The flags and the gem count below are what tell the cases apart.
        EXPECT_TRUE(Traced(c.said));
        EXPECT_EQ(Flag(520), c.status);
        EXPECT_EQ(Carried(1) + Carried(2) - before, c.gems);
        EXPECT_EQ(Flag(521), c.fails);
    }
    // Prised: the menu says so and waits only for the arrow.
    Touch("wait 5\n");
    // The last case had no room and left flag 520 at 0, so the wall still offers its gems.
    EXPECT_FALSE(Traced("You have already prised"));
    Flag(520) = 1;
    Touch("wait 5\n");
    EXPECT_TRUE(Traced("You have already prised"));
}

// Blocks return to the cells of their push events. An occupancy entry holds the kind and then the
// block's home cell, so {Block, 20, 20} at (21, 22) is the block from (20, 20), moved.
TEST_F(InteractionsTest, ResetPushPutsTheBlocksBack) {
    for (int x = 20; x <= 22; ++x) {
        Event push = NewEvent(EventType::Push);
        Put(x, 20, push);
    }
    Event pad = NewEvent(EventType::PressurePad);
    pad.pressurePad = {530, FlagOp::Set, 1};
    Put(21, 22, pad);
    Event reset = NewEvent(EventType::ResetPush);
    reset.resetPush = {19, 19, 23, 23};
    Access(11, 10, Access::Wall);
    Put(11, 10, reset);
    SaveAs(1);
    Start(1, 10, 10);
    // One block moved onto the pad, one pushed out of the rectangle.
    *OccupancyAt(20, 20) = {Occupant::Free, -1, -1};
    *OccupancyAt(21, 22) = {Occupant::Block, 20, 20};
    // The block was written straight onto the pad without a push, so the pad's flag has to be set
    // by hand to match.
    Flag(530) = 1;
    *OccupancyAt(22, 20) = {Occupant::Free, -1, -1};
    *OccupancyAt(30, 20) = {Occupant::Block, 22, 20};
    Touch("press P\n");
    EXPECT_EQ(OccupancyAt(20, 20)->kind, Occupant::Block);
    // Cell (22, 20) gets a block again although its old one still stands at (30, 20): the reset
    // restores homes and does not fetch strays from outside the rectangle.
    EXPECT_EQ(OccupancyAt(22, 20)->kind, Occupant::Block);
    EXPECT_EQ(OccupancyAt(21, 22)->kind, Occupant::Free);
    EXPECT_EQ(Flag(530), 0) << "the pad lets go";
    EXPECT_EQ(OccupancyAt(30, 20)->kind, Occupant::Block) << "outside the rectangle, untouched";

    // A rectangle past the map's edges or turned over does nothing harmful.
    ResetPushBlocks(-100, -100, 400, 400);
    ResetPushBlocks(30, 30, 10, 10);
    EXPECT_EQ(OccupancyAt(20, 20)->kind, Occupant::Block);
}

TEST_F(InteractionsTest, UseSpellAndToggleTexts) {
    Text(6, 0, "Cold runes glow.");
    Event spell = NewEvent(EventType::UseSpell);
    spell.activeText = 6;
    Access(11, 10, Access::Wall);
    Put(11, 10, spell);
    Touch("press L\n");
    EXPECT_TRUE(Traced("Cold runes glow."));
    // One row higher than in a switch's menu, where the action line takes 150 and (L)eave follows
    // at 165.
    EXPECT_TRUE(Traced(At(465, 150, "(L)eave")));
}

class ItemPlaceTest : public InteractionsTest {
protected:
    void SetUp() override {
        // The base class goes first, because the item names and the emptied pack are changes to
        // the game state it prepares.
        InteractionsTest::SetUp();
        NameItem(1, "Green Gem", ItemType::Gem);
        // Items 60 and 61 share a type while 62 does not, which is what separates the exact rule
        // from the same-type rule in the tests below.
        NameItem(60, "Short Sword", ItemType::Weapon1H);
        NameItem(61, "Long Sword", ItemType::Weapon1H);
        NameItem(62, "Goblet", ItemType::Quest);
        NameItem(63, "Silver Key", ItemType::Quest);
        EmptyPack();
    }
    // An empty pack, so that the first cell holds what a case carries.
    static void EmptyPack() {
        for (int e = 0; e < kBackpackEntries; ++e) FreeEntry(e);
    }
    // A place east of the character for item 60; flags from 540.
    static Event& PutPlace(int16_t rule, int16_t removable = 1, int16_t noGreenGem = 0) {
        Event e = NewEvent(EventType::UseItem);
        // Item 60 is the one that earns success, adding 1 to flag 541. Flag 540 says whether
        // something is placed, 542 holds its item number, and 543 and 544 keep the two values it
        // was carried with.
        e.useItem = {60, 541, FlagOp::Add, 1, removable, 540, rule, 542, 543, 544, noGreenGem};
        e.activeText = kNoText;
        Access(11, 10, Access::Wall);
        return Put(11, 10, e);
    }
    // The first backpack cell and the Cancel button of the selection screen.
    static constexpr const char* kFirstCell = "click 190 85\n";
    static constexpr const char* kCancel = "click 290 380\n";
};

TEST_F(ItemPlaceTest, WhatAPlaceTakes) {
    struct Case {
        int rule, noGreenGem, item;
        bool accepted;
    } cases[] = {
        {0, 0, 60, true}, {0, 0, 61, false}, {1, 0, 61, true}, {1, 0, 62, false},
        {2, 0, 62, true}, {2, 1, 1, false},  {2, 0, 1, true},  {7, 0, 60, false},
    };
    // Rule 0 takes the required item alone, rule 1 anything of its type, rule 2 anything at all,
    // except item 1 when noGreenGem is set. An unknown rule such as 7 refuses even the required
    // item.
    for (const Case& c : cases)
        EXPECT_EQ(PlaceAccepted(c.rule, 60, c.noGreenGem, c.item), c.accepted) << c.rule << " " << c.item;
    EXPECT_FALSE(PlaceAccepted(1, 999, 0, 61)) << "a required item past the table has no type";
}

TEST_F(ItemPlaceTest, PlaceAndRetrieve) {
    PutPlace(1);
    Carry(61, 2, 3);
    // Another sword of the same kind fits but gives no success.
    Touch(std::string("press P\n") + kFirstCell);
    EXPECT_TRUE(Traced("Select an item from your Backpack :"));
    EXPECT_EQ(Flag(540), 1);
    EXPECT_EQ(Flag(542), 61);
    // The 2 and 3 given to Carry are kept in the flags while the sword is out of the pack.
    EXPECT_EQ(Flag(543), 2);
    EXPECT_EQ(Flag(544), 3);
    EXPECT_EQ(Flag(541), 0);
    EXPECT_EQ(Carried(61), 0) << "the entry is freed";
    EXPECT_EQ(GridEntry(0, 0), -1);

    Touch("press R\npress L\n");
    EXPECT_TRUE(Traced(At(465, 135, "Long Sword")));
    EXPECT_TRUE(Traced("(R)etrieve Item"));
    EXPECT_EQ(Flag(540), 0);
    // An emptied place holds -1, not 0, as its item number.
    EXPECT_EQ(Flag(542), -1);
    EXPECT_EQ(Carried(61), 1);

    // The right sword: success on placing, taken back on retrieval.
    Carry(60);
    // The retrieved Long Sword is back in the first cell, so the Short Sword lies in the second,
    // 31 pixels to the right.
    Touch(std::string("press P\nclick 221 85\n"));
    EXPECT_EQ(Flag(542), 60);
    EXPECT_EQ(Flag(541), 1);
    FillBackpack();
    Touch("press R\npress Enter\npress L\n");
    EXPECT_TRUE(Traced("your pack for that item!"));
    EXPECT_EQ(Flag(540), 1) << "no room: it stays placed";
    EXPECT_EQ(Flag(541), 1);
}

TEST_F(ItemPlaceTest, RefusedCancelledAndBadFlags) {
    PutPlace(0, 1, 1);
    Carry(1);
    Touch(std::string("press P\n") + kFirstCell + "press Enter\n");
    EXPECT_TRUE(Traced("Hmm. That object does"));
    EXPECT_EQ(Flag(540), 0);
    EXPECT_EQ(Carried(1), 1) << "a refused item stays in the pack";
    Touch(std::string("press P\n") + kCancel);
    EXPECT_EQ(Carried(1), 1);
    // Cancelling is not a refusal: the screen closes without the message, and the gem stays in the
    // pack.
    EXPECT_FALSE(Traced("Hmm. That object does"));

    // A placed-item flag that holds no item number shows "?" and gives nothing.
    Flag(540) = 1;
    Flag(542) = 4000;
    Touch("press R\npress L\n");
    EXPECT_TRUE(Traced(At(465, 135, "?")));
    EXPECT_EQ(Flag(540), 1);
    // 4000 % 300 is 100: a number past the item table must not wrap round to a real item.
    EXPECT_EQ(Carried(4000 % 300), 0);
}

TEST_F(ItemPlaceTest, SwapItems) {
    Text(7, 0, "The keeper smiles.");
    Event e = NewEvent(EventType::SwapItem);
    e.swapItem = {62, 63, 7, {0, 0, 0}, {0, 0, 0}};
    e.activeText = kNoText;
    Access(11, 10, Access::Wall);
    Put(11, 10, e);
    // The exchange needs no key; the bump alone makes it if item 62 is carried. L just leaves the
    // screen.
    Touch("press L\n");
    EXPECT_FALSE(Traced("The keeper smiles."));
    Carry(62);
    Touch("press L\n");
    EXPECT_TRUE(Traced("The keeper smiles."));
    EXPECT_EQ(Carried(62), 0);
    EXPECT_EQ(Carried(63), 1);

    // A full backpack keeps what it had.
    EventAt(11, 10)->swapItem.takeItem = 63;
    EventAt(11, 10)->swapItem.giveItem = 62;
    NameItem(62, "Great Goblet", ItemType::Quest);
    gItems[62].pic = 130;  // two cells high: more than the key leaves
    // Fills the pack around the key, so giving it up would free one cell while the goblet needs
    // two. The trade must then leave the key where it was.
    FillBackpack();
    Touch("press Enter\npress L\n");
    EXPECT_EQ(Carried(63), 1);
    EXPECT_EQ(Carried(62), 0);
}

TEST_F(ItemPlaceTest, PlaceAndExchange) {
    Event e = NewEvent(EventType::SwapItem);
    // The two lists pair up by position: 60 is exchanged for 62 and 61 for 63. A 0 is an unused
    // place.
    e.swapItem = {0, 0, -1, {60, 61, 0}, {62, 63, 0}};
    e.activeText = kNoText;
    Access(11, 10, Access::Wall);
    Put(11, 10, e);
    Carry(61);
    Carry(5);
    Touch(std::string("press P\n") + kFirstCell + "press Enter\n");
    EXPECT_TRUE(Traced("The item has been exchanged!"));
    EXPECT_EQ(Carried(61), 0);
    EXPECT_EQ(Carried(63), 1);
    // Item 5 was carried second and still lies in the second cell. It is in neither pair, so it is
    // refused and kept.
    Touch(std::string("press P\nclick 221 85\npress Enter\n"));
    EXPECT_TRUE(Traced("That item did not fit."));
    EXPECT_EQ(Carried(5), 1);
}

TEST_F(ItemPlaceTest, TheGemWallThroughTheGameLoop) {
    PutPlace(0);
    SaveAs(1);
    Start(1, 10, 10);
    EmptyPack();
    Carry(60);
    // The second Right bumps the wall again after the sword is placed, and that visit shows the
    // "is placed here." line.
    Play(std::string("press Right\npress P\n") + kFirstCell + "press Right\npress L\n");
    EXPECT_EQ(Flag(541), 1);
    EXPECT_TRUE(Traced("is placed here."));
}

}  // namespace
}  // namespace playtest

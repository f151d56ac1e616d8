#include "events/interactions.h"

#include "event_fixture.h"
#include "events/dispatcher.h"
#include "rules/progression.h"

namespace playtest {
namespace {

class InteractionsTest : public EventTest {
protected:
    // A switch east of the character: setting in flag 500, success on flag 501.
    static Event& PutSwitch(int16_t type, int16_t critical, int16_t op, int16_t value) {
        Event e = NewEvent(EventType::Switch);
        e.switchEv = {type, 500, critical, 501, op, value, 0};
        e.activeText = kNoText;
        Access(11, 10, Access::Wall);
        return Put(11, 10, e);
    }
    void Touch(const std::string& script) {
        Run(script, [] { RunTouchEvent(11, 10, 1, 0); });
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
    Touch("press P\npress T\npress L\n");
    EXPECT_EQ(Flag(500), 0);
    EXPECT_EQ(SwitchSettings(9), 0);
}

TEST_F(InteractionsTest, TheCriticalValue) {
    // A lever that sets: the success flag follows it.
    PutSwitch(0, 1, FlagOp::Set, 1);
    Touch("press P\n");
    EXPECT_EQ(Flag(501), 1);
    Touch("press P\n");
    EXPECT_EQ(Flag(501), 0);

    // A dial that adds: reaching 3 adds once, leaving it takes it back.
    Start(1, 10, 10);
    PutSwitch(2, 3, FlagOp::Add, 1);
    Flag(500) = 2;
    Touch("press T\npress L\n");
    EXPECT_EQ(Flag(501), 1);
    Touch("press T\npress L\n");
    EXPECT_EQ(Flag(501), 0);
    EXPECT_EQ(Flag(500), 4);
    // The full circle in one visit: the dial stays open between turns.
    std::string turns;
    for (int i = 0; i < 10; ++i) turns += "press T\n";
    Touch(turns + "press L\n");
    EXPECT_EQ(Flag(500), 4);
    EXPECT_EQ(Flag(501), 0);
    EXPECT_EQ(CountTrace("The dial is set to 3."), 1);
}

TEST_F(InteractionsTest, TheFlashGoesOffOnceAfterALeverNeverAfterADial) {
    Flag(1905) = 1;
    PutSwitch(2, 99, FlagOp::Set, 1);
    Touch("press T\npress L\n");
    EXPECT_FALSE(Traced("sound sound/Laser.WAV"));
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
    gate.toggle = {501, FlagCmp::Equal, 0, 9, 0, 0, 0};
    Text(5, 0, "The portcullis is down.");
    gate.activeText = 5;
    Put(10, 11, gate);
    SaveAs(1);
    Start(1, 10, 10);
    Play("press Down\nwait 5\n");
    EXPECT_TRUE(Traced("The portcullis is down."));
    EXPECT_FALSE(Traced("sound sound/Text.WAV")) << "a toggle has no event sound";
    EXPECT_EQ(Pc().y, 10);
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
    for (const Case& c : cases) EXPECT_EQ(AnswerMatches(c.answer, c.typed), c.right) << c.typed;
}

TEST_F(InteractionsTest, TheRiddleDoorThroughTheGameLoop) {
    Event e = NewEvent(EventType::Answer);
    const int16_t word[8] = {'D', 'O', 'O', 'R', 0, 0, 0, 0};
    std::copy(word, word + 8, e.answer.answer);
    e.answer.successFlag = 510;
    e.answer.successOp = FlagOp::Set;
    e.answer.successValue = 1;
    Access(11, 10, Access::Wall);
    Put(11, 10, e);
    SaveAs(1);
    Start(1, 10, 10);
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
    gGame.runes[2] = 1;
    // The bump arrow held and pressed again does not end it; another arrow does.
    EXPECT_FALSE(Run("down Right\nwait 5\nup Right\npress Right\nwait 5\n", [] { RunTouchEvent(11, 10, 1, 0); }));
    EXPECT_TRUE(Traced(At(250, 170, RuneName(3))));
    EXPECT_TRUE(Traced("text 250 200 \"?\"")) << "rune 7, unknown, 30 pixels below";
    EXPECT_EQ(CountTrace("text 250 "), 2) << "0, 41 and -1 are no runes";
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
        Start(1, 10, 10);
        Pc().stats[Stat::Dexterity] = c.dex;
        Event e = NewEvent(EventType::PriseGems);
        e.priseGems = {12, 1, c.gem2, 520, 521, FlagOp::Add, 1, -1};
        Access(11, 10, Access::Wall);
        Put(11, 10, e);
        if (c.full) FillBackpack();
        const int before = Carried(1) + Carried(2);
        Touch("press P\npress L\n");
        EXPECT_TRUE(Traced(c.said));
        EXPECT_EQ(Flag(520), c.status);
        EXPECT_EQ(Carried(1) + Carried(2) - before, c.gems);
        EXPECT_EQ(Flag(521), c.fails);
    }
    // Prised: the menu says so and waits only for the arrow.
    Touch("wait 5\n");
    EXPECT_FALSE(Traced("You have already prised"));
    Flag(520) = 1;
    Touch("wait 5\n");
    EXPECT_TRUE(Traced("You have already prised"));
}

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
    Flag(530) = 1;
    *OccupancyAt(22, 20) = {Occupant::Free, -1, -1};
    *OccupancyAt(30, 20) = {Occupant::Block, 22, 20};
    Touch("press P\n");
    EXPECT_EQ(OccupancyAt(20, 20)->kind, Occupant::Block);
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
    EXPECT_TRUE(Traced(At(465, 150, "(L)eave")));
}

}  // namespace
}  // namespace playtest

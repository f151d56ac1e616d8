/*
 * Checks what map events do when the character touches a neighbouring cell or arrives on one. The
 * tests build an event, place it with Put and then call CellSolidToTouch, TouchCell or
 * StepOntoCell, the last two inside Run with a script of key presses. Results are read from the
 * return value, the character record, the flags and the trace. TouchCell takes an offset from the
 * character, who stands at (10, 10) unless a test moves it, while StepOntoCell acts on the cell
 * the character is on. Level, flags and character are shared state, so the table tests begin each
 * case with FreshLevel.
 */
#include "events/dispatcher.h"

#include "event_fixture.h"

namespace playtest {
namespace {

class DispatcherTest : public EventTest {
protected:
    void DressLevel() override { CaseTexts(); }
    // An empty level with the three texts the cases show.
    static void FreshLevel() {
        // The qualified call reaches the base version that this one hides. The texts go in after
        // it, so they are there for a case whatever the case before did to the level.
        PlayTest::FreshLevel();
        CaseTexts();
    }
    static void CaseTexts() {
        Text(1, 0, "Active words");
        Text(2, 0, "Else words");
        Text(3, 0, "Where to?");
    }
    // The active and else texts have different words, so the trace tells which of the two was
    // shown.
    static Event Described(int16_t type) {
        Event e = NewEvent(type);
        e.activeText = 1;
        e.elseText = 2;
        return e;
    }
    // The condition asks for flag 99 to equal 1, and no test here sets that flag, so the event
    // counts as inactive.
    static void Inactive(Event& e) {
        e.condFlag = 99;
        e.condOp = FlagCmp::Equal;
        e.condValue = 1;
    }
    // A flag that reads 1 afterwards shows that the event's done action ran; the tests use a
    // different flag number each so that they can tell them apart.
    static void DoneSets(Event& e, int flag) {
        e.doneFlag = static_cast<int16_t>(flag);
        e.doneOp = FlagOp::Set;
        e.doneValue = 1;
    }
};

TEST_F(DispatcherTest, WhatASolidBumpIs) {
    struct Case {
        const char* what;
        int16_t type;
        // Gets the event before it is placed, and may also change the cell or the flags, as the
        // wall and door rows do.
        std::function<void(Event&)> arrange;
        bool solid;
    } cases[] = {
        {"any event in a wall", EventType::Heal, [](Event&) { Access(11, 10, Access::Wall); }, true},
        {"any event in a blocked cell", EventType::Chest, [](Event&) { Access(11, 10, Access::Blocked); }, true},
        {"heal on open floor", EventType::Heal, [](Event&) {}, false},
        {"inactive push-against text in a wall",
         EventType::Text, [](Event& e) { Access(11, 10, Access::Wall); e.text.pushAgainst = 1; Inactive(e); }, false},
        {"active push-against text", EventType::Text, [](Event& e) { e.text.pushAgainst = 1; }, true},
        {"closed door", EventType::Door, [](Event& e) { e.door.statusFlag = 50; Flag(50) = 3; }, true},
        {"open door", EventType::Door, [](Event& e) { e.door.statusFlag = 50; Flag(50) = 1; }, false},
        {"closed simple door", EventType::SimpleDoor, [](Event& e) { e.simpleDoor.open = 0; }, true},
        {"open simple door", EventType::SimpleDoor, [](Event& e) { e.simpleDoor.open = 1; }, false},
        {"burning fire", EventType::Fire, [](Event& e) { e.fire.fireFlag = 51; }, true},
        {"toggle wall up without text",
         EventType::Toggle, [](Event& e) { e.toggle.toggleFlag = 52; e.toggle.toggleOp = FlagCmp::Equal; e.toggle.wallTile = 9; e.activeText = -1; }, false},
        {"toggle wall up with text",
         EventType::Toggle, [](Event& e) { e.toggle.toggleFlag = 52; e.toggle.toggleOp = FlagCmp::Equal; e.toggle.wallTile = 9; }, true},
        {"failed if got", EventType::IfGot, [](Event& e) { e.ifGot.kind1 = 2; }, true},
        {"present keeper", EventType::Shop, [](Event&) {}, true},
        {"absent keeper", EventType::Inn, [](Event& e) { Inactive(e); }, false},
        {"open hole", EventType::Dig, [](Event& e) { e.dig.dugFlag = 53; Flag(53) = 1; }, true},
        {"order button", EventType::Order, [](Event& e) { Inactive(e); }, true},
    };
    for (Case& c : cases) {
        // Without a new level the wall and blocked cell of the first two rows would still be there
        // for the third, which expects open floor.
        FreshLevel();
        Event e = Described(c.type);
        // Runs after FreshLevel, which would otherwise undo a wall set here, and before Put, so
        // that the placed event has the row's changes.
        c.arrange(e);
        Put(11, 10, e);
        EXPECT_EQ(CellSolidToTouch(11, 10), c.solid) << c.what;
    }
}

TEST_F(DispatcherTest, AnInactivePushAgainstTextInAWallShowsNothing) {
    Access(11, 10, Access::Wall);
    Event e = Described(EventType::Text);
    e.text.pushAgainst = 1;
    // Being inactive outweighs the wall: the touch gives 0 and shows no else text. The next test
    // has the same wall with pushAgainst at 0, and there the else text does appear.
    Inactive(e);
    Put(11, 10, e);
    // Starts at a value the checks never expect, so a run that does not reach the touch cannot
    // pass for a 0.
    int r = -1;
    Run("", [&] { r = TouchCell(1, 0); });
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(Traced("Else words"));
}

TEST_F(DispatcherTest, ATouchRunsTheEventOrShowsItsElseText) {
    Event e = Described(EventType::Text);
    e.text.pushAgainst = 1;
    Access(11, 10, Access::Wall);
    DoneSets(e, 70);
    Put(11, 10, e);
    int r = -1;
    Run("wait 5\n", [&] { r = TouchCell(1, 0); });
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(Traced("\"Active words\""));
    EXPECT_TRUE(Traced("sound sound/Text.WAV"));
    EXPECT_EQ(Flag(70), 1);
    EXPECT_TRUE(display.skipRedraw) << "the text stays up through the turn end";

    // A wall whose event is inactive: its else text, and no done flag.
    Flag(70) = 0;
    // Changes the event already on the map, so the wall and the done flag on 70 stay as they were
    // for the second touch.
    Event& ev = *EventAt(11, 10);
    // With pushAgainst still 1 the inactive event would show nothing, as in the test above.
    ev.text.pushAgainst = 0;
    Inactive(ev);
    Run("wait 5\n", [&] { r = TouchCell(1, 0); });
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(Traced("\"Else words\""));
    EXPECT_EQ(Flag(70), 0);
}

TEST_F(DispatcherTest, AnAbsentKeeperLetsTheCharacterInAndShowsTheElseTextOnArrival) {
    Event e = Described(EventType::Shop);
    Inactive(e);
    Put(11, 10, e);
    int r = -1;
    Run("", [&] { r = TouchCell(1, 0); });
    EXPECT_EQ(r, 0);
    // The touch gave 0 and left the way free; the test makes the move itself, because StepOntoCell
    // looks at the cell under the character.
    Pc().x = 11;
    EXPECT_TRUE(Run("press Enter\n", [] { StepOntoCell(CameFrom::West, 1); }));
    EXPECT_TRUE(Traced("\"Else words\""));
    EXPECT_FALSE(Traced("sound sound/Text.WAV"));
}

TEST_F(DispatcherTest, AShrunkCharacterOnlyFitsTinyPortalsButDoneFlagsStillApply) {
    Pc().tiny = 1;
    Event shop = Described(EventType::Shop);
    DoneSets(shop, 71);
    Put(11, 10, shop);
    int r = -1;
    Run("", [&] { r = TouchCell(1, 0); });
    // The shop blocks the shrunk character and makes no text sound, yet its done flag is set.
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Flag(71), 1);
    EXPECT_FALSE(Traced("sound/Text.WAV"));

    // Stands on the other side, at (9, 10), since the shop still fills (11, 10) and the blocked
    // character has not moved.
    Event portal = NewEvent(EventType::Portal);
    Access(9, 10, Access::Wall);
    portal.portal.blind = 1;
    portal.portal.tinyOnly = 1;
    portal.portal.destMap = 2;
    portal.portal.destX = 5;
    portal.portal.destY = 6;
    Put(9, 10, portal);
    // No key is scripted, so the blind portal has to carry the character off without waiting for
    // an answer, and from the touch alone, although it sits in a wall.
    Run("", [&] { r = TouchCell(-1, 0); });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Pc().level, 2);
    EXPECT_EQ(Pc().x, 5);
    EXPECT_EQ(Pc().y, 6);
    EXPECT_FALSE(Traced("sound/Text.WAV"));
}

TEST_F(DispatcherTest, TextOnArrival) {
    struct Case {
        int16_t cameFrom, activeText;
        int arrival;
        bool shows;
    } cases[] = {
        {CameFrom::Any, 1, CameFrom::North, true},
        {CameFrom::East, 1, CameFrom::East, true},
        {CameFrom::East, 1, CameFrom::North, false},
        {CameFrom::Any, kNoText, CameFrom::North, false},
    };
    // The text shows when cameFrom is Any or equals the arrival side, and there is a text to show.
    // An event set for East and entered from North stays silent, and so does its crash noise.
    for (const Case& c : cases) {
        FreshLevel();
        Event e = Described(EventType::Text);
        e.text.cameFrom = c.cameFrom;
        e.activeText = c.activeText;
        e.text.crashNoise = 1;
        DoneSets(e, 72);
        Put(10, 10, e);
        // Cleared before the step, so that a 1 left by the previous case cannot satisfy the check
        // below.
        Flag(72) = 0;
        Run("press Enter\n", [&] { StepOntoCell(c.arrival, 1); });
        EXPECT_EQ(Traced("\"Active words\""), c.shows) << c.cameFrom << " " << c.arrival;
        EXPECT_EQ(Traced("sound sound/Drop.WAV"), c.shows);
        EXPECT_EQ(Flag(72), 1) << "the done flag applies in every case";
    }
}

TEST_F(DispatcherTest, PortalDestinations) {
    struct Case {
        const char* what;
        int px, py;
        std::function<void(Event&)> arrange;
        int level, x, y;
    } cases[] = {
        {"plain", 20, 20, [](Event&) {}, 2, 5, 6},
        {"relative, held inside the map", 40, 45,
         [](Event& e) { e.portal.relative = 1; e.portal.xFlag = 80; e.portal.yFlag = 81; Flag(80) = 20; Flag(81) = -3; }, 1, 49, 43},
        {"alternative", 20, 20, [](Event& e) { e.portal.altFlag = 82; Flag(82) = 1; }, 1, 7, 8},
        {"alternative flag 0 never used", 20, 20, [](Event& e) { e.portal.altFlag = 0; Flag(0) = 1; }, 2, 5, 6},
    };
    // The relative row starts at x 40 with 20 in flag 80; the sum of 60 is past the edge, so x
    // ends at 49, and the level stays 1 although destMap is 2. An altFlag of 0 means no
    // alternative, even while flag 0 itself holds 1.
    for (Case& c : cases) {
        FreshLevel();
        SaveAs(1);
        Start(1, c.px, c.py);
        Event e = NewEvent(EventType::Portal);
        e.activeText = 3;
        e.portal.destMap = 2;
        e.portal.destX = 5;
        e.portal.destY = 6;
        e.portal.altMap = 1;
        e.portal.altX = 7;
        e.portal.altY = 8;
        // Comes after the common destinations, so a row changes just the fields it is about.
        c.arrange(e);
        Put(c.px, c.py, e);
        Run("press Y\n", [] { StepOntoCell(CameFrom::North, 1); });
        EXPECT_TRUE(Traced("\"Where to?\"")) << c.what;
        EXPECT_EQ(Pc().level, c.level) << c.what;
        EXPECT_EQ(Pc().x, c.x) << c.what;
        EXPECT_EQ(Pc().y, c.y) << c.what;
        // The last row sets flag 0, which must not stay set for whatever runs next.
        Flag(0) = 0;
    }
}

TEST_F(DispatcherTest, APortalWithoutWordsStillAsksAndNOrEscapeAnswerNo) {
    struct Case {
        const char* key;
        int level, x;
    } cases[] = {{"Escape", 1, 10}, {"N", 1, 10}, {"Y", 2, 5}};
    for (const Case& c : cases) {
        FreshLevel();
        StartHere(1, 10, 10);
        Event e = NewEvent(EventType::Portal);  // as the editor makes one: no text
        e.portal.destMap = 2;
        e.portal.destX = 5;
        e.portal.destY = 6;
        Put(10, 10, e);
        EXPECT_TRUE(Run(std::string("press ") + c.key + "\n", [] { StepOntoCell(CameFrom::North, 1); })) << c.key;
        // The searches below start from this position, which proves the order: question, then
        // choices, then a drawn frame.
        const int asked = Find(At(465, 120, "Step into the portal?"));
        ASSERT_GE(asked, 0) << c.key;
        EXPECT_GE(Find(At(465, 144, "(Y)es or (N)o"), asked), 0);
        EXPECT_GT(Find("frame ", asked), asked) << "the question is shown before the wait";
        EXPECT_EQ(Pc().level, c.level) << c.key;
        EXPECT_EQ(Pc().x, c.x) << c.key;
    }
}

TEST_F(DispatcherTest, APortalToAMissingLevelLeavesTheCharacterWhereItStands) {
    Access(5, 6, Access::Wall);  // where the portal points, on this level
    Event e = NewEvent(EventType::Portal);
    e.activeText = 3;
    e.portal.destMap = 9;
    e.portal.destX = 5;
    e.portal.destY = 6;
    Put(10, 10, e);
    // Together with the wall at (5, 6) this catches a portal that moves the character before the
    // level is known to load: it would land in the wall on the present level and be hurt.
    const int hp = Pc().hp;
    // Y accepts the portal's question, and Enter closes the error box.
    EXPECT_TRUE(Run("press Y\npress Enter\n", [] { StepOntoCell(CameFrom::North, 1); }));
    const int box = Find("\"ERROR: Level not found!\"");
    ASSERT_GE(box, 0);
    EXPECT_GT(box, Find("\"Where to?\"")) << "the box stands over the play screen";
    EXPECT_FALSE(Traced("a solid space!"));
    EXPECT_EQ(Pc().level, 1);
    EXPECT_EQ(Pc().x, 10);
    EXPECT_EQ(Pc().y, 10);
    EXPECT_EQ(Pc().hp, hp);
}

TEST_F(DispatcherTest, RandomTeleportAsksAfterItsText) {
    Event e = Described(EventType::RandomTeleport);
    // All destinations are the same, so the random choice cannot change the result.
    for (auto& d : e.randomTeleport.dest) d = Destination{2, 30, 31};
    Put(10, 10, e);
    Run("press N\n", [] { StepOntoCell(CameFrom::North, 1); });
    EXPECT_TRUE(Traced("\"Active words\""));
    EXPECT_EQ(Pc().level, 1);
    EXPECT_EQ(Pc().x, 10);

    // Answering N left the character on the event's cell, so the same step can be taken again.
    Run("press Y\n", [] { StepOntoCell(CameFrom::North, 1); });
    EXPECT_EQ(Pc().level, 2);
    EXPECT_EQ(Pc().x, 30);
    EXPECT_EQ(Pc().y, 31);
}

TEST_F(DispatcherTest, GuardPostsCatchTheUnhidden) {
    Event e = Described(EventType::Hide);
    e.hide.reqAgility = 6;
    e.hide.destMap = 1;
    e.hide.destX = 3;
    e.hide.destY = 4;
    Put(10, 10, e);
    Pc().hidden = 1;
    // Exactly the required Agility is enough: 6 against 6 passes while hidden, and 5 below does
    // not.
    Pc().stats[Stat::Agility] = 6;
    Run("", [] { StepOntoCell(CameFrom::North, 1); });
    EXPECT_EQ(Pc().x, 10);
    EXPECT_EQ(Pc().hidden, 1);

    Pc().stats[Stat::Agility] = 5;
    EXPECT_TRUE(Run("press Enter\n", [] { StepOntoCell(CameFrom::North, 1); }));
    EXPECT_EQ(Pc().hidden, 0);
    EXPECT_EQ(Pc().x, 3);
    EXPECT_EQ(Pc().y, 4);
    EXPECT_FALSE(Traced("sound sound/Click.WAV")) << "the guard's Enter makes no click";
    EXPECT_TRUE(Traced("\"You need Agility 6.\"")) << "the reason stands under the guard's text";

    // The guard sent the character to (3, 4), so it is put back on the post. Being caught also
    // cleared hidden, which is why Agility 9 fails this time.
    Pc().x = 10, Pc().y = 10;
    Pc().stats[Stat::Agility] = 9;
    Run("press Enter\n", [] { StepOntoCell(CameFrom::North, 1); });
    EXPECT_EQ(Pc().x, 3);
    EXPECT_TRUE(Traced("\"You were not hiding (H).\"")) << "agile enough, but seen";
}

TEST_F(DispatcherTest, IfGotTouchShowsItsTextAndBlocks) {
    Event e = Described(EventType::IfGot);
    e.ifGot.kind1 = 2;  // only while poisoned
    Put(11, 10, e);
    int r = -1;
    Run("wait 5\n", [&] { r = TouchCell(1, 0); });
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(Traced("\"Active words\""));
    // The event is unchanged; poison alone makes the condition hold, and the touch goes from
    // blocking with 1 to letting the character through with 0.
    Pc().poison = 1;
    Run("", [&] { r = TouchCell(1, 0); });
    EXPECT_EQ(r, 0);
}

}  // namespace
}  // namespace playtest

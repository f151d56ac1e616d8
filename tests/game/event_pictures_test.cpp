/*
 * Checks which picture a map event shows for its flags, and which flags drawing changes. Plain
 * tests call the picture functions with tables of inputs; the EventPictureView tests place events
 * beside the player, set flags, draw, and compare a cell's pixel with the colour of the expected
 * tile or figure. Drawing has side effects: a chest stores its default status, a closing wall
 * kills a monster, and a beam pays its success group. The number and order of Draw calls is
 * therefore part of each test, and state carries over from one Draw to the next.
 */
#include "game/event_pictures.h"

#include "data/map_tiles.h"

#include "platform/replay_host.h"
#include "../support/replay_run.h"
#include "view_fixture.h"

using namespace viewtest;

// The picture is a sum. Status 1, 2 or 3 gives 80, 82 or 84, and 4 and 5 share 84; strengths 21 to
// 31 add 6, 32 and up add 12, and a wall below adds 1. So status 2, strength 40 with a wall gives
// 82 + 12 + 1 = 95. A status outside 1 to 5 gives 0, no picture.
TEST(EventPictures, DoorPictureByStatusStrengthAndWallBelow) {
    struct Case {
        int status, strength;
        bool below;
        int pic;
    } cases[] = {
        {1, 0, false, 80},  {2, 0, false, 82},  {3, 0, false, 84},  {4, 10, true, 85},  {5, 0, false, 84},
        {3, 25, false, 90}, {3, 25, true, 91},  {1, 21, false, 86}, {1, 30, false, 86}, {3, 31, false, 90},
        {3, 32, false, 96}, {2, 40, true, 95},  {0, 0, false, 0},   {6, 0, false, 0},   {-1, 0, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoorPicture(c.status, c.strength, c.below), c.pic) << c.status << " " << c.strength;
}

// Picture 0 stands for 84. A first argument of 1 takes off 4 and a wall below adds 1, so 90
// becomes 90 - 4 + 1 = 87. A picture that isn't one of the doors, such as 400, is kept for 0 and
// vanishes for 1.
TEST(EventPictures, SimpleDoorPicture) {
    EXPECT_EQ(SimpleDoorPicture(0, 0, false), 84);
    EXPECT_EQ(SimpleDoorPicture(1, 0, true), 81);
    EXPECT_EQ(SimpleDoorPicture(0, 96, false), 96);
    EXPECT_EQ(SimpleDoorPicture(1, 96, false), 92);
    EXPECT_EQ(SimpleDoorPicture(1, 90, true), 87);
    EXPECT_EQ(SimpleDoorPicture(0, 400, true), 400);  // other pictures keep their orientation
    EXPECT_EQ(SimpleDoorPicture(1, 400, true), 0);
}

// One gem gives its own colour, and two equal gems the same one: 0,5 and 5,5 are both 1002.
// Different gems mix, and 4,5 and 5,4 both give 1007. Values without a colour fall back to the
// plain 999 when alone or first, but 2,9 keeps the 1000 of its first gem.
TEST(EventPictures, BeamColourTable) {
    struct Case {
        int g1, g2, pic;
    } cases[] = {
        {0, 0, 999},     {0, 1, 1006},   {-3, 3, 1000},  {0, 7, 1001},   {0, 5, 1002},   {0, 6, 999},
        {0, 12, 999},    {1, 0, 1006},   {1, 5, 1006},   {2, 0, 1000},   {8, 4, 1006},   {3, 5, 1008},
        {2, 9, 1000},    {4, 0, 1001},   {7, 2, 1006},   {4, 5, 1007},   {5, 0, 1002},   {5, 8, 1008},
        {5, 4, 1007},    {5, 5, 1002},   {6, 1, 999},    {9, 5, 999},
    };
    for (const Case& c : cases) EXPECT_EQ(BeamPicture(0, c.g1, c.g2), c.pic) << c.g1 << " " << c.g2;
    // A first argument of 1 picks the other plain beam, 998 in place of 999.
    EXPECT_EQ(BeamPicture(1, 0, 0), 998);
}

TEST(EventPictures, BeamOrderTracker) {
    // The right order walks 0..6.
    int s = 0;
    // The state counts the colours seen so far in the right order, and each call feeds the last
    // result back in.
    for (int p : {1002, 1008, 1000, 1006, 1001, 1007}) s = BeamOrderStep(s, p);
    EXPECT_EQ(s, 6);
    EXPECT_EQ(BeamOrderStep(1, 1002), 1);   // the same colour again keeps the state
    // State 1 waits for 1008, so 1006 breaks the order and the count starts over.
    EXPECT_EQ(BeamOrderStep(1, 1006), 0);
    // State 3 waits for 1006, yet 1001 leaves it at 3 where another wrong colour could cost the
    // whole count.
    EXPECT_EQ(BeamOrderStep(3, 1001), 3);
    EXPECT_EQ(BeamOrderStep(4, 1008), 0);
    // Once the order is complete a further colour leaves it complete; the plain beam on the next
    // line still clears it.
    EXPECT_EQ(BeamOrderStep(6, 1002), 6);
    EXPECT_EQ(BeamOrderStep(6, 999), 0);    // the plain beam always resets
    EXPECT_EQ(BeamOrderStep(2, 998), 0);
}

// Turns map cells into view cells, so tests can name map positions. The origin is taken once,
// after the player is placed at 10,10; a test that moves the player would have to take it again.
class EventPictureView : public ViewTest {
protected:
    ViewPoint o;
    void SetUp() override {
        ViewTest::SetUp();
        Place(10, 10);
        o = ViewOrigin();
    }
    uint16_t At(int x, int y) { return CellPixel(x - o.x, y - o.y); }
};

TEST_F(EventPictureView, SwitchTrapAndChestPictures) {
    Event sw = NewEvent(EventType::Switch);
    sw.switchEv.statusFlag = 400;
    sw.switchEv.pic = 600;
    SetEventAt(11, 10, sw);
    Event trap = NewEvent(EventType::Trap);
    trap.trap.statusFlag = 401;
    trap.trap.reqPerception = 15;
    SetEventAt(12, 10, trap);
    Event chest = NewEvent(EventType::Chest);
    chest.chest.statusFlag = 402;
    chest.chest.defaultStatus = 1;
    chest.chest.pic = 620;
    SetEventAt(13, 10, chest);
    gGame.pc.stats[Stat::Perception] = 10;

    // Flag value 2 shows the switch's own picture, 600, and 3 the next one, 601.
    SetFlag(400, 2);
    Draw();
    EXPECT_EQ(At(11, 10), TileColour(600));
    EXPECT_EQ(At(12, 10), TileColour(1));  // trap too well hidden
    EXPECT_EQ(At(13, 10), TileColour(621));  // default status 1: open
    // The chest's flag was unset, so the first draw stored the default status in it.
    EXPECT_EQ(GetFlag(402), 1);

    SetFlag(400, 3);
    // Perception equal to the required 15 is enough to see the trap.
    gGame.pc.stats[Stat::Perception] = 15;
    Draw();
    EXPECT_EQ(At(11, 10), TileColour(601));
    EXPECT_EQ(At(12, 10), TileColour(833));

    SetFlag(401, -1);  // sprung or disarmed: never shown
    // Both ways of seeing the trap are now met, so only the -1 in its flag can hide it.
    gGame.pc.trueSeeing = 1;
    Draw();
    EXPECT_EQ(At(12, 10), TileColour(1));
}

TEST_F(EventPictureView, LootPicturesFollowWhatIsLeft) {
    // An open chest shows its gold until the last slot is taken.
    Event chest = NewEvent(EventType::Chest);
    chest.chest.statusFlag = 402;
    chest.chest.defaultStatus = 1;
    chest.chest.pic = 602;
    // Each slot has its own taken flag, counted from this one: the gold in slot 0 uses 410 and the
    // draught in slot 3 uses 413. The basket does the same with 430 and 431.
    chest.chest.itemFlag = 410;
    chest.chest.item[0] = {144, 0, 40};
    chest.chest.item[3] = {16, 0, 0};
    SetEventAt(11, 10, chest);
    // A shovel in a heap, a basket of two things; both pictured by the top layer.
    Event shovel = NewEvent(EventType::Item);
    shovel.item.itemFlag = 420;
    shovel.item.item = 226;
    SetEventAt(12, 10, shovel);
    gLevel.topLayer[12][10] = 1074;
    Event basket = NewEvent(EventType::Items);
    basket.items.itemFlag = 430;
    basket.items.item[0] = {16, 0, 0};
    basket.items.item[1] = {41, 0, 0};
    SetEventAt(13, 10, basket);
    gLevel.topLayer[13][10] = 490;
    // The same picture on a cell without loot never changes.
    gLevel.topLayer[14][10] = 1074;

    Draw();
    EXPECT_EQ(At(11, 10), TileColour(603));
    EXPECT_EQ(At(12, 10), TileColour(1074));
    EXPECT_EQ(At(13, 10), TileColour(490));

    // Takes the gold, the first thing in the basket and the shovel. Only the heap is now empty, so
    // only its picture may change.
    SetFlag(410, -1);
    SetFlag(430, -1);
    SetFlag(420, -1);
    Draw();
    EXPECT_EQ(At(11, 10), TileColour(603)) << "the draught is still in it";
    EXPECT_EQ(At(13, 10), TileColour(490)) << "the rope is still there";
    EXPECT_EQ(At(12, 10), TileColour(606)) << "the heap without its shovel";
    EXPECT_EQ(At(14, 10), TileColour(1074));

    // With the last slots taken, the open chest goes from 603 to 608. The basket's picture has no
    // emptied form, so just the bottom layer remains.
    SetFlag(413, -1);
    SetFlag(431, -1);
    Draw();
    EXPECT_EQ(At(11, 10), TileColour(608)) << "the emptied iron-bound chest";
    EXPECT_EQ(At(13, 10), TileColour(gLevel.bottomLayer[13][10])) << "the basket is gone";
}

// A picture with an emptied form is swapped for it, 0 means nothing is drawn any more, and others
// come back unchanged. The open chest 603 becomes 608, while the closed 602 stays 602.
TEST(EventPictures, TakenPictures) {
    EXPECT_EQ(MapTile::TakenPicture(601), 607);
    EXPECT_EQ(MapTile::TakenPicture(603), 608);
    EXPECT_EQ(MapTile::TakenPicture(605), 609);
    EXPECT_EQ(MapTile::TakenPicture(1074), 606);
    EXPECT_EQ(MapTile::TakenPicture(490), 0);
    for (int pic : {0, 600, 602, 611, 621, 484}) EXPECT_EQ(MapTile::TakenPicture(pic), pic) << pic;
}

TEST_F(EventPictureView, ToggleWallCrushesAMonsterOnce) {
    ReplayHost host;
    // The replay gives the draws a host whose trace records the sounds counted at the end.
    RunReplay(host, "wait 1\n", [&] {
        gMonsters[3].combat = 8;
        gGame.pc.stats[Stat::Combat] = 6;
        Event& npc = PutMonster(12, 10, 3, 540, 500);  // 2 x 2
        npc.npc.killFlag = 501;
        // An adding kill group shows repeats: a second kill would leave 4 in flag 501 where 2 is
        // expected.
        npc.npc.killOp = FlagOp::Add;
        npc.npc.killValue = 2;
        // Flag 500 belongs to this monster. It stays 9 while the monster lives and reads -1 once
        // it has been crushed.
        SetFlag(500, 9);
        Event toggle = NewEvent(EventType::Toggle);
        toggle.toggle.toggleFlag = 502;
        toggle.toggle.toggleOp = FlagCmp::Equal;
        toggle.toggle.toggleValue = 1;
        toggle.toggle.wallTile = 640;
        // The toggle stands in the monster's anchor cell, so move the
        // monster's record elsewhere and point the grid at it.
        Event moved = *EventAt(12, 10);
        // A cell holds one event, so the copy taken above must exist before the record is removed
        // to make room for the toggle.
        RemoveEvent(12, 10);
        SetEventAt(20, 20, moved);
        SetEventAt(12, 10, toggle);
        BuildOccupancy();
        ClearOccupancy();
        // All four cells of the 2 x 2 body name 20,20, where the record now lies. That is how a
        // wall closing on 12,10 finds the monster, and why the whole body has to be freed with it.
        gOccupancy[12][10] = {Occupant::Monster, 20, 20};
        gOccupancy[13][10] = gOccupancy[12][11] = gOccupancy[13][11] = {Occupant::Extension, 20, 20};
        Draw();
        EXPECT_EQ(GetFlag(500), 9);  // wall down: nothing happens
        SetFlag(502, 1);
        Draw();
        EXPECT_EQ(GetFlag(500), -1);
        EXPECT_EQ(GetFlag(501), 2);
        EXPECT_EQ(gGame.pc.experience, 6);  // 8 - 6 + 4
        EXPECT_EQ(gOccupancy[12][10].kind, Occupant::Free);
        EXPECT_EQ(gOccupancy[13][11].kind, Occupant::Free);
        EXPECT_EQ(At(12, 10), TileColour(640));
        // The wall is still closed, but its cell is free now, so neither the kill flag nor the
        // experience may grow.
        Draw();
        EXPECT_EQ(GetFlag(501), 2);
        EXPECT_EQ(gGame.pc.experience, 6);
    });
    EXPECT_EQ(TraceWith(host, "sound sound/MonsterDie.WAV").size(), 1u);
    EXPECT_EQ(TraceWith(host, "sound sound/Splat.WAV").size(), 1u);
}

TEST_F(EventPictureView, BeamDrawsOnlyWhenAllFivePairsMatchAndPaysOnSuccess) {
    Event beam = NewEvent(EventType::Beam);
    for (int k = 0; k < 5; ++k) {
        beam.beam.onFlag[k] = static_cast<int16_t>(600 + k);
        beam.beam.onValue[k] = 1;
    }
    beam.beam.gemPlacedFlag = 610;
    beam.beam.gemPlace2Flag = 611;
    beam.beam.correctColour = 3;  // green
    beam.beam.successFlag = 612;
    beam.beam.successOp = FlagOp::Add;
    beam.beam.successValue = 1;
    SetEventAt(11, 10, beam);
    // Only four of the five pairs match, so the beam is neither drawn nor paid, even with a gem in
    // place.
    for (int k = 0; k < 4; ++k) SetFlag(600 + k, 1);
    SetFlag(610, 1);
    Draw();
    EXPECT_EQ(At(11, 10), TileColour(1));
    EXPECT_EQ(GetFlag(612), 0);

    SetFlag(604, 1);
    Draw();
    // Gem 1 with no second gem gives 1006, which is the colour asked for, so the success group is
    // paid in the same draw.
    EXPECT_EQ(At(11, 10), TileColour(1006));
    EXPECT_EQ(GetFlag(612), 1);
    Draw();  // an adding success group keeps adding while it is seen
    EXPECT_EQ(GetFlag(612), 2);

    EventAt(11, 10)->beam.correctColour = 6;  // the special order
    // State 3 waits for 1006, the colour this beam already has, so one draw moves it to 4. The
    // order isn't complete at 4, and flag 612 stays at 2.
    SetFlag(kBeamOrderFlag, 3);
    Draw();
    EXPECT_EQ(GetFlag(kBeamOrderFlag), 4);
    EXPECT_EQ(GetFlag(612), 2);
}

// The picture word sits at a different index for each type. Picture 0 hides an inn or a gamble
// event but is a real figure for a script, and a bank keeps its figure even when its condition
// fails.
TEST_F(EventPictureView, FirstGroupPictures) {
    struct Case {
        int16_t type;
        int word;  // index into p[] of the picture word
        int pic;
        bool inactive;
        uint16_t want;
    } cases[] = {
        {EventType::Shop, 1, 20, false, FigureColour(20)}, {EventType::Shop, 1, 20, true, TileColour(1)},
        {EventType::Inn, 1, 0, false, TileColour(1)},      {EventType::Inn, 1, 21, false, FigureColour(21)},
        {EventType::Bank, 0, 22, true, FigureColour(22)},  {EventType::Script, 1, 0, false, FigureColour(0)},
        {EventType::Text, 1, 23, true, TileColour(1)},     {EventType::Gas, 0, 0, false, TileColour(838)},
        {EventType::Fire, 0, 0, false, TileColour(707)},   {EventType::Gamble, 2, 24, false, FigureColour(24)},
        {EventType::Gamble, 2, 24, true, TileColour(1)},   {EventType::Gamble, 2, 0, false, TileColour(1)},
    };
    for (const Case& c : cases) {
        Event ev = NewEvent(c.type);
        ev.p[c.word] = static_cast<int16_t>(c.pic);
        if (c.type == EventType::Fire) ev.fire.fireFlag = 700;
        // Flag 701 is never set, so asking for 5 makes the condition fail and the event inactive.
        if (c.inactive) {
            ev.condFlag = 701;
            ev.condOp = FlagCmp::Equal;
            ev.condValue = 5;
        }
        SetEventAt(11, 10, ev);
        Draw();
        EXPECT_EQ(At(11, 10), c.want) << c.type;
    }
    SetFlag(700, 1);  // the fire is out
    Draw();
    EXPECT_EQ(At(11, 10), TileColour(1));
}

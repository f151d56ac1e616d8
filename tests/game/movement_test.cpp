/*
 * Lays access codes, events, blocks, boats and monsters around the character on a level in memory
 * and checks whether a single step is let through. Try runs TryMove under the replay host and
 * hands back its answer, 1 for a step that may be taken and 0 for a refused one; sounds are then
 * read from the trace, and side effects from the flags and gOccupancy. TryMove leaves the
 * character where it stands, so a test that walks on sets Pc().x itself. Boats and push blocks
 * have to be in gOccupancy before the step, by BuildOccupancy after Put or by a direct write. The
 * last test turns to the death scene and the cause it reports.
 */
#include "game/movement.h"

#include "events/passage.h"

#include "play_fixture.h"

namespace playtest {
namespace {

class MovementTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartHere(1, 10, 10);
    }
    // Try to step from the character's cell by (dx, dy) under the host.
    int Try(int dx, int dy) {
        // Starts at -1, which is neither answer of TryMove, so a run that never reaches the call
        // fails the comparison with 0 or 1.
        int r = -1;
        Run("", [&] { r = TryMove(Pc().x + dx, Pc().y + dy, dx, dy, Pc().x, Pc().y); });
        return r;
    }
    static void Boat(int x, int y) {
        // The event alone is not enough: the step looks for the boat in gOccupancy, which
        // BuildOccupancy fills from the level's events.
        Put(x, y, EventType::Boat);
        BuildOccupancy();
    }
};

TEST_F(MovementTest, AccessCodesDecideAndFootstepsPlay) {
    struct Case {
        int16_t access;
        bool waterWalking;
        int expect;
        const char* sound;
    } cases[] = {
        {Access::Exit, false, 1, "sound/Walk.WAV"},       {Access::Overhang, false, 1, "sound/Walk.WAV"},
        {Access::Blocked, false, 0, nullptr},             {Access::Wall, false, 0, nullptr},
        {Access::Water, false, 0, nullptr},               {Access::Water, true, 1, "sound/WaterWalk.WAV"},
    };
    for (const Case& c : cases) {
        Access(11, 10, c.access);
        Pc().waterWalking = c.waterWalking;
        EXPECT_EQ(Try(1, 0), c.expect) << c.access;
        // Counts every sound of the run, so a second effect beside the footstep would fail too.
        // The trace starts anew with each Run, which is why the count stays at 1 from case to
        // case.
        EXPECT_EQ(CountTrace("sound sound/"), c.sound ? 1 : 0) << c.access;
        if (c.sound) {
            EXPECT_TRUE(Traced(c.sound));
        }
    }
    // With walkSound at 0 the step onto open floor is still allowed but silent.
    Pc().walkSound = 0;
    Access(11, 10, Access::Open);
    EXPECT_EQ(Try(1, 0), 1);
    EXPECT_FALSE(Traced("sound/Walk"));
}

TEST_F(MovementTest, TheBoatCarriesTheCharacterOverWater) {
    for (int x = 11; x < 14; ++x) Access(x, 10, Access::Water);
    EXPECT_EQ(Try(1, 0), 0) << "water without a boat";

    // Into the boat lying on the water, then on with it.
    Boat(11, 10);
    EXPECT_EQ(Try(1, 0), 1);
    // The step into the boat left the boat on (11, 10). The character is put there by hand, so the
    // next step starts on the boat's cell and takes the boat along to (12, 10).
    Pc().x = 11;
    EXPECT_EQ(Try(1, 0), 1);
    EXPECT_EQ(gOccupancy[12][10].kind, Occupant::Boat);
    EXPECT_EQ(gOccupancy[12][10].eventX, 11) << "the boat keeps its event";
    EXPECT_EQ(gOccupancy[11][10].kind, Occupant::Free);

    // A raised toggle wall stops the boat where it is.
    Pc().x = 12;
    // The wall stands while flag 5 equals 1. BuildOccupancy is not called again after the Put, so
    // gOccupancy still has the boat on (12, 10), where the last step left it.
    Event t = NewEvent(EventType::Toggle);
    t.toggle.toggleFlag = 5;
    t.toggle.toggleOp = FlagCmp::Equal;
    t.toggle.toggleValue = 1;
    t.toggle.wallTile = 300;
    Put(13, 10, t);
    Flag(5) = 1;
    EXPECT_EQ(Try(1, 0), 0);
    EXPECT_EQ(gOccupancy[12][10].kind, Occupant::Boat);
    EXPECT_EQ(gOccupancy[13][10].kind, Occupant::Free);
}

TEST_F(MovementTest, BlocksMoveOnlyOntoFreeFloor) {
    // The character pushes east into the block at blockX.
    struct Case {
        const char* what;
        int blockX;
        std::function<void()> arrange;
        bool moves;
    } cases[] = {
        {"free floor", 11, [] {}, true},
        {"a wall", 11, [] { Access(12, 10, Access::Wall); }, false},
        {"blocked", 11, [] { Access(12, 10, Access::Blocked); }, false},
        {"water", 11, [] { Access(12, 10, Access::Water); }, false},
        {"another block", 11, [] { Put(12, 10, EventType::Push); }, false},
        {"off the map", 49, [] {}, false},
    };
    for (Case& c : cases) {
        // Walls, water and the second block of the previous case must go before the next one is
        // arranged. BuildOccupancy comes last, once both blocks are placed.
        FreshLevel();
        c.arrange();
        Put(c.blockX, 10, EventType::Push);
        BuildOccupancy();
        Pc().x = static_cast<int16_t>(c.blockX - 1);
        EXPECT_EQ(Try(1, 0), c.moves ? 1 : 0) << c.what;
        EXPECT_EQ(gOccupancy[c.blockX][10].kind, c.moves ? Occupant::Free : Occupant::Block) << c.what;
        // The cell beyond is looked at only after a successful push. In the case at x = 49 it
        // would be column 50, which is off the map.
        if (c.moves) {
            EXPECT_EQ(gOccupancy[c.blockX + 1][10].kind, Occupant::Block);
            EXPECT_EQ(gOccupancy[c.blockX + 1][10].eventX, c.blockX) << "the block keeps its event";
        }
    }
}

TEST_F(MovementTest, BlocksPressReleaseAndSpendOnTheirWay) {
    // Pad A under the block at (11, 10), pad B at (12, 10), an armed trap at (13, 10).
    auto pad = [](int x, int flag, int16_t op, int16_t value) {
        // The success operation is what pressing the pad does to its flag; releasing it undoes
        // that. Add 3 takes flag 20 from 0 to 3 and back to 0, and Set 7 is undone by setting flag
        // 21 to 0.
        Event p = NewEvent(EventType::PressurePad);
        p.pressurePad.successFlag = static_cast<int16_t>(flag);
        p.pressurePad.successOp = op;
        p.pressurePad.successValue = value;
        Put(x, 10, p);
    };
    pad(11, 20, FlagOp::Add, 3);
    pad(12, 21, FlagOp::Set, 7);
    Event trap = NewEvent(EventType::Trap);
    // This flag holds the trap's state and becomes -1 once the trap has gone off. Damage type 3 is
    // the one heard as Fire.WAV below.
    trap.trap.statusFlag = 22;
    trap.trap.damageType = 3;
    Put(13, 10, trap);
    // The block starts on pad A, which it has pressed.
    gOccupancy[11][10] = {Occupant::Block, 11, 10};
    Flag(20) = 3;

    EXPECT_EQ(Try(1, 0), 1);
    EXPECT_EQ(Flag(20), 0) << "pad A released";
    EXPECT_EQ(Flag(21), 7) << "pad B pressed";
    EXPECT_TRUE(Traced("sound sound/Click.WAV"));

    // From (11, 10) the next push moves the block from pad B onto the trap, so one step both
    // releases a pad and sets off a trap.
    Pc().x = 11;
    EXPECT_EQ(Try(1, 0), 1);
    EXPECT_EQ(Flag(21), 0) << "pad B released by the block";
    EXPECT_EQ(Flag(22), -1) << "trap spent";
    EXPECT_TRUE(Traced("sound sound/Fire.WAV"));
    EXPECT_EQ(gOccupancy[13][10].kind, Occupant::Block);
}

TEST_F(MovementTest, SteppingOffAPadReleasesIt) {
    Event p = NewEvent(EventType::PressurePad);
    p.pressurePad.successFlag = 30;
    p.pressurePad.successOp = FlagOp::Subtract;
    p.pressurePad.successValue = 2;
    Put(10, 10, p);
    // The pad under the character counts as pressed: Subtract 2 has taken flag 30 from 0 to -2,
    // and stepping off adds the 2 back.
    Flag(30) = -2;
    EXPECT_EQ(Try(1, 0), 1);
    EXPECT_EQ(Flag(30), 0);
    EXPECT_TRUE(Traced("sound sound/Click.WAV"));
}

TEST_F(MovementTest, EventsThatForbidAndOverride) {
    struct Case {
        const char* what;
        // Fills the event before it is put on (11, 10), and may also write flags or the access
        // code there. FreshLevel runs before it in the loop, so an access code set here lasts
        // until the step.
        std::function<void(Event&)> arrange;
        int16_t type;
        int expect;
    } cases[] = {
        {"dug hole", [](Event& e) { e.dig.dugFlag = 40; Flag(40) = 1; }, EventType::Dig, 0},
        {"undug", [](Event& e) { e.dig.dugFlag = 40; Flag(40) = 0; }, EventType::Dig, 1},
        {"burning fire", [](Event& e) { e.fire.fireFlag = 41; Flag(41) = 0; }, EventType::Fire, 0},
        {"fire out, even while active", [](Event& e) { e.fire.fireFlag = 41; Flag(41) = 1; }, EventType::Fire, 1},
        {"inactive fire", [](Event& e) { e.condFlag = 42; e.condOp = FlagCmp::Equal; e.condValue = 1; e.fire.fireFlag = 41; Flag(41) = 0; }, EventType::Fire, 1},
        {"closed door", [](Event& e) { e.door.statusFlag = 43; Flag(43) = 3; }, EventType::Door, 0},
        {"broken door", [](Event& e) { e.door.statusFlag = 43; Flag(43) = 2; }, EventType::Door, 1},
        {"intact crack", [](Event& e) { e.crack.statusFlag = 44; Flag(44) = 0; }, EventType::Crack, 0},
        {"active shop", [](Event&) {}, EventType::Shop, 0},
        {"active solid script", [](Event&) {}, EventType::Script, 0},
        {"push-against text", [](Event& e) { e.text.pushAgainst = 1; }, EventType::Text, 0},
        {"plain text", [](Event&) {}, EventType::Text, 1},
        {"beam on a wall", [](Event&) { Access(11, 10, Access::Wall); }, EventType::Beam, 1},
        {"heal place", [](Event&) {}, EventType::Heal, 1},
    };
    for (Case& c : cases) {
        FreshLevel();
        Event e = NewEvent(c.type);
        c.arrange(e);
        Put(11, 10, e);
        EXPECT_EQ(Try(1, 0), c.expect) << c.what;
    }
}

TEST_F(MovementTest, IfGotGates) {
    gItems[50].pic = 0;
    gItems[51].pic = 0;
    ASSERT_TRUE(GiveItem(50, 0, 0));
    struct Case {
        const char* what;
        // Four pairs of kind and item: the first two must hold, the last two must not. Kind 0 asks
        // for a carried item, 1 for a worn one, 2 for poison and 3 for disease. Item 0 leaves a
        // pair of kind 0 untested. So {0, 50, 0, 0, 0, 0, 0, 51} passes with 50 in the pack and 51
        // absent.
        int16_t words[8];
        int poison, diseased, expect;
    } cases[] = {
        {"carrying 50", {0, 50, 0, 0, 0, 0, 0, 0}, 0, 0, 1},
        {"carrying 51", {0, 51, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {"wearing 50 (only carried)", {1, 50, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {"50 and 51", {0, 50, 0, 51, 0, 0, 0, 0}, 0, 0, 0},
        {"50 but not if 50", {0, 50, 0, 0, 0, 50, 0, 0}, 0, 0, 0},
        {"50 and not if 51", {0, 50, 0, 0, 0, 0, 0, 51}, 0, 0, 1},
        {"poisoned, not poisoned", {2, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {"poisoned, poisoned", {2, 0, 0, 0, 0, 0, 0, 0}, 1, 0, 1},
        {"poisoned, later tests ignored", {2, 0, 0, 51, 0, 0, 0, 0}, 1, 0, 1},
        {"diseased", {3, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 1},
        {"diseased, healthy", {3, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Event e = NewEvent(EventType::IfGot);
        // Writes all eight words starting at kind1, which relies on the ifGot fields lying one
        // after the other in the order of the table.
        std::copy(std::begin(c.words), std::end(c.words), &e.ifGot.kind1);
        Put(11, 10, e);
        Pc().poison = static_cast<int16_t>(c.poison);
        Pc().diseased = c.diseased;
        EXPECT_EQ(IfGotPasses(e), c.expect) << c.what;
        EXPECT_EQ(Try(1, 0), c.expect) << c.what;
    }
}

TEST_F(MovementTest, MonstersInTheWayAreAttackedThroughTheirAnchor) {
    // A two-wide monster anchored at (11, 9): cells (11, 9) and (12, 9).
    PutMonster(11, 9, 3, 400, 60);
    Pc().x = 12;
    Pc().y = 10;
    EXPECT_EQ(Try(0, -1), 0) << "its right half";
    Pc().x = 13;
    Pc().y = 9;
    EXPECT_EQ(Try(-1, 0), 0) << "from the east";

    // A two-by-two anchored at (20, 20): the lower right cell is covered.
    PutMonster(20, 20, 4, 550, 61);
    Pc().x = 22;
    Pc().y = 21;
    EXPECT_EQ(Try(-1, 0), 0);

    // An inactive monster does not stop the character.
    Event& m = PutMonster(30, 30, 5, 10, 62);
    m.condFlag = 63;
    m.condOp = FlagCmp::Equal;
    m.condValue = 1;
    Pc().x = 29;
    Pc().y = 30;
    EXPECT_EQ(Try(1, 0), 1);
}

TEST_F(MovementTest, DeathSceneTellsHowTheCharacterDied) {
    gDeathCause.splat = 2;
    gDeathCause.manner = 1;
    // Splat 2 picks the sound and manner 1 the petrified message. The scene clears both fields, so
    // this cause is not told again at the next death.
    EXPECT_TRUE(Run("press Enter\n", [] { DeathScene(1); }));
    EXPECT_TRUE(Traced("sound sound/Splat.WAV"));
    EXPECT_TRUE(Traced("\"   You have been petrified.\""));
    EXPECT_EQ(gDeathCause.splat, 0);
    EXPECT_EQ(gDeathCause.manner, 0);
}

}  // namespace
}  // namespace playtest

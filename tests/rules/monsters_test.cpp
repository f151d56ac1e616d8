/*
 * These tests check how monsters choose and take a turn: which ones are listed to act, whether
 * they walk, wait or attack, and which cells they may enter. A monster moves only on the occupancy
 * grid. Its event stays where it was placed, and each grid cell it covers names that event by its
 * coordinates. Calls therefore take the monster's present grid position, while hit points are read
 * through the event's status flag. Tests that need several separate levels call SetUp again before
 * each case.
 */
#include "rules/monsters.h"

#include <vector>

#include "monster_fixture.h"

namespace monstertest {
namespace {

struct Cell {
    int x, y;
};

// The fixture adds nothing of its own; it gives these tests a suite name apart from the other
// users of the shared set-up.
class MonstersTest : public MonsterRulesTest {};

// Where a monster of each footprint ends up after one step toward the
// character, and that its footprint stays whole there.
TEST_F(MonstersTest, StepTowardTheCharacter) {
    // The expected cell is that of the anchor, the top-left cell of the footprint. With the
    // character at (15, 12) the distances from (10, 10) are 5 and 2, so x is tried first. At (12,
    // 14) they are 2 and 4, so y goes first, and x is the fallback when a wall refuses it. In the
    // last case a step south would cover the wall at (48, 12) and a step east would cover column
    // 50, so the monster stays.
    struct Case {
        const char* what;
        int pic;
        Cell from, pc;
        std::vector<Cell> walls;
        Cell to;
    } cases[] = {
        {"farther in x: x first", kOneCell, {10, 10}, {15, 12}, {}, {11, 10}},
        {"equal distances: y first", kOneCell, {10, 10}, {12, 12}, {}, {10, 11}},
        {"character west", kOneCell, {10, 10}, {4, 10}, {}, {9, 10}},
        {"character north", kOneCell, {10, 10}, {10, 4}, {}, {10, 9}},
        {"x refused: y fallback with +1 on the same row", kOneCell, {10, 10}, {15, 10}, {{11, 10}}, {10, 11}},
        {"y refused: x fallback", kOneCell, {10, 10}, {12, 14}, {{10, 11}}, {11, 10}},
        {"both refused: stays", kOneCell, {10, 10}, {15, 10}, {{11, 10}, {10, 11}}, {10, 10}},
        {"two wide east keeps its anchor", kTwoWide, {10, 10}, {20, 10}, {}, {11, 10}},
        {"two wide west", kTwoWide, {10, 10}, {2, 10}, {}, {9, 10}},
        {"two wide south", kTwoWide, {10, 10}, {10, 20}, {}, {10, 11}},
        {"two wide: a wall under its second cell", kTwoWide, {10, 10}, {10, 20}, {{11, 11}}, {11, 10}},
        {"two high south keeps its anchor", kTwoHigh, {10, 10}, {10, 20}, {}, {10, 11}},
        {"two high north", kTwoHigh, {10, 10}, {10, 2}, {}, {10, 9}},
        {"two high east", kTwoHigh, {10, 10}, {20, 10}, {}, {11, 10}},
        {"two by two east", kTwoByTwo, {10, 10}, {20, 10}, {}, {11, 10}},
        {"two by two south", kTwoByTwo, {10, 10}, {10, 20}, {}, {10, 11}},
        {"two by two west", kTwoByTwo, {10, 10}, {2, 10}, {}, {9, 10}},
        {"two by two north", kTwoByTwo, {10, 10}, {10, 2}, {}, {10, 9}},
        {"two by two at the east edge", kTwoByTwo, {48, 10}, {49, 20}, {{48, 12}}, {48, 10}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh level, or the walls and monsters of the case before would
        // still be in the way.
        SetUp();
        MonsterDef& d = Kind(1, c.pic);
        for (const Cell& w : c.walls) gLevel.accessLayer[w.x][w.y] = Access::Wall;
        Place(c.from.x, c.from.y, 1, 100);
        Pc().x = static_cast<int16_t>(c.pc.x);
        Pc().y = static_cast<int16_t>(c.pc.y);
        MonsterStepToward(c.from.x, c.from.y, 1);
        int w = 1, h = 1;
        MonsterFootprint(d.pic, w, h);
        int anchors, extensions;
        // Cells are counted by the event's original position, because they keep naming it after
        // the monster has moved.
        Count(c.from.x, c.from.y, anchors, extensions);
        EXPECT_EQ(anchors, 1) << c.what;
        // Every cell but the anchor is an extension, so a two by two monster has 3. Cells left
        // behind by the step would make the count too high.
        EXPECT_EQ(extensions, w * h - 1) << c.what;
        EXPECT_EQ(At(c.to.x, c.to.y), Occupant::Monster) << c.what;
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < h; ++j)
                if (i || j) {
                    EXPECT_EQ(At(c.to.x + i, c.to.y + j), Occupant::Extension) << c.what;
                }
    }
}

// Each movement rule on its own: a step from (10, 10) east onto (11, 10).
TEST_F(MonstersTest, MovementRules) {
    // Most event cases give the monster the ability to open doors, so their refusal cannot be put
    // down to a lack of it.
    struct Case {
        const char* what;
        int16_t access;
        int water, walls, opensDoors;
        int16_t event;  // at (11, 10), -1 none
        bool moves;
    } cases[] = {
        {"open ground", Access::Open, 0, 0, 0, -1, true},
        {"overhang", Access::Overhang, 0, 0, 0, -1, true},
        {"exit", Access::Exit, 0, 0, 0, -1, true},
        {"blocked", Access::Blocked, 0, 0, 0, -1, false},
        {"wall", Access::Wall, 0, 0, 0, -1, false},
        {"water for a land monster", Access::Water, 0, 0, 0, -1, false},
        {"water for a water monster", Access::Water, 1, 0, 0, -1, true},
        {"land for a water monster", Access::Open, 1, 0, 0, -1, false},
        {"a wall walker in a wall", Access::Wall, 0, 1, 0, -1, true},
        {"an inn", Access::Open, 0, 0, 1, EventType::Inn, false},
        {"a bank", Access::Open, 0, 0, 1, EventType::Bank, false},
        {"a vault", Access::Open, 0, 0, 1, EventType::Vault, false},
        {"a shrine", Access::Open, 0, 0, 1, EventType::Shrine, false},
        {"a trainer", Access::Open, 0, 0, 1, EventType::Train, false},
        {"a trap", Access::Open, 0, 0, 1, EventType::Trap, false},
        {"a solid script", Access::Open, 0, 0, 1, EventType::Script, false},
        {"a text", Access::Open, 0, 0, 0, EventType::Text, true},
        {"a closed door", Access::Open, 0, 0, 1, EventType::Door, false},
    };
    for (const Case& c : cases) {
        SetUp();
        MonsterDef& d = Kind(1, kOneCell);
        d.waterMonster = c.water;
        d.walksThroughWalls = c.walls;
        d.opensDoors = c.opensDoors;
        // A water monster starts on water, so its own cell is one it could stand on and only the
        // target cell is being judged.
        gLevel.accessLayer[10][10] = c.water ? Access::Water : Access::Open;
        gLevel.accessLayer[11][10] = c.access;
        if (c.event != -1) {
            Event& ev = Put(11, 10, c.event);
            // Status 3 is one of the closed ones, and it refuses even a monster that opens doors.
            if (c.event == EventType::Door) ev.door.defaultStatus = 3;
        }
        // The monster is placed after the event because Place rebuilds the grid and Put does not.
        Place(10, 10, 1, 100);
        // The last two arguments are the step, and the result is 1 for a step taken and 0 for one
        // refused.
        EXPECT_EQ(TryMonsterStep(1, 10, 10, 1, 0), c.moves ? 1 : 0) << c.what;
        // A refused step must also leave the monster where it was on the grid.
        EXPECT_EQ(At(c.moves ? 11 : 10, 10), Occupant::Monster) << c.what;
    }
}

TEST_F(MonstersTest, NoStepOntoTheCharacterOrAnotherOccupant) {
    Kind(1, kTwoWide);
    Place(10, 10, 1, 100);
    Pc().x = 12;
    Pc().y = 10;
    // After the step the footprint would be (11, 10) and (12, 10), and the character stands on the
    // second of them.
    EXPECT_EQ(TryMonsterStep(1, 10, 10, 1, 0), 0) << "its second cell would cover the character";
    Pc().x = 30;
    Put(12, 11, EventType::Push);
    // Put leaves the grid alone, so the block shows up as an occupant only after this rebuild.
    BuildOccupancy();
    // This diagonal step would cover (11, 11) and (12, 11), where the block is.
    EXPECT_EQ(TryMonsterStep(1, 10, 10, 1, 1), 0) << "a block stands under the new footprint";
    Kind(2, kOneCell);
    Place(9, 10, 2, 101);
    EXPECT_EQ(TryMonsterStep(1, 10, 10, -1, 0), 0) << "another monster";
    // One free step at the end shows that the refusals did not trap the monster or shift it from
    // (10, 10).
    EXPECT_EQ(TryMonsterStep(1, 10, 10, 0, -1), 1);
}

TEST_F(MonstersTest, DoorsAndToggleWalls) {
    Kind(1, kOneCell).opensDoors = 0;
    Kind(2, kOneCell).opensDoors = 1;
    // The reference is kept so that the same door can be opened by hand further down, after
    // monster 1 has been refused.
    Event& door = Put(11, 10, EventType::SimpleDoor);
    Place(10, 10, 1, 100);
    Place(10, 20, 2, 101);
    EXPECT_EQ(TryMonsterStep(1, 10, 10, 1, 0), 0) << "it cannot open doors";

    Put(11, 20, EventType::SimpleDoor);
    EXPECT_EQ(TryMonsterStep(2, 10, 20, 1, 0), 1);
    EXPECT_EQ(EventAt(11, 20)->simpleDoor.open, 1) << "it opened the door";
    // The monster stands on the door's cell after the first step, and the second one takes it off
    // again. This shows that leaving does not close the door.
    EXPECT_EQ(TryMonsterStep(2, 11, 20, 1, 0), 1);
    EXPECT_EQ(EventAt(11, 20)->simpleDoor.open, 1) << "and the door stays open";
    door.simpleDoor.open = 1;
    EXPECT_EQ(TryMonsterStep(1, 10, 10, 1, 0), 1) << "an open door lets anyone through";

    Event& toggle = Put(11, 30, EventType::Toggle);
    // The first three values are the condition under which the wall stands: flag 500 equal to 1.
    toggle.toggle = {500, FlagCmp::Equal, 1, 700, 0, 0, 0};
    Place(10, 30, 2, 102);
    gGame.flags[500] = 1;
    EXPECT_EQ(TryMonsterStep(2, 10, 30, 1, 0), 0) << "the wall is up";
    gGame.flags[500] = 0;
    EXPECT_EQ(TryMonsterStep(2, 10, 30, 1, 0), 1) << "the wall is down";

    Event& shut = Put(11, 40, EventType::Door);
    // The door takes its status from flag 501, so one door can serve for all the states below.
    shut.door.statusFlag = 501;
    Place(10, 40, 2, 103);
    // The closed states come first because a refusal leaves the monster in place for the next try.
    // This monster opens simple doors, yet these states still stop it.
    for (int status : {3, 4, 5}) {
        gGame.flags[501] = static_cast<int16_t>(status);
        EXPECT_EQ(TryMonsterStep(2, 10, 40, 1, 0), 0) << "door status " << status;
    }
    gGame.flags[501] = 1;
    EXPECT_EQ(TryMonsterStep(2, 10, 40, 1, 0), 1) << "an open door";
}

TEST_F(MonstersTest, PortalsBesideTheNewCellAndTheMapEdges) {
    Kind(1, kOneCell);
    Place(10, 10, 1, 100);
    // The portal is not on the target cell (11, 10) but next to it, and that alone refuses the
    // step.
    Put(12, 10, EventType::Portal);
    EXPECT_EQ(TryMonsterStep(1, 10, 10, 1, 0), 0) << "a portal beside the new cell";
    EXPECT_EQ(TryMonsterStep(1, 10, 10, 0, 1), 1) << "not beside this one";

    // At the corners half the neighbours lie off the map.
    struct Case {
        // Each case starts one cell away from a different corner of the 50 by 50 map and steps
        // into it.
        Cell from;
        int dx, dy;
    } corners[] = {{{0, 1}, 0, -1}, {{49, 48}, 0, 1}, {{1, 49}, -1, 0}, {{48, 0}, 1, 0}};
    for (const Case& c : corners) {
        SetUp();
        Kind(1, kOneCell);
        Place(c.from.x, c.from.y, 1, 100);
        EXPECT_EQ(TryMonsterStep(1, c.from.x, c.from.y, c.dx, c.dy), 1) << c.from.x << "," << c.from.y;
        const int nx = c.from.x + c.dx, ny = c.from.y + c.dy;
        // The same step again would leave the map. From (0, 0), for example, it leads to y = -1,
        // which must be refused without reading outside the arrays.
        EXPECT_EQ(TryMonsterStep(1, nx, ny, c.dx, c.dy), 0) << "off the map";
    }
    SetUp();
    Kind(1, kOneCell);
    Place(0, 1, 1, 100);
    Put(1, 0, EventType::Portal);
    // The check has to skip the neighbours off the map and still find the portal at (1, 0).
    EXPECT_EQ(TryMonsterStep(1, 0, 1, 0, -1), 0) << "a portal beside the corner";
}

TEST_F(MonstersTest, AdjacentOnEdgesNotCorners) {
    struct Case {
        int pic, cells;
    } cases[] = {{kOneCell, 4}, {kTwoWide, 6}, {kTwoHigh, 6}, {kTwoByTwo, 8}};
    // The count expected is 2 x (width + height): 4 for one cell, 6 for two and 8 for two by two.
    // Corner cells, or cells under the footprint, would raise it if they counted.
    for (const Case& c : cases) {
        Kind(1, c.pic);
        int n = 0;
        // The largest footprint covers 10 to 11 on both axes, so this range takes in its whole
        // surroundings and a margin besides.
        for (int x = 7; x <= 13; ++x)
            for (int y = 7; y <= 13; ++y) {
                Pc().x = static_cast<int16_t>(x);
                Pc().y = static_cast<int16_t>(y);
                n += MonsterAdjacent(1, 10, 10);
            }
        EXPECT_EQ(n, c.cells) << c.pic;
    }
}

TEST_F(MonstersTest, VisibleMonstersSometimesWaitHiddenOnesAlwaysWalk) {
    Kind(1, kOneCell);
    int stayed = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SetUp();
        Kind(1, kOneCell);
        Place(10, 10, 1, 100);
        SeedRandom(seed);
        // The first value of the seed is drawn here to predict the outcome: a remainder of 2 means
        // the monster waits. Seeding again lets MonsterAct draw the same value.
        const bool waits = RandomValue() % 4 == 2;
        SeedRandom(seed);
        const MonsterChoice choice = MonsterAct(true, 10, 10, 1);
        EXPECT_EQ(choice, waits ? MonsterChoice::Stayed : MonsterChoice::Moved) << seed;
        stayed += waits;

        // The same seed is played again out of sight, so a value that made the visible monster
        // wait must not stop this one.
        SetUp();
        Kind(1, kOneCell);
        Place(10, 10, 1, 100);
        SeedRandom(seed);
        EXPECT_EQ(MonsterAct(false, 10, 10, 1), MonsterChoice::Moved) << "out of sight " << seed;
    }
    // Without at least one wait among the seeds, the loop would not have tested the waiting
    // branch.
    EXPECT_GT(stayed, 0);
}

TEST_F(MonstersTest, HiddenAndInvisibleCharacters) {
    // Awareness is compared with the character's Agility of 10: 11 is enough to reveal, while 10
    // is not.
    struct Case {
        const char* what;
        bool visible;
        int awareness, hidden, invisible;
        bool revealed, acts;
    } cases[] = {
        {"aware and in sight: revealed, then walks", true, 11, 1, 0, true, true},
        {"not aware enough", true, 10, 1, 0, false, false},
        {"aware but out of sight", false, 20, 1, 0, false, false},
        {"invisible: nobody moves", true, 20, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Kind(1, kOneCell).awareness = static_cast<int16_t>(c.awareness);
        Place(10, 10, 1, 100);
        Pc().stats[Stat::Agility] = 10;
        Pc().hidden = c.hidden;
        Pc().invisible = c.invisible;
        SeedRandom(2);  // a roll that does not make it wait
        ASSERT_NE(RandomValue() % 4, 2);
        SeedRandom(2);
        const MonsterChoice choice = MonsterAct(c.visible, 10, 10, 1);
        // A character that was not hidden at the start has the field at 0 all along, so the second
        // term covers the invisible case.
        EXPECT_EQ(Pc().hidden == 0, c.revealed || !c.hidden) << c.what;
        EXPECT_EQ(choice != MonsterChoice::Nothing, c.acts) << c.what;
        // The level is open, so a monster that acts leaves its starting cell and one that does
        // nothing still stands on it.
        EXPECT_EQ(At(10, 10) == Occupant::Free, c.acts) << c.what;
    }
}

TEST_F(MonstersTest, AdjacentMonstersAttackUnlessTheyHaveNoAttack) {
    Kind(1, kOneCell);
    Place(10, 10, 1, 100);
    Pc().x = 11;
    Pc().y = 10;
    EXPECT_EQ(MonsterAct(true, 10, 10, 1), MonsterChoice::Attack);
    EXPECT_EQ(MonsterAct(false, 10, 10, 1), MonsterChoice::Moved) << "out of sight it only walks";
    // The character is one cell east, so x is tried first and refused. The fallback on the same
    // row is a step of +1 in y.
    EXPECT_EQ(At(10, 11), Occupant::Monster) << "refused onto the character, it took the other axis";

    SetUp();
    Kind(1, kOneCell).attackType = AttackType::None;
    Place(10, 10, 1, 100);
    Pc().x = 11;
    Pc().y = 10;
    // The monster is in sight, so it might draw a wait. This seed's first value does not make it
    // wait.
    SeedRandom(2);
    EXPECT_EQ(MonsterAct(true, 10, 10, 1), MonsterChoice::Moved);
    EXPECT_EQ(At(10, 11), Occupant::Monster);
}

TEST_F(MonstersTest, TwoMonstersNeverShareACell) {
    Kind(1, kOneCell);
    // Both monsters would rather go south, as the character is 4 cells away in y and 1 in x. The
    // walls turn both toward the same cell, (11, 10).
    gLevel.accessLayer[10][11] = gLevel.accessLayer[12][11] = Access::Wall;
    Place(10, 10, 1, 100);
    Place(12, 10, 1, 101);
    Pc().x = 11;
    Pc().y = 14;
    EXPECT_EQ(MonsterStepToward(10, 10, 1), 1);
    EXPECT_EQ(MonsterStepToward(12, 10, 1), 0);
    // The cell names the event at (10, 10), which proves that the first monster holds it and was
    // not overwritten by the second.
    EXPECT_EQ(gOccupancy[11][10].eventX, 10);
    EXPECT_EQ(At(12, 10), Occupant::Monster);
}

TEST_F(MonstersTest, TheActingList) {
    Kind(1, kOneCell);
    Place(5, 6, 1, 100);             // listed
    Place(5, 2, 1, 101);             // listed, before (5, 6): y inner
    Place(2, 9, 1, 102);             // listed first: x outer
    Place(6, 6, 1, 103, 0);          // never drawn yet
    Event& off = Place(7, 7, 1, 104);
    off.condFlag = 600;              // inactive while flag 600 is 0
    off.condOp = FlagCmp::Equal;
    off.condValue = 1;
    Place(20, 20, 1, 105);           // outside the window at (0, 0)
    ActingMonster list[kMaxActingMonsters];
    // The first two arguments are the corner of the window that is searched for monsters.
    const int n = ListActingMonsters(0, 0, list);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(list[0].x, 2);
    EXPECT_EQ(list[1].y, 2);
    EXPECT_EQ(list[2].y, 6);

    // A grid from a save that names a cell the level no longer has.
    gOccupancy[3][3] = {Occupant::Monster, 3, 3};
    // The stale cell is not listed, and the listing also clears it from the grid.
    EXPECT_EQ(ListActingMonsters(0, 0, list), 3);
    EXPECT_EQ(At(3, 3), Occupant::Free);

    // Killed before its turn came.
    gGame.flags[100] = -1;
    const Event* npc;
    const MonsterDef* def;
    // The last entry is the monster at (5, 6), whose hit points are in flag 100. The list was made
    // before its death, so the check before each turn has to catch it.
    EXPECT_FALSE(MonsterReady(list[2], npc, def));
    EXPECT_TRUE(MonsterReady(list[0], npc, def));
    gOccupancy[2][9].kind = Occupant::Free;  // moved away or crushed
    // The event and its hit points are unchanged here, so readiness must also look at the grid
    // cell.
    EXPECT_FALSE(MonsterReady(list[0], npc, def));
}

TEST_F(MonstersTest, AtMostFiftyAct) {
    Kind(1, kOneCell);
    // This places 13 x 5 = 65 monsters, more than the list can hold, with flags 100 to 164 so that
    // none share hit points.
    for (int x = 0; x < 13; ++x)
        for (int y = 0; y < 5; ++y) Place(x, y, 1, 100 + x * 5 + y);
    ActingMonster list[kMaxActingMonsters];
    EXPECT_EQ(ListActingMonsters(0, 0, list), kMaxActingMonsters);
    // The scan takes five monsters from each column, so the last of the fifty, index 49, is in
    // column 49 / 5 = 9.
    EXPECT_EQ(list[kMaxActingMonsters - 1].x, 9);
}

TEST_F(MonstersTest, AnUnknownMonsterNumberNeverMoves) {
    Kind(1, kOneCell);
    Event& ev = Place(10, 10, 1, 100);
    // The number is spoiled only after placing, so the grid already holds a normal monster cell
    // for this event.
    ev.npc.monsterNumber = 999;
    EXPECT_EQ(TryMonsterStep(999, 10, 10, 1, 0), 0);
    EXPECT_EQ(MonsterAct(false, 10, 10, 999), MonsterChoice::Nothing);
    ActingMonster list[kMaxActingMonsters];
    // The listing does not look at the monster number. The entry is turned away later, when
    // MonsterReady looks for its record.
    ASSERT_EQ(ListActingMonsters(0, 0, list), 1);
    const Event* npc;
    const MonsterDef* def;
    EXPECT_FALSE(MonsterReady(list[0], npc, def));
}

}  // namespace
}  // namespace monstertest

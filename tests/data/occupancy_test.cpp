/*
 * Places events on an empty level, builds the occupancy grid once and checks single cells of it. A
 * monster's own cell is marked Monster and the other cells its picture covers, to the right and
 * below, are Extension. The free neighbours are checked too, so a footprint that is too large or
 * turned the wrong way fails.
 */
#include "data_fixture.h"
#include "events/event.h"

namespace {

class OccupancyTest : public DataTest {};

TEST_F(OccupancyTest, BuildFromEvents)
{
    FillDefaultMonsters();
    // These follow FillDefaultMonsters(), which could otherwise overwrite them. Monster 0 keeps
    // its default picture and serves as the 1 x 1 case.
    gMonsters[1].pic = 400;  // 2 wide
    gMonsters[2].pic = 500;  // 2 high
    gMonsters[3].pic = 560;  // 2 x 2
    NewLevel(0);
    auto npc = [](int monster, int flag) {
        Event ev = NewEvent(EventType::Npc);
        ev.npc.monsterNumber = static_cast<int16_t>(monster);
        ev.npc.statusFlag = static_cast<int16_t>(flag);
        return ev;
    };
    SetEventAt(2, 2, npc(0, 10));
    SetEventAt(10, 10, npc(1, 11));
    SetEventAt(20, 20, npc(2, 12));
    // The 2 x 2 footprint ends exactly on the last cell, (49, 49), so nothing is cut.
    SetEventAt(48, 48, npc(3, 13));
    SetEventAt(49, 30, npc(3, 14));  // footprint cut by the edge
    SetEventAt(30, 30, npc(0, 15));  // dead
    SetEventAt(31, 31, npc(999, 16));  // no such monster: 1 x 1
    SetEventAt(5, 6, NewEvent(EventType::Push));
    SetEventAt(7, 8, NewEvent(EventType::Boat));
    SetEventAt(9, 9, NewEvent(EventType::Door));
    gGame.flags[15] = -1;
    // Any value is not enough to remove a monster: -1 does, while 7 leaves the one at (2, 2)
    // standing.
    gGame.flags[10] = 7;

    BuildOccupancy();
    auto kind = [](int x, int y) { return gOccupancy[x][y].kind; };
    EXPECT_EQ(kind(2, 2), Occupant::Monster);
    EXPECT_EQ(gOccupancy[2][2].eventX, 2);
    EXPECT_EQ(kind(3, 2), Occupant::Free);
    EXPECT_EQ(kind(10, 10), Occupant::Monster);
    EXPECT_EQ(kind(11, 10), Occupant::Extension);
    EXPECT_EQ(kind(10, 11), Occupant::Free);
    EXPECT_EQ(kind(20, 21), Occupant::Extension);
    EXPECT_EQ(kind(21, 20), Occupant::Free);
    EXPECT_EQ(kind(49, 49), Occupant::Extension);
    EXPECT_EQ(kind(48, 49), Occupant::Extension);
    EXPECT_EQ(kind(49, 48), Occupant::Extension);
    EXPECT_EQ(kind(49, 30), Occupant::Monster);
    EXPECT_EQ(kind(49, 31), Occupant::Extension);
    EXPECT_EQ(kind(30, 30), Occupant::Free);
    EXPECT_EQ(kind(31, 31), Occupant::Monster);
    EXPECT_EQ(kind(32, 31), Occupant::Free);
    EXPECT_EQ(kind(5, 6), Occupant::Block);
    EXPECT_EQ(gOccupancy[5][6].eventY, 6);
    EXPECT_EQ(kind(7, 8), Occupant::Boat);
    EXPECT_EQ(kind(9, 9), Occupant::Free);
    EXPECT_EQ(OccupancyAt(50, 0), nullptr);
}

}  // namespace

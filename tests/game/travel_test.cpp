// Teleports and edge exits: the solid-space rule, loading the destination
// with its occupancy and tune, and the wrap at the map's edge.
#include "../data/data_fixture.h"
#include "events/event.h"
#include "game/travel.h"

namespace {

using TravelTest = DataTest;

TEST_F(TravelTest, TeleportRules)
{
    WriteLevel(1);
    gLevel.accessLayer[4][4] = Access::Wall;
    gLevel.accessLayer[5][5] = Access::Blocked;
    gGame.pc.level = 1;
    gGame.pc.hp = 10;

    EXPECT_TRUE(TeleportTo(1, 10, 11, false));  // open cell: only moves
    EXPECT_EQ(gGame.pc.x, 10);
    EXPECT_EQ(gGame.pc.y, 11);
    EXPECT_EQ(gGame.pc.hp, 10);
    EXPECT_TRUE(DataCapture::messages.empty());

    TeleportTo(1, 4, 4, true);  // climbing skips the check
    EXPECT_EQ(gGame.pc.hp, 10);

    TeleportTo(1, 4, 4, false);
    EXPECT_EQ(gGame.pc.hp, 0);
    ASSERT_EQ(DataCapture::messages.size(), 1u);
    EXPECT_EQ(DataCapture::messages[0], "You have teleported into|a solid space!");

    gGame.pc.hp = 10;
    TeleportTo(1, 5, 5, false);
    EXPECT_EQ(gGame.pc.hp, 0);

    gGame.pc.hp = 10;
    DataCapture::messages.clear();
    gGame.pc.x = 6, gGame.pc.y = 6;
    EXPECT_FALSE(TeleportTo(99, 4, 4, false));  // missing level: nothing moves, not even into the wall
    EXPECT_EQ(gGame.pc.level, 1);
    EXPECT_EQ(gGame.pc.x, 6);
    EXPECT_EQ(gGame.pc.y, 6);
    EXPECT_EQ(gGame.pc.hp, 10);
    ASSERT_EQ(DataCapture::messages.size(), 1u);
    EXPECT_EQ(DataCapture::messages[0], "ERROR: Level not found!");

    EXPECT_FALSE(TeleportTo(1, 50, 3, false));  // off the map: nothing happens
    EXPECT_EQ(gGame.pc.x, 6);
}

TEST_F(TravelTest, TeleportToAnotherLevelLoadsIt)
{
    WriteLevel(2, {{{1, 1}, EventType::Boat}});
    WriteLevel(1);
    gGame.pc.level = 1;
    ASSERT_TRUE(LoadLevel(1, false));
    EXPECT_TRUE(TeleportTo(2, 3, 3, false));
    EXPECT_EQ(gGame.pc.level, 2);
    EXPECT_EQ(gLevel.bottomLayer[0][0], 2);
    EXPECT_EQ(gOccupancy[1][1].kind, Occupant::Boat);
    EXPECT_EQ(DataCapture::tunes, 1);
}

TEST_F(TravelTest, NorthExitWrapsToTheSouthRow)
{
    WriteLevel(2);  // destination
    WriteLevel(3);  // alternative destination
    ClearEvents();
    NewLevel(1);
    gLevel.exitLevel[Edge::North] = 2;
    gLevel.altExitLevel[Edge::North] = 3;
    gLevel.exitFlag[Edge::North] = 0;  // flag 0 never selects the alternative
    gLevel.exitOp[Edge::North] = FlagCmp::Equal;
    gLevel.exitValue[Edge::North] = 0;
    gLevel.accessLayer[12][0] = Access::Exit;
    ASSERT_TRUE(SaveLevelFile(LevelPath(1)));
    gGame.pc.level = 1;

    gGame.pc.x = 13, gGame.pc.y = 0;  // not an exit cell
    EXPECT_EQ(ExitThroughEdge(Edge::North), EdgeExit::None);
    gGame.pc.x = 12, gGame.pc.y = 1;  // not on the edge
    EXPECT_EQ(ExitThroughEdge(Edge::North), EdgeExit::None);
    EXPECT_EQ(gGame.pc.level, 1);

    gGame.pc.x = 12, gGame.pc.y = 0;
    EXPECT_EQ(ExitThroughEdge(Edge::North), EdgeExit::Taken);
    EXPECT_EQ(gGame.pc.level, 2);
    EXPECT_EQ(gGame.pc.x, 12);
    EXPECT_EQ(gGame.pc.y, 49);
    EXPECT_EQ(gLevel.bottomLayer[0][0], 2);
}

TEST_F(TravelTest, ClosedAndMissingExitsKeepTheCharacter)
{
    NewLevel(1);
    gLevel.accessLayer[49][8] = Access::Exit;
    gLevel.exitLevel[Edge::East] = 0;
    gGame.pc.level = 1, gGame.pc.x = 49, gGame.pc.y = 8;
    EXPECT_EQ(ExitThroughEdge(Edge::East), EdgeExit::Closed);
    gLevel.exitLevel[Edge::East] = 42;  // no such file
    EXPECT_EQ(ExitThroughEdge(Edge::East), EdgeExit::Missing);
    EXPECT_EQ(gGame.pc.level, 1);
    EXPECT_EQ(gGame.pc.x, 49);
    EXPECT_EQ(gLevel.exitLevel[Edge::East], 42);  // old level still in memory
}

}  // namespace

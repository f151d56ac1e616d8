#include "game/view.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/automap.h"
#include "platform/widgets.h"
#include "../support/replay_run.h"
#include "view_fixture.h"

using namespace viewtest;

namespace {

// Gives the number of matches rather than a yes or no, so a test can tell text drawn once from
// text drawn twice.
int CountTrace(const ReplayHost& host, const std::string& prefix) {
    return static_cast<int>(TraceWith(host, prefix).size());
}

}  // namespace

// The origin is the position less 6 on each axis, held within 0..37, so the 13 cells of the window
// never pass the last map cell, 49. For example 7,30 gives 1,24, while 45,20 gives 37,14 because
// 39 is cut back to 37.
TEST_F(ViewTest, OriginFollowsTheCharacterAndStopsAtTheMapEdges) {
    struct Case {
        int x, y, x0, y0;
    } cases[] = {{0, 0, 0, 0}, {49, 49, 37, 37}, {6, 6, 0, 0},    {7, 30, 1, 24},
                 {25, 3, 19, 0}, {45, 20, 37, 14}, {49, 0, 37, 0}, {0, 49, 0, 37}};
    for (const Case& c : cases) {
        Place(c.x, c.y);
        const ViewPoint o = ViewOrigin();
        EXPECT_EQ(o.x, c.x0) << c.x << "," << c.y;
        EXPECT_EQ(o.y, c.y0) << c.x << "," << c.y;
    }
}

TEST_F(ViewTest, CharacterIsDrawnInTheCornerCellAtTheMapCorners) {
    Place(0, 0);
    Draw();
    // Cell 0 starts at pixel 15 and the figure one pixel further in, at 16; the extra 10 picks a
    // point well inside the figure.
    EXPECT_EQ(Pixel(16 + 10, 16 + 10), FigureColour(376));
    EXPECT_EQ(Pixel(15, 15), TileColour(1));  // the cell's own ground shows round the 30 x 30 figure

    Place(49, 49);
    Draw();
    // The origin is 37,37 here, so cell 49 is number 12 in the window and the sample falls at
    // pixel 410.
    EXPECT_EQ(Pixel(12 * 32 + 16 + 10, 12 * 32 + 16 + 10), FigureColour(376));
    // The middle cell must be free of the figure, which rules out a view that keeps the character
    // centred at the edge.
    EXPECT_NE(Pixel(6 * 32 + 16 + 10, 6 * 32 + 16 + 10), FigureColour(376));
}

// Facing adds 1 to the picture and the action pose adds 2, so 376 with both becomes 379. Invisible
// wins over hidden (380, not 382). A tiny character has picture 375, except on level 57 in zones 1
// and 4, where the ordinary figures return; zone 2 there keeps 375.
TEST_F(ViewTest, CharacterPictureFollowsSexFacingStateAndPose) {
    struct Case {
        int sex, facing, invisible, hidden, tiny, level, zone, pose, pic;
    } cases[] = {
        {0, 0, 0, 0, 0, 1, 0, 0, 376}, {0, 1, 0, 0, 0, 1, 0, 0, 377}, {1, 0, 0, 0, 0, 1, 0, 0, 367},
        {1, 1, 1, 0, 0, 1, 0, 0, 372}, {0, 0, 0, 1, 0, 1, 0, 0, 382}, {0, 0, 1, 1, 0, 1, 0, 0, 380},
        {0, 1, 0, 0, 0, 1, 0, 1, 379}, {0, 0, 0, 0, 1, 1, 0, 0, 375}, {0, 0, 0, 0, 1, 57, 1, 0, 376},
        {0, 0, 0, 0, 1, 57, 4, 1, 378}, {0, 0, 0, 0, 1, 57, 2, 0, 375},
    };
    Place(10, 10);
    for (const Case& c : cases) {
        Character& pc = gGame.pc;
        pc.sex = static_cast<int16_t>(c.sex);
        pc.facing = static_cast<int16_t>(c.facing);
        pc.invisible = c.invisible;
        pc.hidden = c.hidden;
        pc.tiny = c.tiny;
        pc.level = static_cast<int16_t>(c.level);
        // Written in every case, zero included, so that the zone of an earlier case does not
        // linger under the character.
        gLevel.zoneLayer[10][10] = static_cast<int16_t>(c.zone);
        ComposeGameScreen({.actionPose = c.pose == 1});
        // At 10,10 the origin is 4,4, which puts the character in cell 6, the middle of the
        // window.
        EXPECT_EQ(Pixel(6 * 32 + 16 + 10, 6 * 32 + 16 + 10), FigureColour(c.pic)) << "expected " << c.pic;
    }
}

TEST_F(ViewTest, WallAtAnInsideCornerIsFilledThoughNoRayReachesIt) {
    // Walls beside and above or below the character hide the diagonal cell
    // from every ray; as a wall between two lit walls it is shown all the
    // same. Each of the four corners takes a different pair of neighbours.
    const struct {
        int dx, dy;
    } corners[] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // Each corner needs its own level: walls left from the corner before would change what the
        // rays reach.
        NewLevel(1);
        Place(10, 10);
        const int cx = 10 + c.dx, cy = 10 + c.dy;
        Wall(10, cy);
        Wall(cx, 10);
        Wall(cx, cy);
        // A ground number of its own tells the shown wall apart from 847, the tile expected for a
        // dark cell.
        Floor(cx, cy, 60);
        Draw();
        EXPECT_TRUE(Lit(cx, cy));
        const ViewPoint o = ViewOrigin();
        EXPECT_EQ(CellPixel(cx - o.x, cy - o.y), TileColour(60));

        // The same cell as open floor stays dark: only walls are filled in.
        gLevel.accessLayer[cx][cy] = Access::Open;
        Draw();
        EXPECT_FALSE(Lit(cx, cy));
        EXPECT_EQ(CellPixel(cx - o.x, cy - o.y), TileColour(847));
    }
}

TEST_F(ViewTest, ClosedDoorIsVisibleButHidesTheRoomUntilItOpens) {
    Place(10, 12);
    // The wall spans the whole map, leaving the door's cell as the one gap, so light on the far
    // side can only have come through the door.
    for (int x = 0; x < kMapSize; ++x) Wall(x, 9);
    gLevel.accessLayer[10][9] = Access::Open;
    // With the origin at y 6, this cell is in the top row of the window, straight above the
    // character and beyond the door.
    Floor(10, 6, 70);
    const ViewPoint o = ViewOrigin();

    Event door = NewEvent(EventType::Door);
    door.door.statusFlag = 100;
    door.door.defaultStatus = 3;
    SetEventAt(10, 9, door);
    Draw();  // first sight of a door still at status 0: closed by its default
    EXPECT_TRUE(Lit(10, 9));
    EXPECT_EQ(CellPixel(10 - o.x, 9 - o.y), TileColour(84));
    // Drawing the door stored its default status in the flag, so later draws read 3 from there and
    // not 0.
    EXPECT_EQ(GetFlag(100), 3);
    EXPECT_FALSE(Lit(10, 6));
    EXPECT_EQ(CellPixel(10 - o.x, 6 - o.y), TileColour(847));

    SetFlag(100, 1);
    Draw();
    EXPECT_EQ(CellPixel(10 - o.x, 9 - o.y), TileColour(80));
    EXPECT_TRUE(Lit(10, 6));
    EXPECT_EQ(CellPixel(10 - o.x, 6 - o.y), TileColour(70));

    SetFlag(100, 2);  // broken: open to sight as well
    Draw();
    EXPECT_TRUE(Lit(10, 6));

    // This kind of door keeps its state in the event itself and not in a flag, so the test opens
    // it by changing the event on the map.
    Event simple = NewEvent(EventType::SimpleDoor);
    simple.simpleDoor.open = 0;
    SetEventAt(10, 9, simple);
    Draw();
    EXPECT_FALSE(Lit(10, 6));
    EventAt(10, 9)->simpleDoor.open = 1;
    Draw();
    EXPECT_TRUE(Lit(10, 6));
}

TEST_F(ViewTest, WallsCracksAndRaisedTogglesStopSightButBlockedCellsAndWaterDoNot) {
    Place(10, 12);
    // Filling the full row keeps rays from slipping round an end; the cell straight ahead is
    // water, so both kinds of ground are tried at once.
    for (int x = 0; x < kMapSize; ++x) gLevel.accessLayer[x][9] = Access::Blocked;
    gLevel.accessLayer[10][9] = Access::Water;
    Draw();
    EXPECT_TRUE(Lit(10, 6));

    Event crack = NewEvent(EventType::Crack);
    crack.crack.statusFlag = 101;
    crack.crack.wallTile = 300;
    // The cracks lie on the same blocked and water cells that let sight through above, so it is
    // the event that stops it. They share flag 101, and one change breaks them all.
    for (int x = 0; x < kMapSize; ++x) SetEventAt(x, 9, crack);
    Draw();
    EXPECT_FALSE(Lit(10, 6));
    SetFlag(101, 1);  // broken through
    Draw();
    EXPECT_TRUE(Lit(10, 6));

    Event toggle = NewEvent(EventType::Toggle);
    toggle.toggle.toggleFlag = 102;
    toggle.toggle.toggleOp = FlagCmp::Equal;
    // The wall stands while flag 102 equals 1. The flag has not been set yet, so the first draw
    // finds the wall down.
    toggle.toggle.toggleValue = 1;
    toggle.toggle.wallTile = 301;
    for (int x = 0; x < kMapSize; ++x) SetEventAt(x, 9, toggle);
    Draw();
    EXPECT_TRUE(Lit(10, 6));  // wall down
    SetFlag(102, 1);
    Draw();
    EXPECT_FALSE(Lit(10, 6));
    for (int x = 0; x < kMapSize; ++x) EventAt(x, 9)->toggle.seeThrough = 1;
    Draw();
    EXPECT_TRUE(Lit(10, 6));
}

TEST_F(ViewTest, TwoByTwoMonsterAtTheWindowEdgeShowsOnlyWhatIsInside) {
    Place(6, 6);  // window 0..12 on both axes
    PutMonster(12, 4, 3, 540, 200);
    Draw();
    // The anchor is in the last column, at pixel 399. The window ends at pixel 430, so only the
    // left 32 pixels of the monster fit.
    const int px = 15 + 12 * 32, py = 15 + 4 * 32;
    EXPECT_EQ(Pixel(px + 5, py + 5), FigureColour(540));
    // This is the last pixel column inside the window, in the lower of the monster's two rows.
    EXPECT_EQ(Pixel(px + 31, py + 40), FigureColour(540));
    EXPECT_EQ(Pixel(440, py + 5), kSlate);  // nothing spills past the frame
    EXPECT_EQ(Pixel(px, py + 52), 0x7100);  // health bar kept, full
    EXPECT_EQ(Pixel(px + 19, py + 52), 0x7100);
    EXPECT_EQ(GetFlag(200), 20);  // met: full health

    // In the bottom row it copies 61 x 32 and loses its health bar.
    PutMonster(8, 12, 4, 540, 201);
    Draw();
    const int qx = 15 + 8 * 32, qy = 15 + 12 * 32;
    EXPECT_EQ(Pixel(qx + 50, qy + 5), FigureColour(540));
    EXPECT_EQ(Pixel(qx + 50, 440), kSlate);
    EXPECT_EQ(Pixel(qx + 5, qy + 52), kSlate);

    // The attack picture for the marked cell.
    ComposeGameScreen({.markX = 12, .markY = 4});
    // The attack picture is the one after the monster's own, 541 for 540.
    EXPECT_EQ(Pixel(px + 5, py + 5), FigureColour(541));
}

TEST_F(ViewTest, MonsterWhoseAnchorIsOutOfSightIsNotDrawn) {
    Place(11, 6);
    for (int y = 0; y < kMapSize; ++y) {
        Wall(9, y);
        Floor(9, y, 50);
    }
    // The monster covers columns 8 and 9. Its right half falls on the lit wall, yet the anchor in
    // column 8 is dark, and that alone decides whether it is drawn.
    PutMonster(8, 5, 3, 540, 200);
    Draw();
    const ViewPoint o = ViewOrigin();
    EXPECT_TRUE(Lit(9, 5));
    EXPECT_FALSE(Lit(8, 5));
    EXPECT_EQ(CellPixel(9 - o.x, 5 - o.y), TileColour(50));
    EXPECT_EQ(GetFlag(200), 0);  // never seen, never met
}

// A negative flag means dead, 0 not yet met, and a positive one the health left. Meeting the
// monster turns 0 into 20, its full health; a flag of 5 stays 5 and gives 5 bar pixels out of 20.
TEST_F(ViewTest, DeadOrInactiveMonstersAreNeverDrawn) {
    struct Case {
        int flag;
        bool active;
        bool drawn;
        int flagAfter;
        int barPixels;
    } cases[] = {
        {-1, true, false, -1, 0}, {-5, true, false, -5, 0}, {0, true, true, 20, 20},
        {5, true, true, 5, 5},    {7, false, false, 7, 0},
    };
    Place(10, 10);
    const ViewPoint o = ViewOrigin();
    const int px = 15 + (12 - o.x) * 32, py = 15 + (10 - o.y) * 32;
    for (const Case& c : cases) {
        Event& ev = PutMonster(12, 10, 3, 10, 300);
        if (!c.active) {
            // The event's condition asks for flag 301 to equal 1, which is never set here, so the
            // monster is inactive despite its health of 7.
            ev.condFlag = 301;
            ev.condOp = FlagCmp::Equal;
            ev.condValue = 1;
        }
        // The monster still holds its cell in the grid when the flag changes, so the draw itself
        // has to look at the flag.
        SetFlag(300, static_cast<int16_t>(c.flag));  // after the grid was built
        Draw();
        EXPECT_EQ(Pixel(px + 10, py + 10) == FigureColour(10), c.drawn) << c.flag;
        EXPECT_EQ(GetFlag(300), c.flagAfter);
        int full = 0;
        // For a monster of one cell the bar lies 20 pixels down, not 52 as for the large one. Each
        // full pixel adds 1 to the sum.
        for (int k = 0; k < 20; ++k) full += Pixel(px + k, py + 20) == 0x7100;
        EXPECT_EQ(full, c.barPixels) << c.flag;
        // The next case puts its monster on this same cell, so both the event and its place in the
        // grid must go.
        RemoveEvent(12, 10);
        ClearOccupancy();
    }
}

TEST_F(ViewTest, OverhangCoversOccupantsAndTheCharacter) {
    Place(10, 10);
    const ViewPoint o = ViewOrigin();
    gLevel.accessLayer[12][10] = Access::Overhang;
    gLevel.topLayer[12][10] = 500;
    PutMonster(12, 10, 3, 10, 300);
    gLevel.accessLayer[10][10] = Access::Overhang;
    gLevel.topLayer[10][10] = 501;
    Draw();
    EXPECT_EQ(CellPixel(12 - o.x, 10 - o.y), TileColour(500));
    EXPECT_EQ(Pixel(15 + (10 - o.x) * 32 + 10, 15 + (10 - o.y) * 32 + 10), TileColour(501));

    // A boat carries the character above itself.
    gLevel.accessLayer[10][10] = Access::Water;
    Event boat = NewEvent(EventType::Boat);
    SetEventAt(10, 10, boat);
    // The boat was set straight into the events, so the occupancy grid has to be rebuilt before
    // the draw can find it.
    BuildOccupancy();
    Draw();
    // Top tile 501 is still set on this cell, but the cell is water now and no longer an overhang,
    // so it does not cover the figure.
    EXPECT_EQ(Pixel(15 + (10 - o.x) * 32 + 10, 15 + (10 - o.y) * 32 + 10), FigureColour(376));
    // The figure begins one pixel in from the cell's corner, so the corner pixel shows the boat
    // beneath.
    EXPECT_EQ(Pixel(15 + (10 - o.x) * 32, 15 + (10 - o.y) * 32), TileColour(98));
}

TEST_F(ViewTest, ZoneFiveIsDrawnButNeverRecordedOnTheAutomap) {
    Place(10, 10);
    for (int x = 12; x < 16; ++x)
        for (int y = 8; y < 12; ++y) {
            gLevel.zoneLayer[x][y] = 5;
            Floor(x, y, 77);
        }
    Draw();
    const ViewPoint o = ViewOrigin();
    EXPECT_TRUE(Lit(13, 10));
    EXPECT_EQ(CellPixel(13 - o.x, 10 - o.y), TileColour(77));
    EXPECT_FALSE(IsSeen(1, 13, 10));
    // Cells outside the patch are recorded by the same draw, which shows that the zone is what
    // keeps the others off the map.
    EXPECT_TRUE(IsSeen(1, 9, 10));
    EXPECT_TRUE(IsSeen(1, 10, 10));
    int zone5Seen = 0;
    for (int x = 12; x < 16; ++x)
        for (int y = 8; y < 12; ++y) zone5Seen += IsSeen(1, x, y);
    EXPECT_EQ(zone5Seen, 0);
}

// A single digit starts 3 pixels further right, at 473; two and three digits both start at 470.
TEST_F(ViewTest, ArmourFigureStandsByItsNumberOfDigits) {
    struct Case {
        int armour;
        int x;
    } cases[] = {{10, 470}, {9, 473}, {0, 473}, {125, 470}};
    for (const Case& c : cases) {
        ReplayHost host;
        RunReplay(host, "wait 1\n", [&] {
            gGame.pc.armour = static_cast<int16_t>(c.armour);
            RedrawGameScreen();
        });
        // The closing quote is part of the text searched for, so a longer number that begins with
        // the same digits does not count.
        const std::string want = "text " + std::to_string(c.x) + " 34 \"" + std::to_string(c.armour) + "\"";
        EXPECT_EQ(CountTrace(host, want), 1) << want;
        EXPECT_EQ(host.FramesPresented(), 1);
        // Pixel 5,100 lies left of the map window, so slate here shows that the frame around it
        // reached the presented screen.
        EXPECT_EQ(host.Visible().pixels[static_cast<size_t>(100) * kScreenW + 5], kSlate);
    }
}

TEST_F(ViewTest, SidePanelPagesAndBars) {
    ReplayHost host;
    Character& pc = gGame.pc;
    std::snprintf(pc.name, sizeof pc.name, "Tamsin");
    pc.alignment = 2;
    pc.sex = 1;
    pc.charLevel = 3;
    pc.experience = 1234;
    pc.hp = 10;
    pc.energy = 500;
    pc.stats[Stat::Perception] = 14;
    // Both pages are drawn in one run: text common to them is counted twice, text belonging to a
    // single page once.
    RunReplay(host, "wait 1\n", [&] {
        gGame.panelMode = 0;
        ComposeGameScreen();
        gGame.panelMode = 1;
        ComposeGameScreen();
    });
    EXPECT_EQ(CountTrace(host, "text 485 112 \"Tamsin\""), 2);
    EXPECT_EQ(CountTrace(host, "text 485 127 \"Neutral Human Female\""), 2);
    EXPECT_EQ(CountTrace(host, "text 485 142 \"Level 3 ( 1234 xp )\""), 2);
    EXPECT_EQ(CountTrace(host, "text 485 242 \"Perception\""), 1);
    EXPECT_EQ(CountTrace(host, "text 575 242 \"14\""), 1);
    EXPECT_EQ(CountTrace(host, "text 485 172 \"Life:   10 / 20\""), 1);
    EXPECT_EQ(CountTrace(host, "text 485 185 \"Energy: 25%\""), 1);
    EXPECT_EQ(CountTrace(host, "text 489 300 \"(A)utomap toggle\""), 2);

    // Life 10 of 20: the bottom 20 rows of the 40 (y 39..58).
    EXPECT_EQ(Pixel(500, 58), 0x7000);
    EXPECT_EQ(Pixel(500, 39), 0x7000);
    EXPECT_NE(Pixel(500, 38), 0x7000);
    EXPECT_EQ(Pixel(510, 58), 0x7001);  // energy 500 of 2000: 10 rows
    // The bar's 10 rows are y 49 to 58, so 48 is the first row above the fill.
    EXPECT_NE(Pixel(510, 48), 0x7001);
    EXPECT_EQ(Pixel(525, 20), 0x7002);  // mana full: top row y + 1
}

TEST_F(ViewTest, MapModeOtherThanOneCoversTheMapWithTheBigScroll) {
    Draw();
    EXPECT_EQ(Pixel(20, 444 + 5), TileColour(829));  // no medal
    gGame.pc.medal = 2;
    gGame.pc.poison = 3;
    gGame.pc.blessed = 1;
    Draw();
    EXPECT_EQ(Pixel(20 + 5, 444 + 5), TileColour(836));
    // Icons take places 25 pixels apart from the left, filled in a fixed order.
    EXPECT_EQ(Pixel(305 + 5, 445 + 5), 0x7200 + 22);  // poisoned first
    EXPECT_EQ(Pixel(330 + 5, 445 + 5), 0x7200 + 23);  // then blessed
    // Medal, poison and blessing are all still set, so their absence below is due to the scroll
    // alone.
    ComposeGameScreen({.bigScroll = true});
    EXPECT_EQ(Pixel(200, 200), 0x7A02);
    EXPECT_EQ(Pixel(25, 470), kSlate);  // no medal or icons under the scroll
    EXPECT_EQ(Pixel(310, 465), kSlate);
}

namespace {

// A slate and scroll of many colours, so that a box put back from the
// wrong place, or not put back, shows.
void PatternedBackdrop() {
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            sprites.slateScreen.pixels[static_cast<size_t>(y) * kScreenW + x] = static_cast<uint16_t>(0x0800 + 7 * x + 3 * y);
    Surface& scroll = sprites.mediumScroll;
    for (size_t k = 0; k < scroll.pixels.size(); ++k)
        scroll.pixels[k] = k % 5 == 0 ? KeyValue() : static_cast<uint16_t>(0x2000 + k % 4096);
    sprites.slateScreen.version = NextSurfaceStamp();
    scroll.version = NextSurfaceStamp();
}

size_t FirstDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<size_t>(at.first - a.begin());
}

// A house: roof over x 20..26, y 20..26, its outer wall round it with a
// doorway at (23, 20), and an inner wall at y 23 that hides the back room.
// A shed's roof stands apart at x 28..29, y 21..22.
TEST_F(ViewTest, AHouseRoofIsLiftedWholeUnderItAndOnWholeFromOutside) {
    constexpr int16_t kRoof = 714, kBrick = 60, kBoards = 70, kDark = 847;
    for (int x = 20; x <= 26; ++x)
        for (int y = 20; y <= 26; ++y) {
            gLevel.topLayer[x][y] = kRoof;
            const bool wall = x == 20 || x == 26 || y == 20 || y == 26 || y == 23;
            if (wall) Wall(x, y);
            Floor(x, y, wall ? kBrick : kBoards);
        }
    gLevel.accessLayer[23][20] = Access::Open;
    for (int x = 28; x <= 29; ++x)
        for (int y = 21; y <= 22; ++y) gLevel.topLayer[x][y] = kRoof;
    auto shows = [](int x, int y) {
        const ViewPoint o = ViewOrigin();
        return CellPixel(x - o.x, y - o.y);
    };
    struct Case {
        const char* where;
        int x, y;
        bool lifted;
    };
    for (const Case c : {Case{"in the front room", 23, 21, true}, Case{"in the doorway", 23, 20, true},
                         Case{"on the doorstep", 23, 19, false}, Case{"two steps off", 23, 18, false}}) {
        SCOPED_TRACE(c.where);
        Place(c.x, c.y);
        Draw();
        ASSERT_FALSE(Lit(23, 24));
        ASSERT_FALSE(Lit(20, 24));
        ASSERT_TRUE(Lit(23, 22));
        EXPECT_EQ(shows(23, 24), c.lifted ? TileColour(kDark) : TileColour(kRoof)) << "the back room";
        EXPECT_EQ(shows(20, 24), c.lifted ? TileColour(kBrick) : TileColour(kRoof)) << "its side wall";
        // From outside the roof stays whole over what the doorway lets
        // be seen; the doorway and the front wall seen from the open show
        // themselves.
        EXPECT_EQ(shows(23, 22), c.lifted ? TileColour(kBoards) : TileColour(kRoof)) << "the front room";
        if (c.y < 20) {
            EXPECT_EQ(shows(23, 20), TileColour(kBrick)) << "the doorway";
            EXPECT_EQ(shows(22, 20), TileColour(kBrick)) << "the front wall";
        }
    }
    // From inside, the shed is out of sight, none of it seen: no roof of its
    // own hangs in the dark there.
    Place(23, 21);
    Draw();
    ASSERT_FALSE(Lit(27, 21));
    EXPECT_EQ(shows(28, 21), TileColour(kDark)) << "the shed";
    // A shut door on the doorstep keeps the roof on; opening it shows the
    // door's cell and nothing more of the house, not even the side walls
    // it lets be seen once the inner wall is gone.
    for (int x = 21; x <= 25; ++x) {
        gLevel.accessLayer[x][23] = Access::Open;
        Floor(x, 23, kBoards);
    }
    Event door = NewEvent(EventType::SimpleDoor);
    door.simpleDoor.open = 0;
    SetEventAt(23, 20, door);
    const auto picture = [&] {
        std::vector<uint16_t> cells;
        for (int x = 19; x <= 27; ++x)
            for (int y = 20; y <= 26; ++y)
                if (x != 23 || y != 20) cells.push_back(shows(x, y));
        return cells;
    };
    for (const int y : {19, 18}) {
        SCOPED_TRACE(y);
        Place(23, y);
        EventAt(23, 20)->simpleDoor.open = 0;
        Draw();
        EXPECT_EQ(shows(23, 24), TileColour(kRoof));
        const std::vector<uint16_t> shut = picture();
        EventAt(23, 20)->simpleDoor.open = 1;
        Draw();
        ASSERT_TRUE(Lit(20, 24));
        EXPECT_EQ(picture(), shut);
    }
}

}  // namespace

// Each buffer keeps the play screen last composed on it; the next
// composition there puts back only what that one drew over the backdrop.
// After every kind of change, both buffers must come out as a composition
// from nothing does.
TEST_F(ViewTest, AKeptScreenComesOutAsAFullRedrawAfterEveryChange) {
    PatternedBackdrop();
    // A top tile wider and taller than a cell spills out of the window at
    // its right edge, over the frame and the panel's edge.
    Plain(sprites.mapTiles[600], 48, 48, TileColour(600), true);
    Character& pc = gGame.pc;
    std::snprintf(pc.name, sizeof pc.name, "Tamsin");
    pc.gold = 5;
    pc.food = 3;
    pc.armour = 4;
    std::snprintf(gLevel.zoneNames[0], sizeof gLevel.zoneNames[0], "Harbour");
    std::snprintf(gLevel.zoneNames[1], sizeof gLevel.zoneNames[1], "Old Market Square");
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) Floor(x, y, static_cast<int16_t>(100 + (x * 3 + y) % 11));
    Event door = NewEvent(EventType::Door);
    door.door.statusFlag = 100;
    door.door.defaultStatus = 1;
    SetEventAt(28, 27, door);
    PutMonster(23, 24, 1, 10, 200);
    gLevel.topLayer[31][22] = 600;

    auto check = [&](const char* what) {
        // Two redraws: one over each buffer, each holding an older screen.
        std::vector<uint16_t> shown[2];
        for (auto& s : shown) {
            RedrawGameScreen();
            s = Front().pixels;
        }
        Back().version = NextSurfaceStamp();  // as if drawn on: composed from nothing
        ComposeGameScreen();
        for (const auto& s : shown) {
            const size_t at = FirstDifference(s, Back().pixels);
            EXPECT_EQ(at, s.size()) << what << ": first differs at (" << at % kScreenW << ", " << at / kScreenW << ")";
        }
    };
    check("the first screen");
    Place(26, 25);
    check("a step");
    Place(26, 24);
    check("another step");
    RemoveEvent(23, 24);
    PutMonster(24, 24, 1, 10, 200);
    check("a monster moving");
    SetFlag(100, 2);
    check("a door opening");
    pc.gold = 123456, pc.food = 17, pc.armour = 12, pc.hp = 3, pc.mana = 9;
    check("the panel's figures");
    pc.poison = 2, pc.blessed = 1, pc.medal = 2;
    check("status icons and a medal");
    gLevel.zoneLayer[26][24] = 1;
    check("a longer zone name");
    gLevel.zoneLayer[26][24] = 0;
    check("a shorter zone name");
    gGame.panelMode = 2;
    check("the mini map");
    Place(27, 24);
    check("a step with the mini map");
    gGame.panelMode = 1;
    check("the second summary page");
    gGame.panelMode = 0;
    check("the first summary page");
    Place(30, 22);
    check("the big tile in the window's last column");
    Place(26, 22);
    check("the big tile gone");

    RedrawGameScreen();
    CopyShownToBack();
    DrawPanel(40, 150, 16, 3);
    DrawBigText(60, 190, "A message over the map", kWhite);
    Flip();
    check("a message box drawn over the map and gone");
    ComposeGameScreen();
    DrawPanel(300, 60, 10, 8);  // over the window and the panel
    Flip();
    check("a box drawn over a composed screen");
    ComposeGameScreen({.emptyScroll = true});
    DrawSmallText(485, 120, "Your own lines", kBlack);
    Flip();
    check("a bare scroll with the caller's lines");
    ComposeGameScreen({.bigScroll = true});
    Flip();
    check("the big scroll");
    Plain(sprites.panelHeader, 189, 64, 0x7A10, false);
    check("a new panel header");
    SetUpDisplay();
    check("a new display");
}

// The kept screen is trusted by the buffer's stamp: a buffer whose stamp
// is unchanged is not laid again, one drawn on is.
TEST_F(ViewTest, OnlyABufferDrawnOnSinceItsScreenIsLaidAgain) {
    PatternedBackdrop();
    const size_t corner = 2 * kScreenW + 2;  // on the slate, under nothing
    const uint16_t slate = sprites.slateScreen.pixels[corner];
    RedrawGameScreen();
    RedrawGameScreen();
    Back().pixels[corner] = 0x1234;  // behind the stamp's back
    RedrawGameScreen();
    EXPECT_EQ(Front().pixels[corner], 0x1234);
    RedrawGameScreen();
    Back().pixels[corner] = 0x1234;
    Back().version = NextSurfaceStamp();  // as every drawing does
    RedrawGameScreen();
    EXPECT_EQ(Front().pixels[corner], slate);
    RedrawGameScreen();
    Back().pixels[corner] = 0x1234;
    ResetProgramState();  // forgets what both buffers hold
    RedrawGameScreen();
    EXPECT_EQ(Front().pixels[corner], slate);
}

/*
 * Checks the small map by drawing it into the back surface and reading single pixels back. A map
 * colour depends on the cell's access code, its zone, the event on it and whether it was seen on
 * this level. The panel test composes the whole game screen instead and reads the host's text
 * trace too.
 */
#include "game/automap.h"

#include "../support/replay_run.h"
#include "view_fixture.h"

using namespace viewtest;

namespace {
// Reads the top left pixel of a cell's dot. Cell (3, 1) lies 6 pixels right of the map's corner
// and 2 below it.
uint16_t Dot(int cx, int cy) {
    return Back().pixels[static_cast<size_t>(kMiniMapY + 2 * cy) * kScreenW + kMiniMapX + 2 * cx];
}
}  // namespace

TEST_F(ViewTest, MiniMapColoursSeenCellsOfTheCharactersZone) {
    Place(10, 10);
    gLevel.accessLayer[1][1] = Access::Wall;
    gLevel.accessLayer[2][1] = Access::Water;
    gLevel.accessLayer[3][1] = Access::Exit;
    gLevel.accessLayer[4][1] = Access::Overhang;
    gLevel.accessLayer[5][1] = Access::Blocked;
    gLevel.zoneLayer[7][1] = 2;  // another zone
    Event secret = NewEvent(EventType::SimpleDoor);
    // An open secret door must still look like a wall on the map, or the map would give it away.
    secret.simpleDoor.secret = 1;
    secret.simpleDoor.open = 1;
    SetEventAt(8, 1, secret);
    Event toggle = NewEvent(EventType::Toggle);  // wall down, still a wall here
    toggle.toggle.toggleFlag = 5;
    toggle.toggle.toggleOp = FlagCmp::Equal;
    toggle.toggle.toggleValue = 1;
    SetEventAt(9, 1, toggle);
    // Marks cells 0 to 9 of row 1 on level 1. Row 2 stays unmarked for the Unseen check below.
    for (int x = 0; x < 10; ++x) MarkSeen(1, x, 1);
    // A colour the map does not use, so a pixel just outside the map can be shown to be untouched.
    FillSurface(Back(), 0x1234);
    EXPECT_EQ(DrawMiniMap(Back()), 0);
    EXPECT_EQ(Dot(0, 1), MiniMapColour::Open);
    EXPECT_EQ(Dot(1, 1), MiniMapColour::Wall);
    EXPECT_EQ(Dot(2, 1), MiniMapColour::Water);
    // A seen exit has the same colour as an unseen cell.
    EXPECT_EQ(Dot(3, 1), MiniMapColour::Unseen);
    EXPECT_EQ(Dot(4, 1), MiniMapColour::Overhang);
    EXPECT_EQ(Dot(5, 1), MiniMapColour::Blocked);
    EXPECT_EQ(Dot(7, 1), MiniMapColour::Unseen);
    EXPECT_EQ(Dot(8, 1), MiniMapColour::Wall);
    EXPECT_EQ(Dot(9, 1), MiniMapColour::Wall);
    EXPECT_EQ(Dot(0, 2), MiniMapColour::Unseen);
    EXPECT_EQ(Dot(10, 10), MiniMapColour::Character);  // white though never marked
    // Each dot is 2 x 2 and the map ends at 588 x 236.
    EXPECT_EQ(Back().pixels[static_cast<size_t>(kMiniMapY + 3) * kScreenW + kMiniMapX + 1], MiniMapColour::Open);
    EXPECT_EQ(Back().pixels[static_cast<size_t>(236) * kScreenW + 588], MiniMapColour::Unseen);
    EXPECT_EQ(Back().pixels[static_cast<size_t>(237) * kScreenW + 589], 0x1234);
    // Seen on another level counts for nothing here.
    MarkSeen(2, 0, 3);
    DrawMiniMap(Back());
    EXPECT_EQ(Dot(0, 3), MiniMapColour::Unseen);
}

TEST_F(ViewTest, MiniMapPanelInZoneFiveSaysUnavailable) {
    ReplayHost host;
    RunReplay(host, "wait 1\n", [&] {
        MakePlainSprites(sprites);  // the display was set up again
        gGame.panelMode = 2;
        Place(10, 10);
        ComposeGameScreen();
        EXPECT_EQ(Dot(10, 10), MiniMapColour::Character);
        gLevel.zoneLayer[10][10] = 5;
        // Wipes the first drawing, so its white dot cannot linger and spoil the check below.
        FillSurface(Back(), 0);
        ComposeGameScreen();
        EXPECT_NE(Dot(10, 10), MiniMapColour::Character);
    });
    // The trace covers both drawings: the title and the key hint appear in each, the position only
    // in the first and the notice only in zone 5.
    EXPECT_EQ(TraceWith(host, "text 510 119 \"Mini Map\"").size(), 2u);
    EXPECT_EQ(TraceWith(host, "text 495 260 \"X = 10 ; Y = 10\"").size(), 1u);
    EXPECT_EQ(TraceWith(host, "text 495 150 \"Map unavailable\"").size(), 1u);
    EXPECT_EQ(TraceWith(host, "text 489 300 \"(A)utomap toggle\"").size(), 2u);
}

TEST_F(ViewTest, SwatchFillsItsSquareOnly) {
    FillSurface(Back(), 0);
    // The colour is wider than a 16-bit pixel, and only the low half, 0xABCD, is stored.
    EXPECT_EQ(FillSwatch(Back(), 0x1ABCD), 0);
    // The square runs from (300, 202) to (399, 301), 100 pixels each way; (400, 302) is the first
    // point past its corner.
    EXPECT_EQ(Back().pixels[static_cast<size_t>(202) * kScreenW + 300], 0xABCD);
    EXPECT_EQ(Back().pixels[static_cast<size_t>(301) * kScreenW + 399], 0xABCD);
    EXPECT_EQ(Back().pixels[static_cast<size_t>(302) * kScreenW + 400], 0);
    // A surface without pixels is refused with -1 by both functions.
    Surface none;
    EXPECT_EQ(FillSwatch(none, 1), -1);
    EXPECT_EQ(DrawMiniMap(none), -1);
}

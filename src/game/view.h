#pragma once
// The play screen: the 13 x 13 map window lit by line of sight, its frame,
// zone name and status icons, and the side panel with bars, figures,
// buttons and the scroll.
#include <cstdint>

#include "game/view_geometry.h"
#include "platform/surface.h"

// The sight grid of the last view redraw, [i][j] for view cell (i, j).
struct SightGrid {
    uint8_t lit[kViewCells][kViewCells] = {};
};
extern SightGrid sight;
void ResetSight();
// True when view cell (i, j) is inside the window and lit.
bool InSight(int i, int j);
// What map cell (cx, cy) shows while out of sight: its roof, the roof that
// runs over it from both sides, or darkness.
int16_t UnseenCellPicture(int cx, int cy);
// How each view cell's house roof is drawn this frame, for view origin
// (x0, y0), worked out from the sight grid. A house is a run of roofed cells
// joined side by side. Its roof is lifted while the character stands under
// it: unseen walls show and unseen rooms are dark. Otherwise it is drawn
// whole while any of the house is in sight (only its cells seen from the
// open, the doorway and outer walls, show themselves), and the house is dark
// while none of it is.
struct HouseRoofs {
    enum State : uint8_t { kNone, kLifted, kOn, kHidden };
    uint8_t state[kViewCells][kViewCells] = {};
    bool any = false;  // a roofed cell in the window
};
void SettleHouseRoofs(int x0, int y0, HouseRoofs& out);
// What map cell (cx, cy), on the map, shows out of sight in a cell of the
// given HouseRoofs state.
int16_t UnseenViewPicture(int cx, int cy, uint8_t state);

// What a play-screen redraw shows besides the usual map and side panel.
struct ScreenDraw {
    bool emptyScroll = false;    // the side scroll left bare for the caller's lines,
                                 // not the summary or mini map of panelMode
    bool bigScroll = false;      // the big scroll covers the map window
    bool actionPose = false;     // the character in its action pose
    int markX = -1, markY = -1;  // the cell whose monster shows its attack picture
};
// Compose the whole play screen on the back buffer, without a flip.
void ComposeGameScreen(const ScreenDraw& draw = {});
// Compose the play screen and flip it to the player.
void RedrawGameScreen(const ScreenDraw& draw = {});

// Each buffer keeps the play screen last composed on it, so the next
// composition there puts back only what that one drew outside the map
// window; this forgets both (a fresh program state).
void ForgetKeptScreens();


// The view window with its frame and the zone name.
// under: what shows through cells whose pictures leave part of them open
// (the slate), when the caller has not drawn it there already.
void DrawMapView(int x0, int y0, int pose, int markX, int markY, const Surface* under = nullptr);
// Fill the sight grid for the window at (x0, y0) around the character.
void ComputeSight(int x0, int y0);

// Side panel pieces.
// Frame pictures of the status icons, in their order on the panel: energy
// drain, poisoned, diseased, serious injury, exhausted, blessed, heroism,
// water walking.
constexpr int kStatusIcons = 8;
constexpr int kStatusIconPics[kStatusIcons] = {21, 22, 25, 26, 29, 23, 24, 79};
void DrawStatusIcons(int x, int y);
void DrawBar(int value, int max, int x, int y, int strip);

// The character picture at its place in the window (x0, y0).
void DrawCharacter(int x0, int y0, int pose);

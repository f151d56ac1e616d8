#pragma once
// Where the play screen's map window stands and how a picture is copied
// into it: the constants of the 13 x 13 window, the cell in its corner and
// the fast copies of map tiles and monster figures.
#include <cstdint>

constexpr int kViewCells = 13;           // cells across and down
constexpr int kViewLeft = 15;            // screen position of view cell (0, 0)
constexpr int kViewTop = 15;
constexpr int kViewCellSize = 32;
constexpr int kViewMaxOrigin = 50 - kViewCells;  // 37
constexpr int kViewEnd = kViewLeft + kViewCells * kViewCellSize;  // 431, first pixel past the window

struct ViewPoint {
    int16_t x = 0, y = 0;
};

// The map cell shown in the top-left corner: the character's cell less 6,
// held within 0..37 on both axes.
ViewPoint ViewOrigin();

// Copies onto the back buffer for the play screen: map tile pic, keyed or
// opaque; monster figure pic (keyed), cut to its top-left maxW x maxH.
// Pictures that are all key draw nothing.
void ViewTile(int x, int y, int pic, bool keyed);
void ViewFigure(int x, int y, int pic, int maxW = 61, int maxH = 61);
// True when map tile pic fills a whole cell without a key pixel.
bool TileCoversCell(int pic);

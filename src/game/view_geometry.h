#pragma once
// Where the play screen's map window stands and how a picture is copied
// into it: the constants of the 13 x 13 window, the cell in its corner and
// the fast copies of map tiles and monster figures.
#include <cstdint>

#include "data/level.h"

constexpr int kViewLeft = 15;            // screen position of view cell (0, 0)
constexpr int kViewTop = 15;
constexpr int kViewCellSize = 32;
constexpr int kViewMaxOrigin = kMapSize - kViewCells;  // 37
constexpr int kViewEnd = kViewLeft + kViewCells * kViewCellSize;  // 431, first pixel past the window

// The side-panel buttons, in the order they are drawn: where each stands,
// its map tile and its key. The drawing and the click test both read this.
struct PanelButton {
    int16_t x, y, pic;
    char key;
};
constexpr int kPanelButtonSize = 29;  // the clickable square from (x, y)
constexpr PanelButton kPanelButtons[] = {
    {455, 355, 848, 'C'}, {455, 390, 853, 'S'}, {490, 355, 849, 'W'}, {490, 390, 854, 'I'},
    {525, 355, 850, 'H'}, {525, 390, 855, 'Q'}, {560, 355, 851, 'R'}, {560, 390, 856, 'M'},
    {595, 355, 852, 'D'}, {595, 390, 857, 'G'}, {455, 425, 744, 'Z'}, {490, 425, 832, 'O'},
};
// The button of a key; the first one for a key not in the table.
constexpr const PanelButton& PanelButtonFor(char key) {
    for (const PanelButton& b : kPanelButtons)
        if (b.key == key) return b;
    return kPanelButtons[0];
}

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

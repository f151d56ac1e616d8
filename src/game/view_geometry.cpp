/*
 * Places the map window over the world and copies tile and figure pictures to the back buffer.
 * Both copy functions fetch the picture, then pass CopyShaped a table slot for its number, where
 * the class is kept; numbers past the table go through CopyPic as kMixed.
 */
#include "game/view_geometry.h"

#include <algorithm>
#include <iterator>

#include "data/game_state.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "platform/surface.h"

namespace {

// Each picture is classed once, by number.
PicShape tileShapes[1200];
PicShape figureShapes[600];

}  // namespace

ViewPoint ViewOrigin() {
    // At x = 3 the corner would be -3 and is held at 0; at x = 48 it would be 42 and is held at
    // 37.
    const int x0 = std::clamp(static_cast<int>(gGame.pc.x) - 6, 0, kViewMaxOrigin);
    const int y0 = std::clamp(static_cast<int>(gGame.pc.y) - 6, 0, kViewMaxOrigin);
    return ViewPoint{static_cast<int16_t>(x0), static_cast<int16_t>(y0)};
}

void ViewTile(int x, int y, int pic, bool keyed) {
    const Surface* s = sprites.mapTiles.Get(pic);
    if (!s) return;
    if (pic < static_cast<int>(std::size(tileShapes))) CopyShaped(Back(), x, y, *s, tileShapes[pic], s->w, s->h, keyed);
    else CopyPic(Back(), x, y, *s, kMixed, s->w, s->h, keyed);
}

void ViewFigure(int x, int y, int pic, int maxW, int maxH) {
    const Surface* s = sprites.monsterPics.Get(pic);
    if (!s) return;
    if (pic < static_cast<int>(std::size(figureShapes))) CopyShaped(Back(), x, y, *s, figureShapes[pic], maxW, maxH, true);
    else CopyPic(Back(), x, y, *s, kMixed, maxW, maxH, true);
}

bool TileCoversCell(int pic) {
    const Surface* s = sprites.mapTiles.Get(pic);
    // Size is tested first, since a smaller picture leaves part of the cell open even without key
    // pixels.
    if (!s || s->w != kViewCellSize || s->h != kViewCellSize || pic >= static_cast<int>(std::size(tileShapes)))
        return false;
    return ClassifyPic(*s, tileShapes[pic]) == kOpaque;
}

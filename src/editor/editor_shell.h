#pragma once
// The world editor's modal loop and the painting tools of its map.
#include <cstdint>

#include "editor/editor_view.h"

// The editor's modal loop, entered from the main menu.
void WorldEditor();
// Paint `tile` onto map cell (x, y) as the palette does. True when the
// level changed.
bool PaintCell(int x, int y, int16_t tile);
// Flood fill from window cell (i, j), never leaving the 13 x 13 window.
void FloodFill(int16_t tile, int i, int j);
// The wipe of Ctrl+W: the selected tile over the whole window.
void WipeWindow(int16_t tile);

// Run `what` as one undo step; an edit sets the changed mark.
void EditorAction(void (*what)());


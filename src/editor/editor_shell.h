#pragma once
// The world editor's modal loop and the painting tools of its map.
#include <cstdint>
#include <utility>
#include <vector>

#include "editor/editor_view.h"

// The editor's modal loop, entered from the main menu.
void WorldEditor();
// Paint `tile` onto map cell (x, y) as the palette does. True when the
// level changed.
bool PaintCell(int x, int y, int16_t tile);
// The map cells of the line from (x0, y0) to (x1, y1) in order, without its
// start (already painted) unless the line is that one cell.
std::vector<std::pair<int, int>> StrokeCells(int x0, int y0, int x1, int y1);
// Flood fill from window cell (i, j), never leaving the 13 x 13 window.
void FloodFill(int16_t tile, int i, int j);
// The wipe of Ctrl+W: the selected tile over the whole window.
void WipeWindow(int16_t tile);

// Run `what` as one undo step; an edit sets the changed mark.
void EditorAction(void (*what)());


#pragma once
// The backpack-grid widget that every item screen shares (inventory, vault,
// shop, sell, item selection): drawing a 9 x 9 page of items, lifting an
// item off it and putting it down, and the item held on the cursor, which
// always goes back somewhere when its screen closes.
//
// A screen keeps one HeldItem and one HeldItemGuard for its whole loop:
//     HeldItem held;
//     HeldItemGuard guard{held};        // puts it back however the loop ends
//     GridView pack = BackpackView(340, 108);
//     ... DrawGridItems(pack); DrawHeldItem(held); Flip();
//     ... if (left click at a cell) GridClick(pack, col, row, held);
#include "rules/items.h"

constexpr int kCellSize = 30;   // picture unit
constexpr int kCellPitch = 31;  // from one cell to the next

struct GridView {
    CellGrid* cells;  // the page: the backpack grid or a vault page
    int x, y;         // screen position of cell (0, 0)
};
GridView BackpackView(int x, int y);

// An item's picture with its top-left corner at x, y. An unknown item number
// draws a "?" (it still takes a cell, so that it can be dropped).
void DrawItemPicture(int x, int y, int item);
// Picture size in pixels of an item's footprint.
void ItemPixelSize(int item, int& w, int& h);
// Every item of the page, once, at its top-left cell.
void DrawGridItems(const GridView& view);
// The cell whose box holds the point: its 30 x 30 picture and the line
// to its right and below, so that no pixel of the grid is dead.
bool GridCellAt(const GridView& view, int px, int py, int& col, int& row);

// The item on the cursor and where it came from.
struct HeldItem {
    int entry = -1;
    CellGrid* grid = nullptr;  // lifted from this page,
    int col = -1, row = -1;    // with its top-left cell here;
    int slot = -1;             // or taken off this equipment slot
    bool Empty() const { return entry < 0; }
    void Take(int e, CellGrid* g, int c, int r, int s)
    {
        entry = e, grid = g, col = c, row = r, slot = s;
    }
    void Clear() { Take(-1, nullptr, -1, -1, -1); }
};

// A left click on a cell: with nothing held, lift the item there; with an
// item held, put it down when it fits with its top-left cell there. Plays
// the pick-up sound; true when something moved.
bool GridClick(const GridView& view, int col, int row, HeldItem& held);
// Where the held picture goes for a cursor at mx, my: at the cursor, pulled
// back so that it stays inside 638 x 478.
void HeldItemPosition(int item, int mx, int my, int& x, int& y);
// The held item at the stored cursor position.
void DrawHeldItem(const HeldItem& held);
// Put the held item back: into the cells it came from, else the first place
// in the backpack that fits, else onto the slot it came from if that is
// free. False (still held) only when there is nowhere at all.
bool ReturnHeldItem(HeldItem& held);

// Returns the held item however the screen's loop ends (a quit unwinds through it).
struct HeldItemGuard {
    HeldItem& held;
    ~HeldItemGuard() { ReturnHeldItem(held); }
};

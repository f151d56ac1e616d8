#include "game/backpack_grid.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

// The view points at the character's own grid, so a move made through it changes the backpack
// itself.
GridView BackpackView(int x, int y) { return {&gGame.pc.backpackGrid, x, y}; }

void ItemPixelSize(int item, int& w, int& h)
{
    ItemSize(item, w, h);
    // An item two cells wide measures 2 * kCellPitch - 1 pixels, since the last pixel of the final
    // pitch is not counted.
    w = w * kCellPitch - 1;
    h = h * kCellPitch - 1;
}

void DrawItemPicture(int x, int y, int item)
{
    int pic = ItemPicture(item);
    if (pic >= 0) {
        // An item without a picture gets a red question mark instead, and -1 draws nothing.
        DrawPic(Back(), x, y, sprites.equipPics, pic, true);
    } else if (item != -1) {
        DrawSmallText(x + 12, y + 10, "?", kRed);
    }
}

void DrawGridItems(const GridView& view)
{
    // An item is drawn at the first cell met in row order: its top-left one.
    bool drawn[kBackpackEntries] = {};
    for (int r = 0; r < kBackpackRows; ++r)
        for (int c = 0; c < kBackpackCols; ++c) {
            int e = CellEntry(*view.cells, c, r);
            if (e < 0 || drawn[e]) continue;
            drawn[e] = true;
            DrawItemPicture(view.x + kCellPitch * c, view.y + kCellPitch * r, gGame.pc.backpack[e].item);
        }
}

bool GridCellAt(const GridView& view, int px, int py, int& col, int& row)
{
    int dx = px - view.x, dy = py - view.y;
    if (dx < 0 || dy < 0) return false;
    // The line after a cell counts for it: a picture of two cells spans it,
    // and a click there must not fall through.
    int c = dx / kCellPitch, r = dy / kCellPitch;
    if (c >= kBackpackCols || r >= kBackpackRows) return false;
    col = c, row = r;
    return true;
}

bool GridClick(const GridView& view, int col, int row, HeldItem& held)
{
    if (held.Empty()) {
        int oc = 0, orow = 0;
        int entry = CellEntry(*view.cells, col, row);
        // The origin is looked up while the cells still hold the entry. It can differ from the
        // clicked cell and is what a later return needs.
        if (entry < 0 || !EntryOrigin(*view.cells, entry, oc, orow)) return false;
        LiftEntryFrom(*view.cells, col, row);
        held.Take(entry, view.cells, oc, orow, -1);
    } else {
        // If the item does not fit, it stays in hand and no sound is played.
        if (!PutEntryIn(*view.cells, held.entry, col, row)) return false;
        held.Clear();
    }
    PlaySoundEffect("sound/WaterWalk.WAV");
    return true;
}

void HeldItemPosition(int item, int mx, int my, int& x, int& y)
{
    int w, h;
    ItemPixelSize(item, w, h);
    // Keeps the right edge within 638: an item 59 wide with the cursor at 630 is drawn at 579. The
    // outer max keeps x from going negative.
    x = std::max(0, std::min(mx, 638 - w));
    y = std::max(0, std::min(my, 478 - h));
}

void DrawHeldItem(const HeldItem& held)
{
    const ItemInstance* inst = EntryAt(held.entry);
    if (!inst) return;
    int x, y;
    HeldItemPosition(inst->item, display.cursorX, display.cursorY, x, y);
    DrawItemPicture(x, y, inst->item);
}

bool ReturnHeldItem(HeldItem& held)
{
    if (held.Empty()) return true;
    if (!EntryAt(held.entry)) {  // used up or freed meanwhile
        held.Clear();
        return true;
    }
    // Nothing else can be placed while an item is held, so its own cells are still free.
    bool back = (held.grid && PutEntryIn(*held.grid, held.entry, held.col, held.row)) ||
                PutEntryFirstFit(held.entry);
    // The last resort is the equipment slot the item came from, if that is still empty. WearHeld
    // gets a copy of the entry number, so a refusal leaves held unchanged and the item in hand.
    if (!back && held.slot >= 0 && SlotEntry(held.slot) < 0) {
        int entry = held.entry;
        back = WearHeld(held.slot, entry) == WearRefusal::None;
    }
    if (back) held.Clear();
    return back;
}

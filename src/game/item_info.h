#pragma once
// The item information panel and the key list, shown over any item screen.
#include <string>

#include "data/database.h"

struct InfoLine {
    std::string text;
    int colour = 0;
};
// The panel's lines (at most six). Filling a panel again reuses the room of
// its strings, so a screen that rebuilds it on every pass does not allocate.
struct InfoPanel {
    static constexpr int kMaxLines = 6;
    InfoLine lines[kMaxLines];
    int count = 0;
    const InfoLine* begin() const { return lines; }
    const InfoLine* end() const { return lines + count; }
};
// The lines for an instance: name, type, requirement, power, charges and
// value. An unknown item number gives "?" and its value.
void ItemInfoLines(const ItemInstance& inst, InfoPanel& out);
// The item's name as the panel's first line has it (with its power), for
// screens that name what the cursor points at; "" for a free entry.
const std::string& ItemNameLine(int entry);
// The panel onto the back buffer: MediumScroll at (x, 60), the lines from (x + 20, 90).
// x is where the panel's scroll stands; the lines start 20 pixels right of it.
void DrawItemInfo(const ItemInstance& inst, int x = 200);
// The key list onto the back buffer (BookScreen).
void DrawKeyList();
// Over what the caller composed on the back buffer: the panel, or the key
// list for a keyring; presented and kept until the right button is released.
void ShowItemInfo(int entry);

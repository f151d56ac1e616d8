#pragma once
// The item information panel and the key list, shown over any item screen.
#include <string>
#include <vector>

#include "data/database.h"

struct InfoLine {
    std::string text;
    int colour;
};
// The panel's lines for an instance (at most six): name, type, requirement,
// power, charges and value. An unknown item number gives "?" and its value.
std::vector<InfoLine> ItemInfoLines(const ItemInstance& inst);
// The panel onto the back buffer: MediumScroll at (200, 60), the lines from (220, 90).
void DrawItemInfo(const ItemInstance& inst);
// The key list onto the back buffer (BookScreen).
void DrawKeyList();
// Over what the caller composed on the back buffer: the panel, or the key
// list for a keyring; presented and kept until the right button is released.
void ShowItemInfo(int entry);

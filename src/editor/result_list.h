#pragma once
// The result pages of the editor's reports and its level check: a list in
// pages on the slate, where an entry that names a cell can be chosen with a
// click, or with the arrow keys and Enter.
#include <functional>
#include <string>
#include <vector>

// How a list lies on the screen: columns from (x, y), `step` apart downwards.
struct ListLayout {
    int x, y, step, bottom, columnWidth, columns;
    int PerPage() const { return ((bottom - y) / step + 1) * columns; }
};

// The slate, the panel, the title and Quit.
void ReportFrame(const std::string& title);
// One page of a list, the chosen entry in red; the paging buttons when
// there is more than one page.
void DrawListPage(const std::vector<std::string>& lines, const ListLayout& l, int page, int selected = -1);
// The paging keys and buttons; true when the page changed.
bool TurnPage(int& page, int count, const ListLayout& l);
// The entry of the page under (px, py), or -1.
int ListEntryAt(const std::vector<std::string>& lines, const ListLayout& l, int page, int px, int py);

// A list screen with a note under the title. A click on an entry for which
// `hasCell` holds, or Enter on the chosen one (Up and Down choose), returns
// its index; Quit or Escape returns -1.
int PickFromList(const std::string& title, const std::vector<std::string>& lines, const ListLayout& l,
                 const std::string& note, int noteColour, const std::function<bool(int)>& hasCell);

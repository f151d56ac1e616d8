/*
 * Draws lists in pages and lets the user choose an entry. BoxOf alone turns a layout and a place
 * on the page into a rectangle, so drawing and hit testing agree. PickFromList runs the loop
 * around it, paging with TurnPage and moving the choice; its indexes, like those of DrawListPage
 * and ListEntryAt, count through the whole list, not the page.
 */
#include "editor/result_list.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

namespace {

// The box of entry i of its page: where a click chooses it.
struct EntryBox {
    int x, y, w, h;
};
// Entries fill one column downwards, then the next. With x 50, y 100, step 10 and 4 columns of 140
// and 28 rows, entry 30 is column 1, row 2: its box starts at (190, 118), 2 pixels above its text.
// A column width of 0 suits a single column only.
EntryBox BoxOf(const ListLayout& l, int i) {
    const int rows = l.PerPage() / l.columns;
    const int width = l.columnWidth > 0 ? l.columnWidth : 600 - l.x;
    return {l.x + (i / rows) * l.columnWidth, l.y + (i % rows) * l.step - 2, width, l.step};
}

// Rounds up, and an empty list still has one page: at 112 a page, 112 entries make 1 page and 113
// make 2.
int Pages(int count, const ListLayout& l) { return std::max(1, (count + l.PerPage() - 1) / l.PerPage()); }

}  // namespace

// Leaves the flip and the test for a click on Quit to the caller.
void ReportFrame(const std::string& title) {
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    DrawPanel(15, 12, 27, 20);
    DrawRule(15, 50, 27);
    DrawRule(15, 400, 27);
    DrawBigText(30, 30, title, kBlack);
    DrawStoneButton(320, 420, 3, "Quit");
}

void DrawListPage(const std::vector<std::string>& lines, const ListLayout& l, int page, int selected) {
    const int per = l.PerPage();
    const int from = page * per;
    const int count = static_cast<int>(lines.size());
    for (int k = from; k < std::min(from + per, count); ++k) {
        const EntryBox b = BoxOf(l, k - from);
        DrawSmallText(b.x, b.y + 2, lines[k], k == selected ? kRed : kBlack);
    }
    const int pages = Pages(count, l);
    if (pages > 1) {
        DrawStoneButton(60, 420, 3, "Prev");
        DrawStoneButton(160, 420, 3, "Next");
        DrawSmallText(440, 425, "Page " + std::to_string(page + 1) + " / " + std::to_string(pages), kBlack);
    }
}

bool TurnPage(int& page, int count, const ListLayout& l) {
    const int pages = Pages(count, l);
    // The same condition hides the buttons in DrawListPage, so their places and keys do nothing on
    // a single page.
    if (pages < 2) return false;
    if (Clicked(60, 420, 6, kVkPrior) && page > 0) return --page, true;
    if (Clicked(160, 420, 6, kVkNext) && page + 1 < pages) return ++page, true;
    return false;
}

int ListEntryAt(const std::vector<std::string>& lines, const ListLayout& l, int page, int px, int py) {
    const int from = page * l.PerPage();
    // On a short last page this stops the search at the final entry.
    const int shown = std::min(l.PerPage(), static_cast<int>(lines.size()) - from);
    for (int i = 0; i < shown; ++i) {
        const EntryBox b = BoxOf(l, i);
        if (px >= b.x && px < b.x + b.w && py >= b.y && py < b.y + b.h) return from + i;
    }
    return -1;
}

int PickFromList(const std::string& title, const std::vector<std::string>& lines, const ListLayout& l,
                 const std::string& note, int noteColour, const std::function<bool(int)>& hasCell) {
    const int count = static_cast<int>(lines.size());
    int selected = -1;
    // The choice starts at the first entry that names a cell. With none it stays -1, which turns
    // off the arrow keys and Enter.
    for (int k = 0; k < count && selected < 0; ++k)
        if (hasCell(k)) selected = k;
    int page = selected >= 0 ? selected / l.PerPage() : 0;
    auto draw = [&] {
        ReportFrame(title);
        if (!note.empty()) DrawSmallText(30, 60, note, noteColour);
        DrawListPage(lines, l, page, selected);
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        if (TurnPage(page, count, l)) {
            // The choice stays on the page in sight.
            if (selected >= 0 && selected / l.PerPage() != page) selected = std::min(page * l.PerPage(), count - 1);
            draw();
        }
        if (selected >= 0) {
            // The arrows also stop on entries without a cell; Enter does nothing there.
            int moved = selected;
            if (KeyPressed(kVkUp) && moved > 0) --moved;
            if (KeyPressed(kVkDown) && moved + 1 < count) ++moved;
            if (moved != selected) {
                selected = moved;
                page = selected / l.PerPage();
                draw();
            }
            if (KeyPressed(kVkReturn) && hasCell(selected)) return selected;
        }
        if (KeyDown(kVkLButton)) {
            const int at = ListEntryAt(lines, l, page, display.cursorX, display.cursorY);
            if (at >= 0 && hasCell(at)) {
                // BoxOf wants the place on the page, so the page's first index comes off again.
                const EntryBox b = BoxOf(l, at - page * l.PerPage());
                if (AreaClicked(b.x, b.y, b.w, b.h, 0, 1, kVkLButton, 0)) return at;
            }
        }
        if (Clicked(320, 420, 6, kVkEscape)) return -1;
    }
}

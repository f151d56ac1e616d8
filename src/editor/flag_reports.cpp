#include "editor/flag_reports.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/file_io.h"
#include "data/level.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/flag_scan.h"

std::string FreeFlagReportPath() { return DataPath("FlagFreeReport.txt"); }
std::string ConflictReportPath() { return DataPath("FlagConflictReport.txt"); }

namespace {

bool Clicked(int x, int y, int chars, int key1 = 0, int key2 = 0) {
    return TextItemClicked(x, y, chars, key1, key2, kVkLButton, 1) != 0;
}

struct Settings {
    int first = 1, last = 100, except = 33;
};
Settings menu;

ScanRange Range(int first, int last, int except, int edited) {
    ScanRange r;
    r.first = first, r.last = last, r.except = except;
    r.editedNumber = edited;
    r.edited = &gLevel;
    r.editedEvents = gLevelEvents;
    return r;
}

void Frame(const std::string& title) {
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    DrawPanel(15, 12, 27, 20);
    DrawRule(15, 50, 27);
    DrawRule(15, 400, 27);
    DrawBigText(30, 30, title, kBlack);
    DrawStoneButton(320, 420, 3, "Quit");
}

// How a list lies on the screen: columns from (x, y), `step` apart downwards.
struct ListLayout {
    int x, y, step, bottom, columnWidth, columns;
    int PerPage() const { return ((bottom - y) / step + 1) * columns; }
};

// Draw one page of a list; the pages keep every entry on the screen.
void DrawListPage(const std::vector<std::string>& lines, const ListLayout& l, int page) {
    const int per = l.PerPage();
    const int from = page * per;
    const int rows = per / l.columns;
    for (int k = from; k < std::min<int>(from + per, lines.size()); ++k) {
        const int i = k - from;
        DrawSmallText(l.x + (i / rows) * l.columnWidth, l.y + (i % rows) * l.step, lines[k], kBlack);
    }
    const int pages = std::max<int>(1, (static_cast<int>(lines.size()) + per - 1) / per);
    if (pages > 1) {
        DrawStoneButton(60, 420, 3, "Prev");
        DrawStoneButton(160, 420, 3, "Next");
        DrawSmallText(440, 425, "Page " + std::to_string(page + 1) + " / " + std::to_string(pages), kBlack);
    }
}

// The paging keys and buttons; true when the page changed.
bool TurnPage(int& page, int count, const ListLayout& l) {
    const int pages = std::max(1, (count + l.PerPage() - 1) / l.PerPage());
    if (pages < 2) return false;
    if (Clicked(60, 420, 6, kVkPrior) && page > 0) return --page, true;
    if (Clicked(160, 420, 6, kVkNext) && page + 1 < pages) return ++page, true;
    return false;
}

std::string Joined(const std::vector<std::string>& lines, const char* before, const char* after) {
    std::string text;
    for (const std::string& l : lines) text += before + l + after;
    return text;
}

// A list screen with a line under the title; returns on Quit or Escape.
void ShowList(const std::string& title, const std::vector<std::string>& lines, const ListLayout& l,
              const std::string& note, int noteColour) {
    int page = 0;
    auto draw = [&] {
        Frame(title);
        if (!note.empty()) DrawSmallText(30, 60, note, noteColour);
        DrawListPage(lines, l, page);
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        if (TurnPage(page, static_cast<int>(lines.size()), l)) draw();
        if (Clicked(320, 420, 6, kVkEscape)) return;
    }
}

std::string WrittenNote(bool written, const std::string& path) {
    return written ? "Report generated: " + ShortenPaths(path) : "Could not write " + path;
}

void ShowFreeFlags(int edited) {
    const std::vector<std::string> lines = FreeFlagEntries(Range(1, 100, -1, edited));
    const bool written = WriteFileAtomic(FreeFlagReportPath(), Joined(lines, "", "\n"));
    ShowList("Show Free Flags", lines, ListLayout{50, 100, 10, 370, 140, 4}, WrittenNote(written, FreeFlagReportPath()),
             written ? kBlack : kRed);
}

void ConflictReport(int edited) {
    const std::vector<std::string> lines = FlagConflicts(Range(1, 100, menu.except, edited), true);
    const bool written = WriteFileAtomic(ConflictReportPath(), Joined(lines, "\n", ""));
    Frame("FLAG CONFLICT REPORTS");
    DrawSmallText(300, 20, "Conflicts : " + std::to_string(lines.size()), kBlack);
    // The conflicts themselves are in the file; the screen shows the first ones.
    DrawSmallText(30, 60, WrittenNote(written, ConflictReportPath()), written ? kBlack : kRed);
    const ListLayout l{30, 80, 12, 390, 0, 1};
    for (int k = 0; k < std::min<int>(lines.size(), l.PerPage()); ++k)
        DrawSmallText(l.x, l.y + k * l.step, lines[k].substr(0, 95), kBlack);
    Flip();
    while (!Clicked(320, 420, 6, kVkEscape)) PollInput();
}

void MissingTextReport(int edited) {
    const std::vector<std::string> lines = MissingTexts(Range(menu.first, menu.last, -1, edited));
    ShowList("REPORT MISSING TEXT", lines, ListLayout{50, 70, 12, 394, 250, 2},
             lines.empty() ? "No event lacks its text." : "", kBlack);
}

// The four searches share their screen.
void SearchScreen(const std::string& title, const std::string& prompt, int kind, int edited) {
    static int sought[4] = {1, 1, 1, 1};
    int& n = sought[kind];
    std::vector<std::string> lines;
    std::string result;
    bool searched = false;
    int page = 0;
    const ListLayout l{100, 150, 10, 370, 0, 1};
    auto draw = [&] {
        Frame(title);
        DrawSmallText(100, 100, prompt, kBlack);
        DrawLabelBar(200, 95, 3, std::to_string(n));
        DrawStoneButton(300, 95, 3, "Search");
        if (searched) {
            DrawListPage(lines, l, page);
            const int shown = std::min<int>(lines.size() - page * l.PerPage(), l.PerPage());
            DrawSmallText(200, 150 + 10 * std::max(shown, 0) + 2, result, kBlack);
        }
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        if (Clicked(200, 95, 6)) {
            n = EnterNumber(200, 95, 3, 4, 0, 4999);
            draw();
        }
        if (Clicked(300, 95, 6, kVkReturn)) {
            DrawSmallText(100, 120, "Searching....", kBlack);
            Flip();
            const ScanRange r = Range(menu.first, menu.last, -1, edited);
            int count = 0;
            switch (kind) {
            case 0: lines = FindFlagUses(r, n); break;
            case 1: lines = FindItemUses(r, n); break;
            case 2: lines = FindEventUses(r, n); break;
            default:
                lines.clear();
                count = CountTileUses(Range(1, 65, -1, edited), n);
                break;
            }
            if (kind != 3) count = static_cast<int>(lines.size());
            result = count == 0 ? "Not found!" : "Instances found : " + std::to_string(count);
            searched = true;
            page = 0;
            draw();
        }
        if (searched && TurnPage(page, static_cast<int>(lines.size()), l)) draw();
        if (Clicked(320, 420, 6, kVkEscape)) return;
    }
}

void DrawMenu() {
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    DrawPanel(65, 62, 15, 16);
    DrawBigText(120, 100, "FLAG REPORT MENU", kBlack);
    const char* big[] = {"Show FREE flags", "Report flag conflicts", "Find missing texts", "Find particular flag",
                         "Find particular item", "Quit"};
    const int ys[] = {130, 160, 220, 250, 280, 310};
    for (int k = 0; k < 6; ++k) {
        DrawPic(Back(), 100, ys[k], sprites.framePics, 58);
        DrawStoneButton(120, ys[k], 12, big[k]);
    }
    DrawStoneButton(370, 250, 6, "Find TileX");
    DrawStoneButton(370, 280, 6, "Find EventX");
    DrawRule(65, 190, 17);
    DrawSmallText(120, 340, "From level          to level", kBlack);
    DrawLabelBar(190, 335, 2, std::to_string(menu.first));
    DrawLabelBar(300, 335, 2, std::to_string(menu.last));
    DrawSmallText(120, 365, "Except lvl :", kBlack);
    DrawLabelBar(190, 360, 2, std::to_string(menu.except));
    Flip();
}

}  // namespace

void FlagReport(int level) {
    DrawMenu();
    for (;;) {
        PollInput();
        bool redraw = true;
        if (Clicked(190, 335, 4))
            menu.first = EnterNumber(190, 335, 2, 3, 1, 200);
        else if (Clicked(300, 335, 4))
            menu.last = EnterNumber(300, 335, 2, 3, 0, 200);
        else if (Clicked(190, 360, 4))
            menu.except = EnterNumber(190, 360, 2, 3, -1, 200);
        else if (Clicked(120, 130, 24))
            ShowFreeFlags(level);
        else if (Clicked(120, 160, 24))
            ConflictReport(level);
        else if (Clicked(120, 220, 24))
            MissingTextReport(level);
        else if (Clicked(120, 250, 24))
            SearchScreen("FIND FLAG X", "Find which flag? : ", 0, level);
        else if (Clicked(120, 280, 24))
            SearchScreen("FIND ITEM X", "Find which item? : ", 1, level);
        else if (Clicked(370, 280, 12))
            SearchScreen("FIND EVENT X", "Find which event? : ", 2, level);
        else if (Clicked(370, 250, 12))
            SearchScreen("FIND TILE X", "Find which tile? : ", 3, level);
        else if (Clicked(120, 310, 24, kVkEscape))
            return;
        else
            redraw = false;
        if (redraw) DrawMenu();
    }
}

/*
 * Runs the flag report menu: a polling loop that turns a click into a changed setting or a report
 * on the level being edited. Each report builds a ScanRange that points at the level in memory,
 * gets its findings from the flag scan as text lines (the tile search gets a bare count) and shows
 * them on a result screen. Screens hand back a CellJump: an empty one returns to the menu, a valid
 * one ends the loop and goes to the caller. The level range, the excepted level and the search
 * numbers live in one object that outlasts the menu.
 */
#include "editor/flag_reports.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/file_io.h"
#include "data/level.h"
#include "data/world_fields.h"
#include "editor/editor_view.h"
#include "editor/result_list.h"
#include "events/event.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/flag_scan.h"

std::string FreeFlagReportPath() { return DataPath("FlagFreeReport.txt"); }
std::string ConflictReportPath() { return DataPath("FlagConflictReport.txt"); }

namespace {

// Kept between visits to the menu, as an author left them.
struct Settings {
    // The missing text report and the flag, item and event searches scan first..last; except
    // matters to the conflict report alone. The free flag report and the tile search use fixed
    // ranges.
    int first = 1, last = 100, except = 33;
    // Indexed by the kind that FlagReport passes to SearchScreen: 0 flag, 1 item, 2 event, 3 tile.
    int sought[4] = {1, 1, 1, 1};  // the last number of each search
};
Settings menu;

// The range points at the live level, so a scan sees unsaved edits under the number `edited`. An
// except of -1 leaves no level out.
ScanRange Range(int first, int last, int except, int edited) {
    ScanRange r;
    r.first = first, r.last = last, r.except = except;
    r.editedNumber = edited;
    r.edited = &gLevel;
    r.editedEvents = gLevelEvents;
    return r;
}

// The two strings wrap each line, not the whole: a line break as `after` ends the text with one,
// as `before` it starts the text with one. No lines give an empty string, and the report file is
// then written empty.
std::string Joined(const std::vector<std::string>& lines, const char* before, const char* after) {
    std::string text;
    for (const std::string& l : lines) text += before + l + after;
    return text;
}

// A list screen with a line under the title; a chosen line that names a
// cell becomes the jump.
CellJump ShowList(const std::string& title, const std::vector<std::string>& lines, const ListLayout& l,
                  const std::string& note, int noteColour) {
    CellJump jump;
    // The test writes the cell it finds into jump, and PickFromList runs it on one entry after
    // another, so when the list closes jump may hold the cell of a different entry.
    auto hasCell = [&](int k) { return ReportLineCell(lines[k], jump.level, jump.x, jump.y); };
    const int chosen = PickFromList(title, lines, l, note, noteColour, hasCell);
    // Asking again for the chosen line puts that line's own cell into jump. A negative index means
    // the list was quit.
    if (chosen < 0 || !hasCell(chosen)) return CellJump{};
    return jump;
}

std::string WrittenNote(bool written, const std::string& path) {
    return written ? "Report generated: " + ShortenPaths(path) : "Could not write " + path;
}

CellJump ShowFreeFlags(int edited) {
    // Levels 1 to 100 with none excepted, whatever the menu holds. The file is written before the
    // list opens, and a failed write changes only the note and its colour. The layout gives (370 -
    // 100) / 10 + 1 = 28 rows in 4 columns, 112 entries a page.
    const std::vector<std::string> lines = FreeFlagEntries(Range(1, 100, -1, edited));
    const bool written = WriteFileAtomic(FreeFlagReportPath(), Joined(lines, "", "\n"));
    return ShowList("Show Free Flags", lines, ListLayout{50, 100, 10, 370, 140, 4},
                    WrittenNote(written, FreeFlagReportPath()), written ? kBlack : kRed);
}

CellJump ConflictReport(int edited) {
    // Takes the excepted level from the menu but not the range, which stays 1 to 100.
    const std::vector<std::string> lines = FlagConflicts(Range(1, 100, menu.except, edited), true);
    const bool written = WriteFileAtomic(ConflictReportPath(), Joined(lines, "\n", ""));
    std::vector<std::string> shown;
    // Only the screen copy is cut to 95 characters; the file gets the whole lines. ShowList reads
    // the cell from the cut line, so the part that names it must lie within those 95.
    for (const std::string& l : lines) shown.push_back(l.substr(0, 95));
    return ShowList("FLAG CONFLICT REPORTS", shown, ListLayout{30, 80, 12, 390, 0, 1},
                    WrittenNote(written, ConflictReportPath()) + "   Conflicts : " + std::to_string(lines.size()),
                    written ? kBlack : kRed);
}

CellJump MissingTextReport(int edited) {
    // The menu's range applies here, its excepted level does not.
    const std::vector<std::string> lines = MissingTexts(Range(menu.first, menu.last, -1, edited));
    return ShowList("REPORT MISSING TEXT", lines, ListLayout{50, 70, 12, 394, 250, 2},
                    lines.empty() ? "No event lacks its text." : "", kBlack);
}

// What the event search looks for: an event's type is the number of its
// tile, so the number is named as the type it stands for.
std::string EventTypeNote(int n) {
    // A number that is no event type gets the valid range as its note. Otherwise the title is
    // preferred, and the world field table supplies a name only where the title is empty.
    if (!IsEventType(n))
        return "not an event type (" + std::to_string(EventType::First) + ".." + std::to_string(EventType::Last) + ")";
    const std::string title = EventTitle(n);
    if (!title.empty()) return "= " + title;
    const WorldEventType* t = FindWorldEventType(static_cast<int16_t>(n));
    return std::string("= ") + (t ? t->name : "") + " EVENT";
}

// A tile number that no picture has finds nothing; the note says why.
std::string TileNote(int n) { return n >= 0 && n <= kMaxMapTile ? "" : "not a tile (0.." + std::to_string(kMaxMapTile) + ")"; }

// The four searches share their screen. Enter searches, also the Enter
// that closes the number, so a result is chosen with a click.
CellJump SearchScreen(const std::string& title, const std::string& prompt, int kind, int edited) {
    // A reference into the menu's settings, so a number typed here is still there on the next
    // visit to the same search.
    int& n = menu.sought[kind];
    std::vector<std::string> lines;
    std::string result;
    bool searched = false;
    int page = 0;
    // With a column width of 0 the single column runs on to x = 600. A page holds (370 - 150) / 10
    // + 1 = 23 entries.
    const ListLayout l{100, 150, 10, 370, 0, 1};
    auto draw = [&] {
        ReportFrame(title);
        DrawSmallText(100, 100, prompt, kBlack);
        DrawLabelBar(200, 95, 3, std::to_string(n));
        DrawStoneButton(300, 95, 3, "Search");
        // Under the number, where the longest type name still fits the panel.
        if (kind == 2) DrawSmallText(200, 118, EventTypeNote(n), kBlack);
        if (kind == 3) DrawSmallText(200, 118, TileNote(n), kBlack);
        if (searched) {
            DrawListPage(lines, l, page);
            // The result goes just under the last entry in sight: 5 entries put it at y = 150 + 50
            // + 2 = 202, a full page at 382, none at 152.
            const int shown = std::min<int>(lines.size() - page * l.PerPage(), l.PerPage());
            DrawSmallText(200, 150 + 10 * std::max(shown, 0) + 2, result, kBlack);
        }
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        bool search = false;
        if (Clicked(200, 95, 6)) {
            n = EditNumber(200, 95, 3, 4, 0, 4999, n);
            search = true;
        }
        if (search || Clicked(300, 95, 6, kVkReturn)) {
            searched = false;  // the last results go while the new scan runs
            draw();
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
                // Tiles are counted over levels 1 to 65, not the menu's range, and yield no lines,
                // so this search has nothing to page through or jump to.
                count = CountTileUses(Range(1, 65, -1, edited), n);
                break;
            }
            // For the other kinds one line is one instance.
            if (kind != 3) count = static_cast<int>(lines.size());
            result = count == 0 ? "Not found!" : "Instances found : " + std::to_string(count);
            searched = true;
            page = 0;
            draw();
        }
        if (searched && TurnPage(page, static_cast<int>(lines.size()), l)) draw();
        CellJump jump;
        const int at = searched && KeyDown(kVkLButton) ? ListEntryAt(lines, l, page, display.cursorX, display.cursorY) : -1;
        // A click on a line that names no cell falls through, and the screen stays open.
        if (at >= 0 && ReportLineCell(lines[at], jump.level, jump.x, jump.y)) {
            while (KeyDown(kVkLButton)) PollInput();
            PlayClick();
            return jump;
        }
        if (Clicked(320, 420, 6, kVkEscape)) return CellJump{};
    }
}

// These positions are repeated as plain numbers in FlagReport's click tests, so move both
// together. The click widths there are twice the drawn ones: a button of 12 is tested with 24, a
// bar of 2 with 4.
void DrawMenu() {
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    // Wide enough for the two small search buttons beside the big ones.
    DrawPanel(65, 62, 21, 16);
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
    DrawRule(65, 190, 23);
    DrawSmallText(120, 340, "From level          to level", kBlack);
    DrawLabelBar(190, 335, 2, std::to_string(menu.first));
    DrawLabelBar(300, 335, 2, std::to_string(menu.last));
    DrawSmallText(120, 365, "Except lvl :", kBlack);
    DrawLabelBar(190, 360, 2, std::to_string(menu.except));
    DrawSmallText(240, 365, "left out of the conflicts (-1: none)", kBlack);
    Flip();
}

}  // namespace

void ResetFlagReports() { menu = Settings{}; }

CellJump FlagReport(int level) {
    DrawMenu();
    for (;;) {
        PollInput();
        // An edit changes what the menu shows and a report draws over it, so redraw starts true
        // and only a poll without a click clears it.
        bool redraw = true;
        CellJump jump;
        if (Clicked(190, 335, 4))
            menu.first = EditNumber(190, 335, 2, 3, 1, 200, menu.first);
        else if (Clicked(300, 335, 4))
            menu.last = EditNumber(300, 335, 2, 3, 0, 200, menu.last);
        else if (Clicked(190, 360, 4))
            menu.except = EditNumber(190, 360, 2, 3, -1, 200, menu.except);
        else if (Clicked(120, 130, 24))
            jump = ShowFreeFlags(level);
        else if (Clicked(120, 160, 24))
            jump = ConflictReport(level);
        else if (Clicked(120, 220, 24))
            jump = MissingTextReport(level);
        else if (Clicked(120, 250, 24))
            jump = SearchScreen("FIND FLAG X", "Find which flag? : ", 0, level);
        else if (Clicked(120, 280, 24))
            jump = SearchScreen("FIND ITEM X", "Find which item? : ", 1, level);
        else if (Clicked(370, 280, 12))
            jump = SearchScreen("FIND EVENT X", "Find which event? : ", 2, level);
        else if (Clicked(370, 250, 12))
            jump = SearchScreen("FIND TILE X", "Find which tile? : ", 3, level);
        else if (Clicked(120, 310, 24, kVkEscape))
            return CellJump{};
        else
            redraw = false;
        // Tested before the redraw, so a chosen cell leaves at once without the menu flashing up
        // again.
        if (jump.Valid()) return jump;
        if (redraw) DrawMenu();
    }
}

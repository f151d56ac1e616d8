/*
 * Runs the library with its book reader and the layered world map. Both work alike: a draw
 * function composes the picture on the back buffer and flips it, while a loop polls input and
 * draws again after a choice. ShowLibrary hands a shelf entry's numbers to ReadBook, which keeps
 * the current page and has DrawBookPage show it; page 0 stands for the contents page. The shelf
 * table holds titles and page counts, and the text itself comes from LibraryBook, looked up by the
 * same book number.
 */
#include "frontend/library.h"

#include <string>

#include "frontend/front_text.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/surface.h"
#include "platform/widgets.h"
#include "rules/progression.h"

namespace {

// chapterPages holds the first page of each chapter, counted from 1. Entries past `chapters` are
// zero, and at most eight chapters fit.
struct BookInfo {
    int number;
    const char* title;
    int chapters;
    int pages;
    int chapterPages[8];
};

// Book 3 keeps its number but is not on the shelf.
const BookInfo kBooks[4] = {
    {1, "A Brief History", 3, 6, {1, 4, 6}},
    {2, "Nations and Rulers", 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    {4, "Races and Monsters", 0, 3, {}},
    {5, "Glyphs and Runes", 0, 2, {}},
};

// Searches by book number, not by place in the table: book 4 stands at index 2. An unlisted number
// such as 3 gives null, which the callers test for.
const BookInfo* FindBook(int number) {
    for (const BookInfo& b : kBooks)
        if (b.number == number) return &b;
    return nullptr;
}

void DrawBookFrame() {
    BlitAll(Back(), 0, 0, sprites.menuScreen, false);
    BlitAll(Back(), 0, 0, sprites.bookScreen, true);
}

// Draws one row for each chapter the table counts. A chapter without a text heading leaves its row
// blank, so DONE keeps the height where ReadBook tests for it: 240 for three chapters.
void DrawContents(const BookInfo& info, const BookText& text) {
    DrawBigText(80, 100, info.title, kBlue);
    for (int k = 0; k < info.chapters; ++k) {
        std::string line = k < static_cast<int>(text.chapters.size()) ? text.chapters[static_cast<size_t>(k)] : "";
        DrawSmallText(80, 150 + 30 * k, line, kBlack);
    }
    DrawSmallText(80, 150 + 30 * info.chapters, "DONE", kBlue);
}

void DrawPageItems(const BookPage& page) {
    DrawSmallText(80, 80, page.heading, kBlue);
    for (const PageItem& it : page.items) {
        switch (it.kind) {
            case PageItem::kText: DrawSmallText(it.x, it.y, it.text, kBlack); break;
            case PageItem::kShield: DrawPic(Back(), it.x, it.y, sprites.shieldPics, it.pic, true); break;
            case PageItem::kMonster: DrawPic(Back(), it.x, it.y, sprites.monsterPics, it.pic, true); break;
            case PageItem::kRunes:
                // Runs from pic to last, both included, 35 pixels apart. Pictures count from 0 and
                // names from 1, hence i + 1.
                for (int i = it.pic, k = 0; i <= it.last; ++i, ++k) {
                    DrawPic(Back(), it.x, it.y + 35 * k, sprites.runePics, i, true);
                    DrawSmallText(it.nameX, it.nameY + 35 * k, RuneName(i + 1), kBlack);
                }
                break;
        }
    }
}

}  // namespace

int ChapterFirstPage(int book, int chapter) {
    const BookInfo* info = FindBook(book);
    if (!info || chapter < 0 || chapter >= info->chapters) return 0;
    return info->chapterPages[chapter];
}

void DrawBookPage(int book, int page, int pages) {
    const BookInfo* info = FindBook(book);
    const BookText& text = LibraryBook(book);
    DrawBookFrame();
    if (page != 0) {
        // The label leaves gaps for the two numbers, which are drawn into them at 449 and 502; a
        // change to the wording or the x moves the gaps.
        DrawBigText(400, 80, "Page   of ", kBlack);
        DrawBigText(449, 80, std::to_string(page), kBlue);
        DrawBigText(502, 80, std::to_string(pages), kBlue);
    }
    if (page == 0) {
        if (info) DrawContents(*info, text);
    } else {
        // The page number is the index itself, so entry 0 of text.pages is not drawn here. A page
        // beyond the text shows just the frame, its numbers and the buttons.
        if (page < static_cast<int>(text.pages.size())) DrawPageItems(text.pages[static_cast<size_t>(page)]);
        DrawBigText(340, 360, "PREV  NEXT  DONE", kBlue);
    }
    Flip();
}

// The pages run from firstPage to `pages`. With chapters, PREV on page 1 leads to the contents
// (0); without them it stops at 1, so the contents branch is not entered.
void ReadBook(int book, int chapters, int pages) {
    const bool hasContents = chapters > 0;
    const int firstPage = hasContents ? 0 : 1;
    int page = firstPage;
    DrawBookPage(book, page, pages);
    for (;;) {
        PollInput();
        if (page == 0) {
            int chosen = -1;
            // Stops at the first hit, so one poll picks one chapter. The keys are the digits: '1'
            // for chapter 0, '2' for chapter 1.
            for (int k = 0; k < chapters && chosen < 0; ++k)
                if (Clicked(100, 145 + 30 * k, 14, '1' + k)) chosen = k;
            if (chosen >= 0) {
                page = ChapterFirstPage(book, chosen);
                // ChapterFirstPage gives 0 when it finds no page, and 0 would mean the contents
                // page again, so the reader goes to page 1 instead.
                if (page < 1) page = 1;
                DrawBookPage(book, page, pages);
                continue;
            }
            if (Clicked(80, 150 + 30 * chapters, 4, kVkEscape, 'D')) return;
            continue;
        }
        if (Clicked(340, 360, 4, 'P')) {
            if (page > firstPage) {
                --page;
                DrawBookPage(book, page, pages);
            }
            continue;
        }
        if (Clicked(400, 360, 4, 'N')) {
            if (page < pages) {
                ++page;
                DrawBookPage(book, page, pages);
            }
            continue;
        }
        if (Clicked(460, 360, 4, kVkEscape, 'D')) {
            // DONE steps back one level: from a text page to the contents if the book has them,
            // otherwise out of the reader.
            if (!hasContents) return;
            page = 0;
            DrawBookPage(book, page, pages);
        }
    }
}

void ShowLibrary() {
    auto draw = [] {
        DrawBookFrame();
        DrawBigText(95, 90, "Library Selection:", kBlue);
        for (int k = 0; k < 4; ++k) DrawBigText(95, 150 + 30 * k, kBooks[k].title, kBlack);
        DrawBigText(95, 270, "Done", kBlue);
        Flip();
    };
    // Each width equals the number of letters in the title of the same row of kBooks, so a changed
    // title or order needs these and the keys changed too.
    static const int kWidths[4] = {15, 18, 18, 16};
    static const int kKeys[4][2] = {{'A', 'B'}, {'N', 0}, {'R', 0}, {'G', 0}};
    draw();
    for (;;) {
        PollInput();
        for (int k = 0; k < 4; ++k) {
            if (Clicked(95, 150 + 30 * k, kWidths[k], kKeys[k][0], kKeys[k][1])) {
                ReadBook(kBooks[k].number, kBooks[k].chapters, kBooks[k].pages);
                // The reader leaves its own picture on the screen, so the shelf is drawn again
                // before the next poll.
                draw();
            }
        }
        if (Clicked(95, 270, 13, 'D', kVkEscape)) return;
    }
}

// Layers count from 1, so word k is red when layer is k + 1. The positions in kX are repeated in
// ShowWorldMap for the click test and must agree.
void DrawWorldMap(int layer) {
    static const char* const kWords[4] = {"Boundries", "Geography", "Forests", "Cities"};
    static const int kX[4] = {45, 155, 265, 355};
    BlitAll(Back(), 0, 0, sprites.mapScreen, false);
    for (int k = 0; k < 4; ++k) DrawBigText(kX[k], 450, kWords[k], layer == k + 1 ? kRed : kBlack);
    DrawBigText(545, 450, "Done", kBlack);
    // Each name on a pale cartouche, so that mountains and trees under it
    // do not swallow the letters.
    for (const MapLabel& l : WorldMapLayer(layer)) {
        // Reckons six pixels to a letter: a name of five letters gives w = 30, a dark box 37 wide
        // and a pale one 35 wide inside it. The dark box goes first, so that one pixel of it
        // remains as a border.
        const int w = 6 * static_cast<int>(l.name.size());
        BlendRect(Back(), Rect{l.x - 4, l.y - 2, w + 7, 14}, RGB(120, 96, 60), 45);
        BlendRect(Back(), Rect{l.x - 3, l.y - 1, w + 5, 12}, RGB(242, 230, 196), 80);
        DrawSmallText(l.x, l.y, l.name, kBlack);
    }
    Flip();
}

void ShowWorldMap() {
    static const int kX[4] = {45, 155, 265, 355};
    static const int kWidths[4] = {9, 9, 7, 6};
    static const int kKeys[4] = {'B', 'G', 'F', 'C'};
    int layer = 1;
    DrawWorldMap(layer);
    for (;;) {
        PollInput();
        for (int k = 0; k < 4; ++k) {
            if (Clicked(kX[k], 450, kWidths[k], kKeys[k])) {
                layer = k + 1;
                DrawWorldMap(layer);
            }
        }
        if (Clicked(545, 450, 5, kVkEscape, 'D')) return;
    }
}

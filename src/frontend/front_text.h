#pragma once
// The front end's written content (farewell sayings, credits, the library's
// books, the world map's labels). The texts live in src/frontend/text/ and
// are compiled into the program; these are their parsed forms.
#include <string>
#include <vector>

struct Quotation {
    int x = 50;
    std::vector<std::string> lines;  // the saying, then the attribution
};

// One drawing on a book page.
struct PageItem {
    enum Kind { kText, kShield, kMonster, kRunes } kind = kText;
    int x = 0, y = 0;
    std::string text;       // kText
    int pic = 0, last = 0;  // shield / monster picture; runes pic..last
    int nameX = 0, nameY = 0;
};

struct BookPage {
    std::string heading;
    std::vector<PageItem> items;
};

struct BookText {
    std::vector<std::string> chapters;  // lines of the contents page
    std::vector<BookPage> pages;        // index = page number (0 = contents)
};

struct MapLabel {
    int x = 0, y = 0;
    std::string name;
};

const std::vector<Quotation>& Quotations();
// Nine lines; missing ones are empty.
const std::vector<std::string>& CreditLines();
// The closing text after the debt is paid: 48 lines, blank ones included.
constexpr int kEndingLineCount = 48;
const std::vector<std::string>& EndingLines();
// Book 1, 2, 4 or 5; an empty book for any other number.
const BookText& LibraryBook(int book);
// Layer 1..4; empty for any other number.
const std::vector<MapLabel>& WorldMapLayer(int layer);

// What the parsers found wrong in the texts compiled in (empty when all is well).
std::vector<std::string> FrontTextErrors();

// The parsers, for tests of the formats.
std::vector<Quotation> ParseQuotations(const std::string& text);
std::vector<std::string> ParseCreditLines(const std::string& text);
std::vector<std::string> ParseEndingLines(const std::string& text);
// Books by number (index 0..5).
std::vector<BookText> ParseLibrary(const std::string& text, std::vector<std::string>* errors = nullptr);
std::vector<std::vector<MapLabel>> ParseWorldMap(const std::string& text);

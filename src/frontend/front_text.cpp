/*
 * Turns five texts built into the program into the quotations, credits, ending, library books and
 * map labels that the front end shows. The parsers take any string and keep no state between
 * calls, so they can be run on other texts. The accessors near the end parse a built-in text on
 * first use and return references that stay valid while the program runs. Lines starting with #
 * are notes and are skipped throughout. Only the library parser reports mistakes, and
 * FrontTextErrors collects them.
 */
#include "frontend/front_text.h"

#include <cstdlib>
#include <sstream>

namespace {

// The texts, each wrapped in a raw string so that the files stay plain.
const char kFarewellText[] =
#include "frontend/text/farewell.txt"
    ;
const char kCreditsText[] =
#include "frontend/text/credits.txt"
    ;
const char kLibraryText[] =
#include "frontend/text/library.txt"
    ;
const char kWorldMapText[] =
#include "frontend/text/world_map.txt"
    ;
const char kEndingText[] =
#include "frontend/text/ending.txt"
    ;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        // A text saved with CR LF line ends would otherwise keep the CR, and its blank lines would
        // not count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool IsComment(const std::string& line) { return !line.empty() && line[0] == '#'; }

// Reads whole numbers from the front of s; the rest stays in s.
bool TakeInts(std::string& s, int* out, int n) {
    // With n 2, "120 95 Old Mill" gives 120 and 95 and leaves "Old Mill" in s. On failure s is
    // unchanged, but out may already hold the numbers read before the bad one.
    std::istringstream in(s);
    for (int i = 0; i < n; ++i)
        if (!(in >> out[i])) return false;
    std::string rest;
    std::getline(in, rest);
    size_t start = rest.find_first_not_of(' ');
    s = start == std::string::npos ? "" : rest.substr(start);
    return true;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

}  // namespace

std::vector<Quotation> ParseQuotations(const std::string& text) {
    std::vector<Quotation> out;
    Quotation q;
    // Closes the current quotation and clears its x with it. Repeated blank lines add nothing, but
    // an @x followed by a blank line is lost.
    auto finish = [&]() {
        if (!q.lines.empty()) out.push_back(q);
        q = Quotation{};
    };
    for (const std::string& raw : SplitLines(text)) {
        if (IsComment(raw)) continue;
        std::string line = TrimRight(raw);
        if (line.empty()) {
            finish();
            continue;
        }
        // The place belongs to the whole quotation, so this line may stand before, between or
        // after its text lines.
        if (line.rfind("@x ", 0) == 0) {
            q.x = std::atoi(line.c_str() + 3);
            continue;
        }
        q.lines.push_back(line);
    }
    // The last quotation may end with the text instead of a blank line.
    finish();
    return out;
}

namespace {
// Plain lines without the notes, exactly count of them.
std::vector<std::string> ParseLines(const std::string& text, size_t count) {
    // Leading blank lines are dropped; later ones are kept as empty entries and use up part of the
    // count.
    std::vector<std::string> out;
    for (const std::string& raw : SplitLines(text)) {
        if (IsComment(raw)) continue;
        if (out.empty() && TrimRight(raw).empty()) continue;  // the blank after the wrapper
        out.push_back(TrimRight(raw));
    }
    // Seven lines for a count of 9 gain two empty strings, and a tenth line is cut, so callers can
    // index up to count without a check.
    out.resize(count);
    return out;
}
}  // namespace

std::vector<std::string> ParseCreditLines(const std::string& text) { return ParseLines(text, 9); }

std::vector<std::string> ParseEndingLines(const std::string& text) { return ParseLines(text, kEndingLineCount); }

// Reads line by line, with book, page and inBlock saying where the next item belongs. A bad line
// is reported and skipped, and parsing goes on, so one pass finds several mistakes. Without an
// errors list they are dropped silently.
std::vector<BookText> ParseLibrary(const std::string& text, std::vector<std::string>* errors) {
    // Six entries let the book numbers 1 to 5 index directly; entry 0 stays empty. The vector
    // never grows, which keeps the book pointer valid.
    std::vector<BookText> books(6);
    BookText* book = nullptr;
    BookPage* page = nullptr;
    int blockX = 0, blockY = 0;
    bool inBlock = false;
    int lineNo = 0;
    auto error = [&](const std::string& what) {
        if (errors) errors->push_back("line " + std::to_string(lineNo) + ": " + what);
    };
    for (const std::string& raw : SplitLines(text)) {
        // Notes and blank lines count too, so that reported numbers match the lines of the text.
        ++lineNo;
        if (IsComment(raw)) continue;
        std::string line = TrimRight(raw);
        if (!line.empty() && line[0] == '@') {
            // "@page 3" splits into the word "page" and the rest "3"; a word without a space after
            // it gets an empty rest.
            std::string word = line.substr(1, line.find(' ') == std::string::npos ? std::string::npos : line.find(' ') - 1);
            std::string rest = line.size() > word.size() + 2 ? line.substr(word.size() + 2) : "";
            int v[6] = {};
            // Any @ line ends the running text block, so text after a picture needs its own @at.
            inBlock = false;
            if (word == "book") {
                if (!TakeInts(rest, v, 1) || v[0] < 1 || v[0] > 5) {
                    error("bad book number");
                    book = nullptr;
                } else {
                    book = &books[static_cast<size_t>(v[0])];
                }
                // The old page belongs to the previous book; without this, items before the first
                // @page would land there.
                page = nullptr;
            } else if (!book) {
                error("@" + word + " outside a book");
            } else if (word == "chapter") {
                book->chapters.push_back(rest);
            } else if (word == "page") {
                if (!TakeInts(rest, v, 1) || v[0] < 0 || v[0] > 20) {
                    error("bad page number");
                    // Items after a bad page number are then reported as outside a page instead of
                    // joining the page before it.
                    page = nullptr;
                    continue;
                }
                // Pages may come in any order: @page 3 in an empty book makes entries 0 to 3.
                // Growing can move the pages, so the pointer is taken again right after. A
                // repeated number continues the existing page.
                if (book->pages.size() <= static_cast<size_t>(v[0])) book->pages.resize(static_cast<size_t>(v[0]) + 1);
                page = &book->pages[static_cast<size_t>(v[0])];
            } else if (!page) {
                error("@" + word + " outside a page");
            } else if (word == "heading") {
                page->heading = rest;
            } else if (word == "at") {
                if (!TakeInts(rest, v, 2)) {
                    error("@at needs x and y");
                    continue;
                }
                blockX = v[0];
                blockY = v[1];
                inBlock = true;
            } else if (word == "shield" || word == "monster") {
                if (!TakeInts(rest, v, 3)) {
                    error("@" + word + " needs a picture, x and y");
                    continue;
                }
                PageItem it;
                it.kind = word == "shield" ? PageItem::kShield : PageItem::kMonster;
                it.pic = v[0];
                it.x = v[1];
                it.y = v[2];
                page->items.push_back(it);
            } else if (word == "runes") {
                if (!TakeInts(rest, v, 6)) {
                    error("@runes needs first, last, x, y, name x, name y");
                    continue;
                }
                PageItem it;
                it.kind = PageItem::kRunes;
                it.pic = v[0];
                it.last = v[1];
                it.x = v[2];
                it.y = v[3];
                it.nameX = v[4];
                it.nameY = v[5];
                page->items.push_back(it);
            } else {
                error("unknown @" + word);
            }
            continue;
        }
        if (!inBlock || !page) {
            if (!line.empty()) error("text outside an @at block");
            continue;
        }
        if (!line.empty()) {
            PageItem it;
            it.kind = PageItem::kText;
            it.x = blockX;
            it.y = blockY;
            it.text = line;
            page->items.push_back(it);
        }
        // Blank lines move down as well: in a block at y 120, text, a blank and text lie at 120
        // and 150.
        blockY += 15;
    }
    return books;
}

std::vector<std::vector<MapLabel>> ParseWorldMap(const std::string& text) {
    // Layers 1 to 4 index directly, and entry 0 stays empty.
    std::vector<std::vector<MapLabel>> layers(5);
    int layer = 0;
    for (const std::string& raw : SplitLines(text)) {
        if (IsComment(raw)) continue;
        std::string line = TrimRight(raw);
        if (line.empty()) continue;
        if (line.rfind("@layer ", 0) == 0) {
            layer = std::atoi(line.c_str() + 7);
            // An unknown layer becomes 0, which drops its labels until the next valid @layer.
            if (layer < 1 || layer > 4) layer = 0;
            continue;
        }
        int v[2];
        if (layer == 0 || !TakeInts(line, v, 2)) continue;
        // TakeInts has cut the two numbers off, so line now holds just the label's words.
        layers[static_cast<size_t>(layer)].push_back({v[0], v[1], line});
    }
    return layers;
}

const std::vector<Quotation>& Quotations() {
    static const std::vector<Quotation> q = ParseQuotations(kFarewellText);
    return q;
}

const std::vector<std::string>& CreditLines() {
    static const std::vector<std::string> c = ParseCreditLines(kCreditsText);
    return c;
}

const std::vector<std::string>& EndingLines() {
    static const std::vector<std::string> e = ParseEndingLines(kEndingText);
    return e;
}

const BookText& LibraryBook(int book) {
    static const std::vector<BookText> books = ParseLibrary(kLibraryText);
    static const BookText none;
    // An unknown number gets a shared empty book, so callers need no null check.
    if (book < 1 || book >= static_cast<int>(books.size())) return none;
    return books[static_cast<size_t>(book)];
}

const std::vector<MapLabel>& WorldMapLayer(int layer) {
    static const std::vector<std::vector<MapLabel>> layers = ParseWorldMap(kWorldMapText);
    static const std::vector<MapLabel> none;
    if (layer < 1 || layer > 4) return none;
    return layers[static_cast<size_t>(layer)];
}

std::vector<std::string> FrontTextErrors() {
    std::vector<std::string> errors;
    // Parses the library a second time, because LibraryBook passes no errors list and keeps only
    // the books.
    ParseLibrary(kLibraryText, &errors);
    return errors;
}

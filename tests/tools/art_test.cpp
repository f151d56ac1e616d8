// Checks the picture sheets the art builder wrote into the world folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A sheet that was never filled keeps w at 0, which is how the tests tell that it could not be
// read.
struct Bmp {
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, top row first
    // There is no range check, so callers must keep x and y inside the sheet and test w first.
    uint32_t At(int x, int y) const { return rgb[(size_t)y * w + x]; }
};

// Reads the 24-bit uncompressed bottom-up files the builder writes; anything else fails.
bool ReadBmp(const std::string& path, Bmp& out, std::string& why) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return why = "missing", false;
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Reads a little-endian 32-bit value without checking the size, so it may be used only after
    // the 54-byte test below has passed.
    auto le32 = [&](size_t o) { return (uint32_t)d[o] | (uint32_t)d[o + 1] << 8 | (uint32_t)d[o + 2] << 16 | (uint32_t)d[o + 3] << 24; };
    // 54 bytes are the 14-byte file header plus the 40-byte info header, which covers each header
    // offset read below.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return why = "not a BMP", false;
    if (le32(14) != 40) return why = "not a BITMAPINFOHEADER", false;
    int32_t w = (int32_t)le32(18), h = (int32_t)le32(22);
    if ((d[28] | d[29] << 8) != 24 || le32(30) != 0) return why = "not 24-bit uncompressed", false;
    // A negative height marks a top-down bitmap, whose rows the copy below would turn upside down.
    if (w <= 0 || h <= 0) return why = "not bottom-up", false;
    // Rows are padded to a multiple of 4 bytes: a width of 1002 needs 3006 bytes and takes 3008.
    size_t stride = ((size_t)w * 3 + 3) & ~(size_t)3, off = le32(10);
    if (d.size() < off + stride * h) return why = "truncated", false;
    // The output is first touched here, after the checks, so a failed read leaves the caller's Bmp
    // as it was.
    out.w = w, out.h = h;
    out.rgb.resize((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The file stores the bottom row first, so y = 0 reads stored row h - 1. Each pixel is
            // blue, green, red, which the next line turns into 0xRRGGBB.
            const uint8_t* p = &d[off + (size_t)(h - 1 - y) * stride + 3 * x];
            out.rgb[(size_t)y * w + x] = (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
        }
    return true;
}

// Pixels of this colour count as transparent in keyed cells. The tests compare against it exactly,
// in 24 bits.
const uint32_t kKey = 0x7E6666;  // RGB(126, 102, 102)

// Keeps the top 5, 6 and 5 bits of red, green and blue. The key 0x7E6666 becomes 15, 25, 12, which
// packs to 0x7B2C.
uint16_t To565(uint32_t c) { return (uint16_t)(((c >> 19) & 31) << 11 | ((c >> 10) & 63) << 5 | ((c >> 3) & 31)); }

struct SheetSize {
    const char* name;
    int w, h;
};
// Serves twice: as the sizes the files must have, and as the cell size of pictures that fill a
// whole sheet. A changed sheet size therefore has to be changed here too.
const SheetSize kSheets[] = {
    {"DFONT", 1002, 148},   {"DTITLE", 640, 480},   {"DWIN", 640, 480},     {"DCHAR", 640, 480},  {"DLSCROLL", 213, 167},
    {"DMSCROLL", 187, 256}, {"DBSCROLL", 456, 457}, {"DSLATE", 640, 480},   {"DMAN", 217, 231},   {"DCREDIT", 437, 299},
    {"DMAP", 640, 480},     {"DMENU", 640, 480},    {"DBOOK", 640, 480},    {"DBOX", 631, 278},   {"DWALL", 661, 1783},
    {"DMONST", 745, 1148},  {"DEQUIP", 776, 807},
};

// A rectangle on a sheet, in pixels from the top left. When keyed is false, the key colour has no
// special meaning in the fill check.
struct Cell {
    std::string sheet;
    int x, y, w, h;
    bool keyed;
};

// A block of equal cells holding pictures first to first + count - 1, cols to a row, with a
// one-pixel gap between neighbours.
struct Grid {
    int first, count, w, h, x0, y0, cols;
};

// Where picture n of a set lies, from the cutting rule: cell (c, r) at (x0 + c(w+1), y0 + r(h+1)).
bool CellOf(const std::string& set, int n, Cell& c) {
    // One set may use several blocks with different cell sizes on the same sheet, with numbers
    // running on from block to block. MonsterPics 400 falls in the second block as its picture 16:
    // column 4, row 1, so x = 1 + 4 * 62 = 249 and y = 497 + 31 = 528.
    static const std::map<std::string, std::pair<std::string, std::vector<Grid>>> grids = {
        {"FontGlyphs", {"DFONT", {{0, 546, 10, 18, 1, 1, 91}}}},
        {"SmallGlyphs", {"DFONT", {{0, 273, 6, 10, 1, 115, 91}}}},
        {"RunePics", {"DBOX", {{0, 20, 30, 30, 1, 1, 20}, {20, 20, 30, 30, 1, 32, 20}}}},
        {"ShieldPics", {"DBOX", {{0, 8, 69, 86, 1, 63, 8}}}},
        {"FramePics", {"DBOX", {{0, 90, 20, 20, 1, 151, 30}}}},
        {"MapTiles", {"DWALL", {{0, 1080, 32, 32, 1, 1, 20}}}},
        {"MonsterPics", {"DMONST", {{0, 384, 30, 30, 1, 1, 24}, {384, 84, 61, 30, 1, 497, 12}, {468, 72, 30, 61, 1, 714, 24}, {540, 48, 61, 61, 1, 900, 12}}}},
        {"EquipPics", {"DEQUIP", {{0, 125, 30, 30, 1, 1, 25}, {125, 25, 30, 61, 1, 156, 25}, {150, 15, 30, 92, 1, 218, 15}, {165, 13, 30, 123, 1, 311, 13},
                                  {178, 10, 30, 185, 1, 435, 10}, {188, 7, 61, 92, 311, 435, 7}, {195, 11, 61, 123, 1, 621, 11}, {206, 8, 61, 61, 1, 745, 8}}}},
    };
    auto g = grids.find(set);
    if (g != grids.end()) {
        for (const Grid& gr : g->second.second)
            if (n >= gr.first && n < gr.first + gr.count) {
                // The number is made relative to its block before it is split into column and row.
                // MapTiles 847 is column 7, row 42, at x = 1 + 7 * 33 = 232 and y = 1 + 42 * 33 =
                // 1387.
                int k = n - gr.first;
                c = Cell{g->second.first, gr.x0 + (k % gr.cols) * (gr.w + 1), gr.y0 + (k / gr.cols) * (gr.h + 1), gr.w, gr.h, set != "FontGlyphs"};
                return true;
            }
        // The set is known but the number lies in none of its blocks, so it is not a picture and
        // the later rules are not tried.
        return false;
    }
    // Left edges of the six frame pieces, one pixel apart: the first is 32 wide, so the second
    // starts at 192 + 32 + 1 = 225, and the rest follow in steps of 9.
    static const int viewX[6] = {192, 225, 234, 243, 252, 261};
    if (set == "BarStrips" && n < 3) return c = Cell{"DBOX", 193 + 10 * n, 225, 6, 1, false}, true;
    if (set == "MarkerDots" && n < 2) return c = Cell{"DBOX", 193 + 2 * n, 229, 1, 3, true}, true;
    // Piece 0 is 32 by 8, piece 1 is 8 by 32 and the other four are 8 by 8.
    if (set == "ViewFrame" && n < 6) return c = Cell{"DBOX", viewX[n], 215, n == 0 ? 32 : 8, n == 1 ? 32 : 8, false}, true;
    if (set == "PanelHeader" && n == 0) return c = Cell{"DBOX", 0, 214, 189, 64, false}, true;
    // Sets made of a single picture, number 0, that covers its entire sheet. The flag says whether
    // it is keyed.
    static const std::map<std::string, std::pair<std::string, bool>> singles = {
        {"TitleScreen", {"DTITLE", false}},   {"WinScreen", {"DWIN", false}},      {"CharScreen", {"DCHAR", false}},
        {"SmallScroll", {"DLSCROLL", true}},  {"MediumScroll", {"DMSCROLL", true}}, {"BigScroll", {"DBSCROLL", true}},
        {"SlateScreen", {"DSLATE", false}},   {"ManPicture", {"DMAN", true}},      {"CreditPicture", {"DCREDIT", true}},
        {"MapScreen", {"DMAP", false}},       {"MenuScreen", {"DMENU", false}},    {"BookScreen", {"DBOOK", true}},
    };
    auto s = singles.find(set);
    if (s == singles.end() || n != 0) return false;
    for (const SheetSize& sz : kSheets)
        if (s->second.first == sz.name) return c = Cell{sz.name, 0, 0, sz.w, sz.h, s->second.second}, true;
    return false;
}

std::string ArtDir() { return std::string(MORVAINE_WORLD_DIR) + "/art/"; }

// Loads each sheet once and shares it between tests. A failed read is cached as an empty Bmp and
// its reason is dropped, so callers must check w before using At. The returned reference stays
// good while other sheets are added, because std::map does not move its elements.
const Bmp& Sheet(const std::string& name) {
    static std::map<std::string, Bmp> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    Bmp b;
    std::string why;
    ReadBmp(ArtDir() + name + ".bmp", b, why);
    return cache[name] = b;
}

// One manifest line: pictures first to last of a set, both included. The line number is kept for
// failure messages.
struct Entry {
    int line;
    std::string set, kind, firstArg;
    int first, last;
};

std::vector<Entry> ReadManifest() {
    std::ifstream in(std::string(MORVAINE_SOURCE_DIR) + "/tools/art/manifest.txt");
    std::vector<Entry> out;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        // Cuts off a comment. Without a '#', find gives npos and substr keeps the whole line.
        text = text.substr(0, text.find('#'));
        std::istringstream ss(text);
        Entry e{line, "", "", "", 0, 0};
        std::string range;
        // Blank lines, pure comments and lines with fewer than three fields are skipped, though
        // they still count towards the line number.
        if (!(ss >> e.set >> range >> e.kind)) continue;
        // The argument is optional and stays empty when the line ends after the kind.
        ss >> e.firstArg;
        // "5-9" converts two numbers and gives a range; "5" converts only one, so first and last
        // are both set to 5.
        if (std::sscanf(range.c_str(), "%d-%d", &e.first, &e.last) != 2) e.last = e.first = std::atoi(range.c_str());
        out.push_back(e);
    }
    return out;
}

TEST(ArtSheets, EveryFileExistsWithItsSizeAndFormat) {
    for (const SheetSize& s : kSheets) {
        Bmp b;
        std::string why;
        // Ends the test at the first unreadable sheet, since its size would mean nothing; wrong
        // sizes are collected across sheets.
        ASSERT_TRUE(ReadBmp(ArtDir() + s.name + ".bmp", b, why)) << s.name << ": " << why;
        EXPECT_EQ(b.w, s.w) << s.name;
        EXPECT_EQ(b.h, s.h) << s.name;
    }
}

// Every picture the manifest names has something in it: keyed cells are not all key colour,
// opaque ones are not a single flat colour (except the darkness tile, which is meant to be black).
TEST(ArtSheets, EveryManifestPictureIsFilled) {
    std::vector<Entry> entries = ReadManifest();
    // Without this, a missing manifest would leave the loop below with nothing to check.
    ASSERT_GT(entries.size(), 20u) << "manifest not found or empty";
    std::map<std::string, std::vector<bool>> seen;
    for (const Entry& e : entries) {
        for (int n = e.first; n <= e.last; ++n) {
            Cell c;
            ASSERT_TRUE(CellOf(e.set, n, c)) << "manifest line " << e.line << ": " << e.set << " " << n << " is not a picture";
            auto& s = seen[e.set];
            // Grows the list to reach n, so numbers in between that no line has named stay false.
            if ((int)s.size() <= n) s.resize(n + 1, false);
            EXPECT_FALSE(s[n]) << e.set << " " << n << " listed twice (line " << e.line << ")";
            s[n] = true;
            // A picture declared empty is meant to be blank. It has already been marked as seen,
            // so it still counts in the presence checks further down.
            if (e.kind == "drawn" && e.firstArg == "empty") continue;
            // Font rows hold 91 glyphs starting at the space, so numbers 0, 91, 182 and so on have
            // no ink.
            if (e.kind == "font" && n % 91 == 0) continue;  // the space
            const Bmp& b = Sheet(c.sheet);
            // Must come before the first At, because an unreadable sheet has no pixels to index.
            ASSERT_EQ(b.w > 0, true) << c.sheet;
            bool filled = false, varied = false;
            // The corner pixel is the reference for flatness: one pixel that differs from it makes
            // the cell varied.
            uint32_t first = b.At(c.x, c.y);
            for (int y = c.y; y < c.y + c.h; ++y)
                for (int x = c.x; x < c.x + c.w; ++x) {
                    uint32_t p = b.At(x, y);
                    if (p != kKey) filled = true;
                    if (p != first) varied = true;
                }
            // A keyed cell may be one flat colour as long as that is not the key; an opaque cell
            // needs at least two colours.
            if (c.keyed) {
                EXPECT_TRUE(filled) << e.set << " " << n << " is empty (line " << e.line << ")";
            } else if (!(e.set == "MapTiles" && n == 847)) {
                EXPECT_TRUE(varied) << e.set << " " << n << " is flat (line " << e.line << ")";
            }
        }
    }
    // The pictures the game draws by number must all be there.
    auto has = [&](const std::string& set, int n) { return seen.count(set) && (int)seen[set].size() > n && seen[set][n]; };
    // These checks ask only that the manifest lists the number, as seen is set before blank
    // pictures are skipped.
    for (int n = 759; n <= 859; ++n) EXPECT_TRUE(has("MapTiles", n)) << n;
    for (int n = 80; n <= 98; ++n) EXPECT_TRUE(has("MapTiles", n)) << n;
    for (int n : {707, 744, 967}) EXPECT_TRUE(has("MapTiles", n)) << n;
    for (int n = 998; n <= 1008; ++n) EXPECT_TRUE(has("MapTiles", n)) << n;
    for (int n = 367; n <= 383; ++n) EXPECT_TRUE(has("MonsterPics", n)) << n;
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 29, 79, 30, 31, 32, 33, 34, 35, 36, 38,
                  51, 52, 57, 58, 60, 69, 70, 76, 80})
        EXPECT_TRUE(has("FramePics", n)) << n;
    for (int n = 0; n < 40; ++n) EXPECT_TRUE(has("RunePics", n)) << n;
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(has("ShieldPics", n)) << n;
}

// A new level's top layer is 0 and is drawn keyed over every cell, so picture 0 must be invisible.
TEST(ArtSheets, MapTileZeroIsAllKey) {
    const Bmp& b = Sheet("DWALL");
    ASSERT_GT(b.w, 0);
    // Picture 0 covers pixels 1 to 32 both ways, since the sheet starts with a one-pixel border.
    for (int y = 1; y < 33; ++y)
        for (int x = 1; x < 33; ++x) ASSERT_EQ(b.At(x, y), kKey) << x << "," << y;
}

// Ground and walls lie on the bottom layer, where a keyed hole would show whatever was drawn
// before; features lie on the top layer and need the key around them to let the ground through.
TEST(ArtSheets, GroundTilesAreSolidAndFeaturesStandOnKey) {
    const Bmp& b = Sheet("DWALL");
    ASSERT_GT(b.w, 0);
    // Reports through references because ASSERT_TRUE needs a function returning void. It leaves
    // only the lambda, so the callers zero both counters first.
    auto counts = [&](int n, int& keyed, int& total) {
        Cell c;
        ASSERT_TRUE(CellOf("MapTiles", n, c));
        keyed = 0, total = c.w * c.h;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) keyed += b.At(x, y) == kKey;
    };
    const std::vector<std::pair<int, int>> ground = {{1, 79}, {99, 399}, {708, 743}, {745, 758}};
    const std::vector<std::pair<int, int>> features = {{400, 599}, {628, 706}};
    for (auto [lo, hi] : ground)
        for (int n = lo; n <= hi; ++n) {
            if (n >= 80 && n <= 98) continue;  // doors and the boat stand on the top layer
            int keyed = 0, total = 0;
            counts(n, keyed, total);
            EXPECT_EQ(keyed, 0) << "ground tile " << n << " has holes";
        }
    for (auto [lo, hi] : features)
        for (int n = lo; n <= hi; ++n) {
            if (n >= 600 && n <= 627) continue;  // chests and levers are drawn whole
            if (n == 570) continue;              // the double gate fills its arch
            int keyed = 0, total = 0;
            counts(n, keyed, total);
            // A tile has 1024 pixels, so at least 52 must be key here, and the next check wants at
            // least 21 that are not.
            EXPECT_GT(keyed, total / 20) << "feature " << n << " hides the ground around it";
            EXPECT_LT(keyed, total - total / 50) << "feature " << n << " is almost empty";
        }
}

// The editor draws the rest marker over an event's icon: it must leave the
// icon's name and number in sight.
TEST(ArtSheets, TheRestMarkerCoversNoLetterOfAnEventIcon) {
    const Bmp& b = Sheet("DWALL");
    ASSERT_GT(b.w, 0);
    Cell rest;
    ASSERT_TRUE(CellOf("MapTiles", 759, rest));
    int letters = 0;
    for (int type = 766; type <= 813; ++type) {
        Cell icon;
        ASSERT_TRUE(CellOf("MapTiles", type, icon));
        int covered = 0;
        for (int y = 0; y < icon.h; ++y)
            for (int x = 0; x < icon.w; ++x) {
                const uint32_t p = b.At(icon.x + x, icon.y + y);
                if (p != 0xFFF0AA && p != 0xFFFFFF) continue;  // the number's colour, the name's
                ++letters;
                if (b.At(rest.x + x, rest.y + y) != kKey) ++covered;
            }
        EXPECT_EQ(covered, 0) << "event icon " << type;
    }
    EXPECT_GT(letters, 48 * 20);  // the colours are the ones the icons use
}

// On the 16-bit display a colour that rounds onto the key would turn transparent by accident.
TEST(ArtSheets, NoKeyedPixelRoundsOntoTheKey) {
    // The comparison is made in 16 bits: 0x786464 differs from the key in 24 bits but packs to the
    // same 0x7B2C, so it would be counted as bad.
    const uint16_t key = To565(kKey);
    // DFONT belongs here because its small glyphs are keyed by this colour, although the big ones
    // are not.
    for (const char* sheet : {"DWALL", "DMONST", "DEQUIP", "DBOX", "DLSCROLL", "DMSCROLL", "DBSCROLL", "DBOOK", "DMAN", "DCREDIT", "DFONT"}) {
        const Bmp& b = Sheet(sheet);
        ASSERT_GT(b.w, 0) << sheet;
        // Counted per sheet, so a bad sheet gives one failure with a total and not one for each
        // pixel.
        int bad = 0;
        for (uint32_t p : b.rgb)
            if (p != kKey && To565(p) == key) ++bad;
        EXPECT_EQ(bad, 0) << sheet;
    }
}

// Big glyphs are keyed by their own top-left pixel: it must be background, and no ink may share its colour.
TEST(ArtSheets, BigGlyphCornerIsBackground) {
    // One ink for each row of 91 big glyphs, so n / 91 picks the colour; six rows make the 546
    // glyphs.
    static const uint32_t ink[6] = {0x00A0A0, 0xA00000, 0x0000A0, 0xFEFEFE, 0x00A000, 0x000000};
    int inked = 0;
    for (int n = 0; n < 546; ++n) {
        Cell c;
        ASSERT_TRUE(CellOf("FontGlyphs", n, c));
        const Bmp& b = Sheet("DFONT");
        ASSERT_GT(b.w, 0);
        uint32_t corner = b.At(c.x, c.y);
        // Compared as 16-bit colours, because two shades that differ only in the low bits would
        // merge there and the ink would vanish with the background.
        EXPECT_NE(To565(corner), To565(ink[n / 91])) << "glyph " << n;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) {
                uint32_t p = b.At(x, y);
                // Whatever is not background must be exactly the row's ink, so a blended edge
                // pixel fails.
                if (p == corner) continue;
                ++inked;
                // Column 32 is '@', code 64. Its pixels count as ink but may have a colour other
                // than the row's.
                if (n % 91 != 32) {
                    EXPECT_EQ(p, ink[n / 91]) << "glyph " << n << " at " << x - c.x << "," << y - c.y;
                }
            }
    }
    // Guards against a blank font, which would pass the loop above: on average each glyph needs
    // more than ten inked pixels.
    EXPECT_GT(inked, 546 * 10);
}

// Pins the shapes of glyphs that are not ordinary letters. Number 305 is 3 * 91 + 32, and the
// small glyphs are looked up in each of their three rows of 91.
TEST(ArtSheets, SpecialGlyphs) {
    const Bmp& b = Sheet("DFONT");
    ASSERT_GT(b.w, 0);
    Cell c;
    // Big glyph 305 (White row, '@') is a thin diagonal stroke falling to the right.
    ASSERT_TRUE(CellOf("FontGlyphs", 305, c));
    uint32_t bg = b.At(c.x, c.y);
    // prevX is -1 until the first inked row, so the stroke may start in any column.
    int prevX = -1, rows = 0;
    for (int y = 0; y < c.h; ++y) {
        int count = 0, xAt = -1;
        for (int x = 0; x < c.w; ++x)
            if (b.At(c.x + x, c.y + y) != bg) ++count, xAt = x;
        // Blank rows above and below the stroke are allowed; inked rows must hold one pixel, each
        // one column right of the last.
        if (!count) continue;
        EXPECT_EQ(count, 1) << "row " << y;
        if (prevX >= 0) {
            EXPECT_EQ(xAt, prevX + 1) << "row " << y;
        }
        prevX = xAt, ++rows;
    }
    EXPECT_GE(rows, 5);
    // Small glyph 3 of every row is a thin red bar, glyph 10 a solid white cell.
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(CellOf("SmallGlyphs", row * 91 + 3, c));
        int red = 0, other = 0;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) {
                uint32_t p = b.At(x, y);
                if (p == kKey) continue;
                // Red is judged by range and not by one exact value, while a pixel that is neither
                // key nor red counts as other and fails.
                if ((p >> 16) > 150 && ((p >> 8) & 255) < 60 && (p & 255) < 60) ++red;
                else ++other;
            }
        EXPECT_EQ(other, 0);
        // As many red pixels as the cell has rows, so 10, which is what a bar one pixel wide and
        // full height gives.
        EXPECT_EQ(red, c.h);
        ASSERT_TRUE(CellOf("SmallGlyphs", row * 91 + 10, c));
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) EXPECT_EQ(b.At(x, y), 0xFFFFFFu);
    }
}

// A small full stop and colon sit on the line, unlike a comma and a semicolon
// that hang below it: nothing of them lower than the last row of an 'i'.
TEST(ArtSheets, SmallStopAndColonDoNotHangBelowTheLine) {
    const Bmp& b = Sheet("DFONT");
    ASSERT_GT(b.w, 0);
    // Finds the last row with ink, or -1 for a blank glyph. Small glyphs start at the space, hence
    // code - 32. It returns a value, so it can use EXPECT_TRUE but not ASSERT_TRUE.
    auto lowest = [&](int code) {
        Cell c;
        EXPECT_TRUE(CellOf("SmallGlyphs", code - 32, c));
        int low = -1;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (b.At(c.x + x, c.y + y) != kKey) low = y;
        return low;
    };
    // The letter 'i' has no descender, so its last inked row marks the line the others are
    // measured against.
    int line = lowest('i');
    EXPECT_EQ(lowest('.'), line);
    EXPECT_EQ(lowest(':'), line);
    EXPECT_GT(lowest(','), line);
    EXPECT_GT(lowest(';'), line);
}

}  // namespace

/*
 * Fixed tables that tie a set name and a picture number to a box on one of the sheets, along with
 * how its background is keyed. FindSet and FindSheet turn names into positions in these tables,
 * with -1 for an unknown name. PlaceOf checks the number against the set's count and then picks
 * the layout by name: a grid worked out by InGroups, a box computed on the spot, or a whole sheet.
 */
#include "sheets.h"

#include <cstring>

namespace art {

// Sheet numbers, such as the one in CellPlace, are positions in this list, so changing the order
// renumbers them.
const std::vector<SheetDef>& Sheets() {
    static const std::vector<SheetDef> s = {
        {"DFONT", 1002, 148},   {"DTITLE", 640, 480},  {"DWIN", 640, 480},     {"DCHAR", 640, 480},
        {"DLSCROLL", 213, 167}, {"DMSCROLL", 187, 256}, {"DBSCROLL", 456, 457}, {"DSLATE", 640, 480},
        {"DMAN", 217, 231},     {"DCREDIT", 437, 299}, {"DMAP", 640, 480},     {"DMENU", 640, 480},
        {"DBOOK", 640, 480},    {"DBOX", 631, 278},    {"DWALL", 661, 1783},   {"DMONST", 745, 1148},
        {"DEQUIP", 776, 807},
    };
    return s;
}

// Single pictures are sets of one.
const std::vector<SetDef>& Sets() {
    // The count bounds the numbers accepted by both ReadManifest and PlaceOf. A set added here
    // also needs its layout in PlaceOf, which otherwise returns false for it.
    static const std::vector<SetDef> s = {
        {"FontGlyphs", 546},  {"SmallGlyphs", 273},  {"BarStrips", 3},     {"MarkerDots", 2},
        {"RunePics", 40},     {"ShieldPics", 8},     {"FramePics", 90},    {"ViewFrame", 6},
        {"PanelHeader", 1},   {"MonsterPics", 588},  {"EquipPics", 214},   {"MapTiles", 1080},
        {"TitleScreen", 1},   {"WinScreen", 1},      {"CharScreen", 1},    {"SmallScroll", 1},
        {"MediumScroll", 1},  {"BigScroll", 1},      {"SlateScreen", 1},   {"ManPicture", 1},
        {"CreditPicture", 1}, {"MapScreen", 1},      {"MenuScreen", 1},    {"BookScreen", 1},
    };
    return s;
}

int FindSet(const std::string& name) {
    for (size_t i = 0; i < Sets().size(); ++i)
        if (name == Sets()[i].name) return (int)i;
    return -1;
}

int FindSheet(const std::string& name) {
    for (size_t i = 0; i < Sheets().size(); ++i)
        if (name == Sheets()[i].name) return (int)i;
    return -1;
}

namespace {
// A run of picture numbers that share one cell size and one grid: it starts at number first, its
// top left cell is at (x0, y0), and it has cols cells to a row.
struct Group {
    int first, count, w, h, x0, y0, cols;
};
// Cell (c, r) of a grid sits at (x0 + c * (w + 1), y0 + r * (h + 1)).
bool InGroups(const Group* g, int groups, int n, int sheet, Key key, CellPlace& out) {
    for (int i = 0; i < groups; ++i) {
        if (n < g[i].first || n >= g[i].first + g[i].count) continue;
        int k = n - g[i].first;
        out.sheet = sheet;
        out.w = g[i].w, out.h = g[i].h;
        // The extra 1 is the line between cells. RunePics 21 is k = 1 of the second group, so x =
        // 1 + 31 = 32 and y = 32.
        out.x = g[i].x0 + (k % g[i].cols) * (g[i].w + 1);
        out.y = g[i].y0 + (k / g[i].cols) * (g[i].h + 1);
        out.key = key;
        return true;
    }
    return false;
}
}  // namespace

bool PlaceOf(int set, int n, CellPlace& out) {
    // The set is checked before it is used as an index, and the layouts below rely on n being in
    // range.
    if (set < 0 || set >= (int)Sets().size() || n < 0 || n >= Sets()[set].count) return false;
    std::string name = Sets()[set].name;
    int box = FindSheet("DBOX");
    if (name == "FontGlyphs") {
        static const Group g[] = {{0, 546, 10, 18, 1, 1, 91}};
        return InGroups(g, 1, n, FindSheet("DFONT"), Key::Corner, out);
    }
    if (name == "SmallGlyphs") {
        // Below the big glyphs on the same sheet: their 546 / 91 = 6 rows of 18 + 1 pixels end
        // where y = 1 + 6 * 19 = 115 begins.
        static const Group g[] = {{0, 273, 6, 10, 1, 115, 91}};
        return InGroups(g, 1, n, FindSheet("DFONT"), Key::Colour, out);
    }
    if (name == "BarStrips") {
        out = CellPlace{box, 193 + 10 * n, 225, 6, 1, Key::None};
        return true;
    }
    if (name == "MarkerDots") {
        out = CellPlace{box, 193 + 2 * n, 229, 1, 3, Key::Colour};
        return true;
    }
    if (name == "RunePics") {
        static const Group g[] = {{0, 20, 30, 30, 1, 1, 20}, {20, 20, 30, 30, 1, 32, 20}};
        return InGroups(g, 2, n, box, Key::Colour, out);
    }
    if (name == "ShieldPics") {
        static const Group g[] = {{0, 8, 69, 86, 1, 63, 8}};
        return InGroups(g, 1, n, box, Key::Colour, out);
    }
    if (name == "FramePics") {
        static const Group g[] = {{0, 90, 20, 20, 1, 151, 30}};
        return InGroups(g, 1, n, box, Key::Colour, out);
    }
    if (name == "ViewFrame") {
        static const int xs[] = {192, 225, 234, 243, 252, 261};
        // Picture 0 is a level strip of 32 x 8, picture 1 an upright one of 8 x 32, and the other
        // four are 8 x 8. Hence the step of 33 after the first x and 9 after the later ones.
        int w = n == 0 ? 32 : 8, h = n == 1 ? 32 : 8;
        out = CellPlace{box, xs[n], 215, w, h, Key::None};
        return true;
    }
    if (name == "PanelHeader") {
        out = CellPlace{box, 0, 214, 189, 64, Key::None};
        return true;
    }
    if (name == "MonsterPics") {
        // The blocks are stacked: 384 / 24 = 16 rows of 31 pixels bring the next one to y = 497,
        // and the last ends at 1148, the height of the sheet. A side of 61 is two cells of 30 and
        // the line between them.
        static const Group g[] = {{0, 384, 30, 30, 1, 1, 24},
                                  {384, 84, 61, 30, 1, 497, 12},
                                  {468, 72, 30, 61, 1, 714, 24},
                                  {540, 48, 61, 61, 1, 900, 12}};
        return InGroups(g, 4, n, FindSheet("DMONST"), Key::Colour, out);
    }
    if (name == "EquipPics") {
        // Taller items follow the same rule: 92 is three cells of 30 with two lines, 185 six with
        // five. The group from 188 shares y = 435 with the one from 178 and starts at x = 311,
        // just past its ten columns of 31.
        static const Group g[] = {{0, 125, 30, 30, 1, 1, 25},      {125, 25, 30, 61, 1, 156, 25},
                                  {150, 15, 30, 92, 1, 218, 15},   {165, 13, 30, 123, 1, 311, 13},
                                  {178, 10, 30, 185, 1, 435, 10},  {188, 7, 61, 92, 311, 435, 7},
                                  {195, 11, 61, 123, 1, 621, 11},  {206, 8, 61, 61, 1, 745, 8}};
        return InGroups(g, 8, n, FindSheet("DEQUIP"), Key::Colour, out);
    }
    if (name == "MapTiles") {
        // 54 rows of 20 tiles, with their lines, fill the sheet exactly: 1 + 20 * 33 = 661 by 1 +
        // 54 * 33 = 1783.
        static const Group g[] = {{0, 1080, 32, 32, 1, 1, 20}};
        return InGroups(g, 1, n, FindSheet("DWALL"), Key::Colour, out);
    }
    // Whole-sheet pictures.
    static const struct {
        const char* set;
        const char* sheet;
        Key key;
    } singles[] = {
        {"TitleScreen", "DTITLE", Key::None},   {"WinScreen", "DWIN", Key::None},
        {"CharScreen", "DCHAR", Key::None},     {"SmallScroll", "DLSCROLL", Key::Colour},
        {"MediumScroll", "DMSCROLL", Key::Colour}, {"BigScroll", "DBSCROLL", Key::Colour},
        {"SlateScreen", "DSLATE", Key::None},   {"ManPicture", "DMAN", Key::Colour},
        {"CreditPicture", "DCREDIT", Key::Colour}, {"MapScreen", "DMAP", Key::None},
        {"MenuScreen", "DMENU", Key::None},     {"BookScreen", "DBOOK", Key::Colour},
    };
    for (auto& s : singles)
        if (name == s.set) {
            // The size comes from the sheet table, so it is kept in one place. The result is used
            // as an index unchecked, so each sheet named above must be listed in Sheets().
            int sh = FindSheet(s.sheet);
            out = CellPlace{sh, 0, 0, Sheets()[sh].w, Sheets()[sh].h, s.key};
            return true;
        }
    return false;
}

}  // namespace art

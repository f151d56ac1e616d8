#include "platform/sprites.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

Sprites sprites;

const std::array<SheetInfo, 17> kSheets = {{
    {"DFONT", 1002, 148},  {"DTITLE", 640, 480},  {"DWIN", 640, 480},     {"DCHAR", 640, 480},
    {"DLSCROLL", 213, 167}, {"DMSCROLL", 187, 256}, {"DBSCROLL", 456, 457}, {"DSLATE", 640, 480},
    {"DMAN", 217, 231},    {"DCREDIT", 437, 299}, {"DMAP", 640, 480},     {"DMENU", 640, 480},
    {"DBOOK", 640, 480},   {"DBOX", 631, 278},    {"DWALL", 661, 1783},   {"DMONST", 745, 1148},
    {"DEQUIP", 776, 807},
}};

void DrawPic(Surface& dst, int x, int y, const SpriteSet& set, int pic, bool keyed) {
    if (const Surface* s = set.Get(pic)) BlitAll(dst, x, y, *s, keyed);
}

void DrawMapTile(Surface& dst, int x, int y, int pic, bool keyed) { DrawPic(dst, x, y, sprites.mapTiles, pic, keyed); }

namespace {

enum class Key { kNone, kKey, kOwnCorner };

// A sheet as rows of 3-byte pixels, top row first, straight from the
// mapped file where it is a plain 24-bit BMP (what the art tool writes);
// r, g and b name each channel's byte within a pixel. Cells are converted
// to the display format as they are cut, so no pixel is copied twice.
struct Sheet {
    int w = 0, h = 0;
    const uint8_t* top = nullptr;
    long pitch = 0;
    int r = 2, g = 1, b = 0;
    void* map = nullptr;
    size_t mapSize = 0;
    SDL_Surface* rgb = nullptr;  // SDL's reading of any other kind of BMP

    Sheet() = default;
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    ~Sheet() {
        if (map) munmap(map, mapSize);
        if (rgb) SDL_FreeSurface(rgb);
    }
};

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The conversion is most of the start-up's picture work; where the
// processor has wide vectors the compiler's own vector loop runs three
// times as fast as the plain one, chosen once when the program loads.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define MORVAINE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MORVAINE_VECTOR_CLONES
#endif

// n pixels of row y from column x, in the display format.
MORVAINE_VECTOR_CLONES void PackRow(const Sheet& sh, int x, int y, int n, uint16_t* __restrict out) {
    const uint8_t* __restrict in = sh.top + sh.pitch * y + 3 * x;
    const int r = sh.r, g = sh.g, b = sh.b;
    if (r == 2 && g == 1 && b == 0) {  // the common order, spelt out so the loop stays simple
        for (int i = 0; i < n; ++i) out[i] = PackRgb565(in[3 * i + 2], in[3 * i + 1], in[3 * i]);
    } else {
        for (int i = 0; i < n; ++i) out[i] = PackRgb565(in[3 * i + r], in[3 * i + g], in[3 * i + b]);
    }
}

// An uncompressed 24-bit BMP of the mapped file. False for any other kind.
bool DecodePlainBmp(Sheet& sh) {
    const uint8_t* f = static_cast<const uint8_t*>(sh.map);
    const size_t n = sh.mapSize;
    if (n < 54 || f[0] != 'B' || f[1] != 'M') return false;
    const uint32_t offset = Le32(f + 10), header = Le32(f + 14);
    if (header < 40 || Le16(f + 26) != 1 || Le16(f + 28) != 24 || Le32(f + 30) != 0) return false;
    const int32_t w = static_cast<int32_t>(Le32(f + 18)), hRaw = static_cast<int32_t>(Le32(f + 22));
    if (w <= 0 || w > 16384 || hRaw == 0 || hRaw < -16384 || hRaw > 16384) return false;
    const int h = hRaw < 0 ? -hRaw : hRaw;
    const size_t pitch = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    if (offset > n || n - offset < pitch * static_cast<size_t>(h)) return false;
    sh.w = w;
    sh.h = h;
    // Stored bottom row first unless the height is negative; bytes B, G, R.
    sh.top = f + offset + (hRaw > 0 ? pitch * static_cast<size_t>(h - 1) : 0);
    sh.pitch = hRaw > 0 ? -static_cast<long>(pitch) : static_cast<long>(pitch);
    sh.r = 2;
    sh.g = 1;
    sh.b = 0;
    return true;
}

bool DecodeWithSdl(Sheet& sh, std::string& why) {
    SDL_RWops* rw = SDL_RWFromConstMem(sh.map, static_cast<int>(sh.mapSize));
    SDL_Surface* raw = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    sh.rgb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!sh.rgb) {
        why = SDL_GetError();
        return false;
    }
    sh.w = sh.rgb->w;
    sh.h = sh.rgb->h;
    sh.top = static_cast<const uint8_t*>(sh.rgb->pixels);
    sh.pitch = sh.rgb->pitch;
    sh.r = 0;
    sh.g = 1;
    sh.b = 2;
    return true;
}

// The whole file mapped at once: no read loop, and no copy of it.
bool MapFile(const std::string& path, Sheet& sh, std::string& why) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st{};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    if (!ok) why = "not a picture file";
    if (ok) {
        sh.mapSize = static_cast<size_t>(st.st_size);
        void* m = mmap(nullptr, sh.mapSize, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        ok = m != MAP_FAILED;
        if (ok) sh.map = m;
        else why = std::strerror(errno);
    }
    close(fd);
    return ok;
}

bool LoadSheet(const std::string& path, const SheetInfo& info, Sheet& sh, std::string& error) {
    auto expected = [&] {
        return std::string(info.name) + " (" + path + ", " + std::to_string(info.w) + " x " + std::to_string(info.h) +
               " pixels)";
    };
    std::string why;
    if (!MapFile(path, sh, why) || (!DecodePlainBmp(sh) && !DecodeWithSdl(sh, why))) {
        error = "cannot read picture sheet " + expected() + ": " + why;
        return false;
    }
    if (sh.w != info.w || sh.h != info.h) {
        error = "picture sheet " + expected() + " has the wrong size " + std::to_string(sh.w) + " x " +
                std::to_string(sh.h);
        return false;
    }
    return true;
}

// A w x h cell at (x, y) of the sheet; what lies outside the sheet stays
// black. Rows go through a small buffer, so the cell's pixels are written
// once, not cleared first.
void CopyCell(Surface& s, const Sheet& sheet, int x, int y, int w, int h, Key key) {
    constexpr int kRowMax = 1024;
    const bool inside = x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= sheet.w && y + h <= sheet.h;
    if (inside && w <= kRowMax) {
        s.w = w;
        s.h = h;
        s.pixels.clear();
        s.pixels.reserve(static_cast<size_t>(w) * h);
        uint16_t row[kRowMax];
        for (int r = 0; r < h; ++r) {
            PackRow(sheet, x, y + r, w, row);
            s.pixels.insert(s.pixels.end(), row, row + w);
        }
        s.hasKey = false;
        s.key = 0;
        s.locks = 0;
        s.version = NextSurfaceStamp();
    } else {
        CreateSurface(s, w, h);
        const int c0 = std::max(0, -x), c1 = std::min(w, sheet.w - x);
        for (int r = std::max(0, -y); r < std::min(h, sheet.h - y) && c0 < c1; ++r)
            PackRow(sheet, x + c0, y + r, c1 - c0, s.pixels.data() + static_cast<size_t>(r) * w + c0);
    }
    if (key == Key::kKey) SetSurfaceKey(s, kKeyColour);
    if (key == Key::kOwnCorner) SetSurfaceKey(s, kInvalidColour);
}

// Cells w x h, rows x cols, first at (x0, y0), one-pixel lines between them;
// numbered row by row from first.
void CutGrid(SpriteSet& set, int first, const Sheet& sheet, int x0, int y0, int w, int h, int rows, int cols, Key key) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int i = first + r * cols + c;
            if (i < set.Count()) CopyCell(set[i], sheet, x0 + c * (w + 1), y0 + r * (h + 1), w, h, key);
        }
}

void Resize(SpriteSet& set, int n) { set.pics.assign(static_cast<size_t>(n), Surface{}); }

void CutSheet(int index, const Sheet& sh) {
    Sprites& s = sprites;
    switch (index) {
        case 0:  // DFONT
            CutGrid(s.fontGlyphs, 0, sh, 1, 1, 10, 18, 6, 91, Key::kOwnCorner);
            CutGrid(s.smallGlyphs, 0, sh, 1, 115, 6, 10, 3, 91, Key::kKey);
            break;
        case 1: CopyCell(s.titleScreen, sh, 0, 0, 640, 480, Key::kNone); break;
        case 2: CopyCell(s.winScreen, sh, 0, 0, 640, 480, Key::kNone); break;
        case 3: CopyCell(s.charScreen, sh, 0, 0, 640, 480, Key::kNone); break;
        case 4: CopyCell(s.smallScroll, sh, 0, 0, 213, 167, Key::kKey); break;
        case 5: CopyCell(s.mediumScroll, sh, 0, 0, 187, 256, Key::kKey); break;
        case 6: CopyCell(s.bigScroll, sh, 0, 0, 456, 457, Key::kKey); break;
        case 7: CopyCell(s.slateScreen, sh, 0, 0, 640, 480, Key::kNone); break;
        case 8: CopyCell(s.manPicture, sh, 0, 0, 217, 231, Key::kKey); break;
        case 9: CopyCell(s.creditPicture, sh, 0, 0, 437, 299, Key::kKey); break;
        case 10: CopyCell(s.mapScreen, sh, 0, 0, 640, 480, Key::kNone); break;
        case 11: CopyCell(s.menuScreen, sh, 0, 0, 640, 480, Key::kNone); break;
        case 12: CopyCell(s.bookScreen, sh, 0, 0, 640, 480, Key::kKey); break;
        case 13: {  // DBOX
            const int bars[3][2] = {{193, 225}, {203, 225}, {213, 225}};
            for (int i = 0; i < 3; ++i) CopyCell(s.barStrips[i], sh, bars[i][0], bars[i][1], 6, 1, Key::kNone);
            CopyCell(s.markerDots[0], sh, 193, 229, 1, 3, Key::kKey);
            CopyCell(s.markerDots[1], sh, 195, 229, 1, 3, Key::kKey);
            CutGrid(s.runePics, 0, sh, 1, 1, 30, 30, 1, 20, Key::kKey);
            CutGrid(s.runePics, 20, sh, 1, 32, 30, 30, 1, 20, Key::kKey);
            CutGrid(s.shieldPics, 0, sh, 1, 63, 69, 86, 1, 8, Key::kKey);
            CutGrid(s.framePics, 0, sh, 1, 151, 20, 20, 3, 30, Key::kKey);
            CopyCell(s.viewFrame[0], sh, 192, 215, 32, 8, Key::kNone);
            CopyCell(s.viewFrame[1], sh, 225, 215, 8, 32, Key::kNone);
            for (int i = 2; i < 6; ++i) CopyCell(s.viewFrame[i], sh, 234 + 9 * (i - 2), 215, 8, 8, Key::kNone);
            CopyCell(s.panelHeader, sh, 0, 214, 189, 64, Key::kNone);
            break;
        }
        case 14: CutGrid(s.mapTiles, 0, sh, 1, 1, 32, 32, 54, 20, Key::kKey); break;
        case 15:  // DMONST
            CutGrid(s.monsterPics, 0, sh, 1, 1, 30, 30, 16, 24, Key::kKey);
            CutGrid(s.monsterPics, 384, sh, 1, 497, 61, 30, 7, 12, Key::kKey);
            CutGrid(s.monsterPics, 468, sh, 1, 714, 30, 61, 3, 24, Key::kKey);
            CutGrid(s.monsterPics, 540, sh, 1, 900, 61, 61, 4, 12, Key::kKey);
            break;
        case 16:  // DEQUIP
            CutGrid(s.equipPics, 0, sh, 1, 1, 30, 30, 5, 25, Key::kKey);
            CutGrid(s.equipPics, 125, sh, 1, 156, 30, 61, 1, 25, Key::kKey);
            CutGrid(s.equipPics, 150, sh, 1, 218, 30, 92, 1, 15, Key::kKey);
            CutGrid(s.equipPics, 165, sh, 1, 311, 30, 123, 1, 13, Key::kKey);
            CutGrid(s.equipPics, 178, sh, 1, 435, 30, 185, 1, 10, Key::kKey);
            CutGrid(s.equipPics, 188, sh, 311, 435, 61, 92, 1, 7, Key::kKey);
            CutGrid(s.equipPics, 195, sh, 1, 621, 61, 123, 1, 11, Key::kKey);
            CutGrid(s.equipPics, 206, sh, 1, 745, 61, 61, 1, 8, Key::kKey);
            break;
        default: break;
    }
}

}  // namespace

void ReleaseSprites() { sprites = Sprites{}; }

bool CutSheets(const std::string& artDir, std::string& error) {
    ReleaseSprites();
    Sprites& s = sprites;
    Resize(s.fontGlyphs, 546);
    Resize(s.barStrips, 3);
    Resize(s.markerDots, 2);
    Resize(s.runePics, 40);
    Resize(s.monsterPics, 588);
    Resize(s.equipPics, 214);
    Resize(s.mapTiles, 1080);
    Resize(s.shieldPics, 8);
    Resize(s.smallGlyphs, 273);
    Resize(s.framePics, 93);
    Resize(s.viewFrame, 6);
    // Pictures 90..92 of the frame pieces exist but are never filled.
    for (int i = 90; i < 93; ++i) CreateSurface(s.framePics[i], 20, 20);
    for (size_t i = 0; i < kSheets.size(); ++i) {
        Sheet sheet;
        if (!LoadSheet(artDir + "/" + kSheets[i].name + ".bmp", kSheets[i], sheet, error)) {
            ReleaseSprites();
            return false;
        }
        CutSheet(static_cast<int>(i), sheet);
    }
    return true;
}

#include "platform/sprites.h"

#include <SDL.h>

#include <cstdio>

Sprites sprites;

const std::array<SheetInfo, 17> kSheets = {{
    {"DFONT", 1002, 148},  {"DTITLE", 640, 480},  {"DWIN", 640, 480},     {"DCHAR", 640, 480},
    {"DLSCROLL", 213, 167}, {"DMSCROLL", 187, 256}, {"DBSCROLL", 456, 457}, {"DSLATE", 640, 480},
    {"DMAN", 217, 231},    {"DCREDIT", 437, 299}, {"DMAP", 640, 480},     {"DMENU", 640, 480},
    {"DBOOK", 640, 480},   {"DBOX", 631, 278},    {"DWALL", 661, 1783},   {"DMONST", 745, 1148},
    {"DEQUIP", 776, 807},
}};

const Surface* SpriteSet::Get(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    const Surface& s = pics[static_cast<size_t>(i)];
    return s.pixels.empty() ? nullptr : &s;
}

void DrawPic(Surface& dst, int x, int y, const SpriteSet& set, int pic, bool keyed) {
    if (const Surface* s = set.Get(pic)) BlitAll(dst, x, y, *s, keyed);
}

void DrawMapTile(Surface& dst, int x, int y, int pic, bool keyed) { DrawPic(dst, x, y, sprites.mapTiles, pic, keyed); }

namespace {

enum class Key { kNone, kKey, kOwnCorner };

// A decoded sheet in the display format.
struct Sheet {
    int w = 0, h = 0;
    std::vector<uint16_t> px;
};

bool LoadSheet(const std::string& path, const SheetInfo& info, Sheet& out, std::string& error) {
    const std::string expected = std::string(info.name) + " (" + path + ", " + std::to_string(info.w) + " x " +
                                 std::to_string(info.h) + " pixels)";
    SDL_Surface* raw = SDL_LoadBMP(path.c_str());
    if (!raw) {
        error = "cannot read picture sheet " + expected + ": " + SDL_GetError();
        return false;
    }
    if (raw->w != info.w || raw->h != info.h) {
        error = "picture sheet " + expected + " has the wrong size " + std::to_string(raw->w) + " x " +
                std::to_string(raw->h);
        SDL_FreeSurface(raw);
        return false;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!rgb) {
        error = "cannot convert picture sheet " + expected + ": " + SDL_GetError();
        return false;
    }
    out.w = rgb->w;
    out.h = rgb->h;
    out.px.resize(static_cast<size_t>(out.w) * out.h);
    SDL_LockSurface(rgb);
    for (int y = 0; y < out.h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
        for (int x = 0; x < out.w; ++x)
            out.px[static_cast<size_t>(y) * out.w + x] = PackRgb565(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return true;
}

void CopyCell(Surface& s, const Sheet& sheet, int x, int y, int w, int h, Key key) {
    CreateSurface(s, w, h);
    for (int r = 0; r < h; ++r) {
        int sy = y + r;
        if (sy < 0 || sy >= sheet.h) continue;
        for (int c = 0; c < w; ++c) {
            int sx = x + c;
            if (sx >= 0 && sx < sheet.w)
                s.pixels[static_cast<size_t>(r) * w + c] = sheet.px[static_cast<size_t>(sy) * sheet.w + sx];
        }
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

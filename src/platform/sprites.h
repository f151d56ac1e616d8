#pragma once
// The sprite sets and single pictures cut from the seventeen sheets.
#include <array>
#include <string>
#include <vector>

#include "platform/surface.h"

struct SpriteSet {
    std::vector<Surface> pics;
    Surface& operator[](int i) { return pics[static_cast<size_t>(i)]; }
    const Surface& operator[](int i) const { return pics[static_cast<size_t>(i)]; }
    int Count() const { return static_cast<int>(pics.size()); }
    // Picture i, or nullptr when i is out of range or never filled.
    const Surface* Get(int i) const {
        if (i < 0 || i >= Count()) return nullptr;
        const Surface& s = pics[static_cast<size_t>(i)];
        return s.pixels.empty() ? nullptr : &s;
    }
};

struct Sprites {
    SpriteSet fontGlyphs, barStrips, markerDots, runePics, monsterPics, equipPics, mapTiles, shieldPics,
        smallGlyphs, framePics, viewFrame;
    Surface panelHeader, smallScroll, mediumScroll, bigScroll, titleScreen, winScreen, charScreen, slateScreen,
        mapScreen, menuScreen, bookScreen, creditPicture, manPicture;
};

extern Sprites sprites;

// Cut every sheet from artDir (DFONT.bmp ...). On failure names the sheet,
// its expected size and what was wrong in error, and returns false.
bool CutSheets(const std::string& artDir, std::string& error);
void ReleaseSprites();

// Draw helpers over sets: out-of-range numbers draw nothing.
void DrawPic(Surface& dst, int x, int y, const SpriteSet& set, int pic, bool keyed = true);
void DrawMapTile(Surface& dst, int x, int y, int pic, bool keyed = true);

// Where each sheet is and how big it must be.
struct SheetInfo {
    const char* name;
    int w, h;
};
extern const std::array<SheetInfo, 17> kSheets;

// The 280 x 280 area of the character screen that event pages copy.
constexpr Rect kCharScreenArea{339, 107, 280, 280};
// The top-left 8 x 8 of a map tile: one cell of the editor's small overviews.
constexpr Rect kTileCorner{0, 0, 8, 8};

// Bitmap fonts read from the system's console (PSF) and X11 (PCF) font files.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "image.h"

namespace art {

struct BitmapFont {
    int w = 0, h = 0;                              // cell size
    std::map<int, std::vector<uint8_t>> glyphs;    // code point -> w*h ink mask
    bool Has(int code) const { return glyphs.count(code) != 0; }
    bool Ink(int code, int x, int y) const;
};

bool LoadPsf(const std::string& gzPath, BitmapFont& font);
// The glyphs are placed in a cell of the font's bounding width and ascent + descent height.
bool LoadPcf(const std::string& gzPath, BitmapFont& font);

// Draws text with the ink colour, one cell per character, step = cell width + extra.
void DrawText(Image& img, const BitmapFont& f, int x, int y, const std::string& s, Rgba ink, int extra = 0);
int TextWidth(const BitmapFont& f, const std::string& s, int extra = 0);
// Text enlarged k times, with a shadow offset when shadow.a > 0.
void DrawTextScaled(Image& img, const BitmapFont& f, int x, int y, const std::string& s, Rgba ink, int k,
                    Rgba shadow = Rgba{}, int extra = 0);

// The two fonts of the game, loaded once; they abort the run with a message when missing.
const BitmapFont& BigFont();
const BitmapFont& SmallFont();

}  // namespace art

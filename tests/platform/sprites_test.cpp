/*
 * Draws made-up sprite sheets on disk, has CutSheets cut them into the global sprites, and checks
 * that the pixels, sizes and keys of the pieces match what was drawn. A test first calls
 * WriteSheets with the probe pixels it wants, may then replace one sheet with its own, and only
 * then calls CutSheets. The folder and sprites are shared state, so the fixture clears both after
 * each test.
 */
#include "platform/sprites.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <utility>

namespace fs = std::filesystem;

namespace {

using Probes = std::map<std::pair<int, int>, int32_t>;  // (x, y) -> colour

// Writes every sheet at its size, grey with the key colour, with probe
// pixels of their own colours, so each cut can be traced to its source.
void WriteSheets(const fs::path& dir, const std::map<std::string, Probes>& probes) {
    fs::create_directories(dir);
    for (const SheetInfo& info : kSheets) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, info.w, info.h, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_NE(s, nullptr);
        auto put = [&](int x, int y, int32_t c) {
            // Rows are pitch bytes apart, not 3 * w, as SDL may pad them. RGB24 holds red, green
            // and blue in byte order, so the low byte of the colour is written as red.
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + 3 * x;
            p[0] = c & 255;
            p[1] = (c >> 8) & 255;
            p[2] = (c >> 16) & 255;
        };
        // The sum of the coordinates picks the colour: (1, 1) is even and so grey, (2, 1) is odd
        // and takes the key colour.
        for (int y = 0; y < info.h; ++y)
            for (int x = 0; x < info.w; ++x) put(x, y, (x + y) % 2 ? kKeyColour : RGB(40, 40, 40));
        // Probes go on last, or the checkerboard would paint over them. A name that is not in
        // kSheets is never looked up, so a misspelt one shows only as a wrong colour later.
        if (auto it = probes.find(info.name); it != probes.end())
            for (const auto& [at, c] : it->second) put(at.first, at.second, c);
        ASSERT_EQ(SDL_SaveBMP(s, (dir / (std::string(info.name) + ".bmp")).c_str()), 0);
        SDL_FreeSurface(s);
    }
}

// Red and blue are multiples of 8 and green of 4, so nothing is lost when they are packed into 5,
// 6 and 5 bits: 248 is 31 * 8 and 252 is 63 * 4.
constexpr int32_t kRed = RGB(248, 0, 0), kGreen = RGB(0, 252, 0), kBlue = RGB(0, 0, 248), kWhite = RGB(248, 252, 248);

// The process id keeps parallel runs out of each other's folder. TearDown runs even when an ASSERT
// ends a test early, so the next test starts without old sheets or sprites.
struct SpritesTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("morvaine-sheets-" + std::to_string(getpid()));
    void TearDown() override {
        ReleaseSprites();
        fs::remove_all(dir);
    }
};

// The probe places follow from the grids. Map tiles stand 33 pixels apart from (1, 1), 20 to a
// row: tile 1079 is row 53, column 19, so x = 1 + 19 * 33 = 628 and y = 1 + 53 * 33 = 1750. Small
// monsters stand 31 apart, 24 to a row: picture 383 is row 15, column 23, at (714, 466).
TEST_F(SpritesTest, CellsComeFromTheirGridPlaces) {
    WriteSheets(dir, {
        {"DWALL", {{{1, 1}, kRed}, {{628, 1750}, kGreen}, {{659, 1781}, kWhite}, {{595, 1750}, kBlue}}},
        {"DMONST", {{{714, 466}, kRed}, {{1, 497}, kGreen}, {{1, 714}, kBlue}, {{1, 900}, kWhite}}},
        {"DEQUIP", {{{280, 435}, kRed}, {{311, 435}, kGreen}, {{1, 745}, kBlue}, {{1, 156}, kWhite}}},
        {"DBOX", {{{1, 32}, kRed}, {{1, 151}, kGreen}, {{0, 214}, kBlue}, {{261, 215}, kWhite}}},
        {"DFONT", {{{1, 115}, kRed}, {{1 + 90 * 11, 1 + 5 * 19}, kGreen}}},
    });
    std::string error;
    ASSERT_TRUE(CutSheets(dir.string(), error)) << error;
    // A null set stands for the panel header, which is a single surface and not part of a
    // SpriteSet.
    struct Case { const char* what; const SpriteSet* set; int pic; int x, y; int32_t colour; } cases[] = {
        {"first map tile", &sprites.mapTiles, 0, 0, 0, kRed},
        {"last map tile", &sprites.mapTiles, 1079, 0, 0, kGreen},
        {"last map tile's far corner", &sprites.mapTiles, 1079, 31, 31, kWhite},
        {"map tile before the last", &sprites.mapTiles, 1078, 0, 0, kBlue},
        {"last 1 x 1 monster", &sprites.monsterPics, 383, 0, 0, kRed},
        {"first 2-wide monster", &sprites.monsterPics, 384, 0, 0, kGreen},
        {"first 2-high monster", &sprites.monsterPics, 468, 0, 0, kBlue},
        {"first 2 x 2 monster", &sprites.monsterPics, 540, 0, 0, kWhite},
        {"last 30 x 185 item", &sprites.equipPics, 187, 0, 0, kRed},
        {"item 188 beside the tall ones", &sprites.equipPics, 188, 0, 0, kGreen},
        {"first 61 x 61 item", &sprites.equipPics, 206, 0, 0, kBlue},
        {"first 30 x 61 item", &sprites.equipPics, 125, 0, 0, kWhite},
        {"second row of runes", &sprites.runePics, 20, 0, 0, kRed},
        {"first frame piece", &sprites.framePics, 0, 0, 0, kGreen},
        {"panel header", nullptr, 0, 0, 0, kBlue},
        {"last view frame piece", &sprites.viewFrame, 5, 0, 0, kWhite},
        {"first small glyph", &sprites.smallGlyphs, 0, 0, 0, kRed},
        {"last big glyph", &sprites.fontGlyphs, 545, 0, 0, kGreen},
    };
    for (const Case& c : cases) {
        const Surface& s = c.set ? (*c.set)[c.pic] : sprites.panelHeader;
        ASSERT_FALSE(s.pixels.empty()) << c.what;
        // Pixels lie row after row without padding, so (31, 31) of a 32-wide tile is index 31 * 32
        // + 31 = 1023.
        EXPECT_EQ(s.pixels[static_cast<size_t>(c.y) * s.w + c.x], ColourToNative(c.colour)) << c.what;
    }
    EXPECT_EQ(sprites.monsterPics[384].w, 61);
    EXPECT_EQ(sprites.equipPics[188].h, 92);
    EXPECT_EQ(sprites.viewFrame[1].h, 32);
}

TEST_F(SpritesTest, KeysFollowEachSet) {
    // Big glyphs stand 11 pixels apart, so (1, 1) and (12, 1) are the corners of glyphs 0 and 1.
    WriteSheets(dir, {{"DFONT", {{{1, 1}, RGB(0, 0, 0)}, {{12, 1}, kRed}}}});
    std::string error;
    ASSERT_TRUE(CutSheets(dir.string(), error)) << error;
    // Big glyphs take their own corner as key; black here, red for the next.
    EXPECT_TRUE(sprites.fontGlyphs[0].hasKey);
    // Black is 0 as a native colour, so the key value alone cannot tell a black key from none;
    // hasKey has to.
    EXPECT_EQ(sprites.fontGlyphs[0].key, 0);
    EXPECT_EQ(sprites.fontGlyphs[1].key, ColourToNative(kRed));
    const uint16_t key = ColourToNative(kKeyColour);
    EXPECT_EQ(sprites.mapTiles[5].key, key);
    EXPECT_EQ(sprites.smallGlyphs[5].key, key);
    EXPECT_TRUE(sprites.bookScreen.hasKey);
    // Opaque sets and pictures carry no key.
    EXPECT_FALSE(sprites.barStrips[0].hasKey);
    EXPECT_FALSE(sprites.viewFrame[0].hasKey);
    EXPECT_FALSE(sprites.titleScreen.hasKey);
    EXPECT_FALSE(sprites.panelHeader.hasKey);
    EXPECT_EQ(sprites.framePics.Count(), 93);
}

TEST_F(SpritesTest, APaletteSheetIsReadLikeTheOthers) {
    // The art tool writes 24-bit sheets; one an author saved with a palette
    // still loads, the right way up.
    WriteSheets(dir, {});
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 217, 231, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(s, nullptr);
    const SDL_Color colours[2] = {{40, 40, 40, 255}, {248, 0, 0, 255}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
    SDL_FillRect(s, nullptr, 0);
    // One pixel at (3, 5). Read upside down it would land in row 225 of the 231, and the check on
    // row 5 would fail.
    static_cast<uint8_t*>(s->pixels)[5 * s->pitch + 3] = 1;
    ASSERT_EQ(SDL_SaveBMP(s, (dir / "DMAN.bmp").c_str()), 0);
    SDL_FreeSurface(s);
    std::string error;
    ASSERT_TRUE(CutSheets(dir.string(), error)) << error;
    const Surface& man = sprites.manPicture;
    EXPECT_EQ(man.pixels[5 * 217 + 3], ColourToNative(kRed));
    EXPECT_EQ(man.pixels[0], ColourToNative(RGB(40, 40, 40)));
}

TEST_F(SpritesTest, AWronglySizedSheetIsNamedWithItsSize) {
    // The other sheets are right, so the error can only come from the one replaced below.
    WriteSheets(dir, {});
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 24, SDL_PIXELFORMAT_RGB24);
    SDL_SaveBMP(small, (dir / "DMONST.bmp").c_str());
    SDL_FreeSurface(small);
    std::string error;
    EXPECT_FALSE(CutSheets(dir.string(), error));
    EXPECT_NE(error.find("DMONST"), std::string::npos) << error;
    EXPECT_NE(error.find("745 x 1148"), std::string::npos) << error;
    EXPECT_NE(error.find("100 x 100"), std::string::npos) << error;
    EXPECT_EQ(sprites.mapTiles.Count(), 0);  // nothing half cut is left
}

}  // namespace

/*
 * Draws widgets into the back buffer and reads single pixels back to learn which picture landed
 * where. The fixture swaps the real sprite sets for solid numbered blocks and installs a replay
 * host that keeps a trace. Pixels then prove the placing of pictures, while caption positions are
 * read from the trace's text lines.
 */
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "support/replay_run.h"

namespace {

// Each picture a solid block whose pixel value is its number + 1, so a pixel
// of the back buffer tells which picture was copied there.
void NumberedSet(SpriteSet& set, int count, int w, int h) {
    // Numbering from 1 leaves 0 to mean a pixel that no picture reached, which the tests check
    // just outside a widget.
    set.pics.assign(static_cast<size_t>(count), Surface{});
    for (int i = 0; i < count; ++i) {
        CreateSurface(set[i], w, h);
        FillSurface(set[i], static_cast<uint16_t>(i + 1));
    }
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReleaseSprites();
        NumberedSet(sprites.framePics, 93, 20, 20);
        // The glyph sets are rows of 91 characters from the space to "z", one row per colour: 6 *
        // 91 = 546 big, 3 * 91 = 273 small.
        NumberedSet(sprites.fontGlyphs, 546, 10, 18);
        NumberedSet(sprites.smallGlyphs, 273, 6, 10);
        NumberedSet(sprites.mapTiles, 8, 32, 32);
        host.KeepTrace(true);
        SetHost(&host);
        SetUpDisplay();
    }
    void TearDown() override {
        SetHost(nullptr);
        ReleaseSprites();  // later tests cut the real sheets again
    }
    int At(int x, int y) { return Back().pixels[static_cast<size_t>(y) * Back().w + x]; }
    ReplayHost host;
};

TEST_F(DrawingTest, PanelsAndBarsArePlacedPieceByPiece) {
    DrawPanel(10, 10, 2, 1);
    // Borders add a piece on each side, so 2 by 1 inner cells make 4 by 3 pieces of 20 pixels: x
    // 10 to 89, y 10 to 69.
    struct Piece { int x, y, pic; } panel[] = {
        {10, 10, 12}, {30, 10, 13}, {50, 10, 13}, {70, 10, 14}, {10, 30, 15}, {30, 30, 16},
        {70, 30, 17}, {10, 50, 18}, {50, 50, 19}, {70, 50, 20}, {89, 69, 20},
    };
    for (const Piece& p : panel) EXPECT_EQ(At(p.x, p.y), p.pic + 1) << p.x << "," << p.y;
    EXPECT_EQ(At(90, 10), 0);
    EXPECT_EQ(At(10, 70), 0);

    DrawStoneButton(100, 200, 5, "Load");
    EXPECT_EQ(At(100, 200), 6);
    EXPECT_EQ(At(120, 200), 7);
    EXPECT_EQ(At(180, 200), 8);
    EXPECT_EQ(At(200, 200), 0);
    DrawStoneButton(300, 200, 3, "Yes");
    DrawLabelBar(300, 100, 4, "Name");
    EXPECT_EQ(At(300, 100), 1);
    EXPECT_EQ(At(340, 100), 2);
    EXPECT_EQ(At(360, 100), 3);
    DrawRule(0, 400, 3);
    EXPECT_EQ(At(59, 400), 11);
    EXPECT_EQ(At(60, 400), 0);
    // Button captions are centred at 6 pixels a character: (5 * 20 - 4 * 6) / 2 = 38 gives x 138.
    // The label bar's text starts a fixed 10 pixels in.
    auto texts = TraceWith(host, "text");
    EXPECT_EQ(texts, (std::vector<std::string>{"text 138 206 \"Load\"", "text 321 206 \"Yes\"",
                                               "text 310 106 \"Name\""}));
}

TEST_F(DrawingTest, TextPicksTheGlyphOfItsColourRowAndSkipsSpaces) {
    DrawBigText(0, 300, "A b{", kBlue);
    // Blue is row 2, so "A" is 182 + 33 + 1 = 216.
    EXPECT_EQ(At(0, 300), 2 * 91 + ('A' - 32) + 1);
    EXPECT_EQ(At(10, 300), 0);  // the space is skipped but advances
    EXPECT_EQ(At(20, 300), 2 * 91 + ('b' - 32) + 1);
    EXPECT_EQ(At(30, 300), 0);  // no glyph beyond "z"
    DrawBigText(0, 330, "z", kBlack);
    EXPECT_EQ(At(0, 330), 5 * 91 + ('z' - 32) + 1);
    // The small font has no rows of its own for white and teal, which fall back to row 0.
    struct Case { int colour, row; } small[] = {{kBlack, 0}, {kRed, 1}, {kBlue, 2}, {kWhite, 0}, {kTeal, 0}};
    int y = 360;
    for (const Case& c : small) {
        DrawSmallText(6, y, "!", c.colour);
        EXPECT_EQ(At(6, y), c.row * 91 + 1 + 1) << c.colour;
        EXPECT_EQ(At(11, y + 9), c.row * 91 + 1 + 1);
        y += 10;
    }
}

TEST_F(DrawingTest, TileBackgroundCoversTheScreen) {
    TileBackground(7);
    EXPECT_EQ(At(0, 0), 8);
    EXPECT_EQ(At(639, 479), 8);
    EXPECT_EQ(At(320, 240), 8);
}

}  // namespace

/*
 * Checks the 16-bit surfaces and the copies between them, then how the display presents them. Most
 * tests fill small surfaces with known values, make one copy and compare pixels or count them. The
 * fast copies are held against plain loops written out in the test. The last test runs inside a
 * replay, because frames are presented through a host.
 */
#include "platform/surface.h"

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/replay_host.h"
#include "support/replay_run.h"

namespace {

// Pixels lie row by row without gaps, so the tests reach x, y as pixels[y * w + x].
Surface Filled(int w, int h, uint16_t v) {
    Surface s;
    CreateSurface(s, w, h);
    FillSurface(s, v);
    return s;
}

TEST(Surface, KeyedCopyLeavesKeyColourPixelsOfTheTargetAlone) {
    const uint16_t key = ColourToNative(kKeyColour);
    Surface src = Filled(4, 1, key);
    src.pixels[1] = PackRgb565(255, 0, 0);
    SetSurfaceKey(src, kKeyColour);
    Surface dst = Filled(4, 1, 7);
    BlitAll(dst, 0, 0, src, true);
    EXPECT_EQ(dst.pixels, (std::vector<uint16_t>{7, PackRgb565(255, 0, 0), 7, 7}));
    BlitAll(dst, 0, 0, src, false);  // opaque copies take the key colour too
    EXPECT_EQ(dst.pixels[0], key);
}

// The fast copies work in blocks of four, eight or sixteen pixels with a
// last block that overlaps the one before: every width and every box of
// key pixels must come out as a pixel-by-pixel copy, keyed or not.
// Both the wide-vector copies and those of processors without them.
TEST(Surface, CopiesOfEveryWidthMatchACopyPixelByPixel) {
    const uint16_t key = ColourToNative(kKeyColour);
    for (bool wide : {true, false}) {
        UseWideCopies(wide);
        // Widths up to 70 cover rows shorter than the smallest block as well as several blocks of
        // sixteen with a rest.
        for (int w = 1; w <= 70; ++w) {
            Surface src = Filled(w, 5, 0);
            // Row 0 is all key colour. In the others two of every five pixels are key, at places
            // that shift by row: in row 1 x = 0 gives 3 and is solid, x = 1 gives 10 % 5 = 0 and
            // is key. Solid values differ from each other, so a pixel taken from the wrong place
            // shows.
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < w; ++x)
                    src.pixels[static_cast<size_t>(y * w + x)] =
                        (x * 7 + y * 3) % 5 < 2 || y == 0 ? key : static_cast<uint16_t>(1000 + y * 100 + x);
            SetSurfaceKey(src, kKeyColour);
            // One shape serves all three offsets of the same source, so it must not depend on
            // where the picture lands. A new source needs a new shape, hence the declaration
            // inside the width loop.
            PicShape shape;
            for (int at : {0, 3, 9}) {
                Surface dst = Filled(90, 9, 0);
                // Each target pixel holds its own index, 0 to 809, below the solid source values
                // from 1100 up, so a stray write outside the box is noticed.
                for (size_t k = 0; k < dst.pixels.size(); ++k) dst.pixels[k] = static_cast<uint16_t>(k);
                Surface expect = dst;
                Surface opaque = dst, expectOpaque = dst;
                for (int y = 0; y < 5; ++y)
                    for (int x = 0; x < w; ++x)
                        expectOpaque.pixels[static_cast<size_t>((y + 2) * 90 + x + at)] = src.pixels[static_cast<size_t>(y * w + x)];
                CopyPic(opaque, at, 2, src, kMixed, w, 5, false);
                EXPECT_EQ(opaque.pixels, expectOpaque.pixels) << "width " << w << " at " << at << ", opaque";
                for (int y = 0; y < 5; ++y)
                    for (int x = 0; x < w; ++x) {
                        const uint16_t v = src.pixels[static_cast<size_t>(y * w + x)];
                        if (v != key) expect.pixels[static_cast<size_t>((y + 2) * 90 + x + at)] = v;
                    }
                // Taken before the next line draws into dst, so the shaped copy starts from the
                // same untouched target.
                Surface viaShape = dst;
                CopyPic(dst, at, 2, src, kMixed, w, 5, true);
                EXPECT_EQ(dst.pixels, expect.pixels) << "width " << w << " at " << at;
                CopyShaped(viaShape, at, 2, src, shape, w, 5, true);
                EXPECT_EQ(viaShape.pixels, expect.pixels) << "width " << w << " at " << at << ", shaped";
            }
        }
    }
    // The switch outlasts the test and the loop leaves it off, so it is turned on again for the
    // tests that follow.
    UseWideCopies(true);
}

TEST(Surface, OwnCornerKeyMakesTheCornerColourTransparent) {
    Surface glyph = Filled(3, 3, 0);  // black corner
    glyph.pixels[4] = PackRgb565(254, 254, 254);
    // With kInvalidColour the key is read from the corner pixel, here black, so only the centre
    // pixel gets copied.
    SetSurfaceKey(glyph, kInvalidColour);
    EXPECT_EQ(glyph.key, 0);
    Surface dst = Filled(3, 3, 99);
    BlitAll(dst, 0, 0, glyph, true);
    EXPECT_EQ(dst.pixels[0], 99);
    EXPECT_EQ(dst.pixels[4], PackRgb565(254, 254, 254));
}

TEST(Surface, MatchColourGivesTheNativeValue) {
    Surface s = Filled(2, 2, 5);
    EXPECT_EQ(MatchColour(s, RGB(255, 255, 255)), 0xFFFF);
    EXPECT_EQ(MatchColour(s, kInvalidColour), 5);
    EXPECT_EQ(s.pixels[0], 5);  // the probe leaves the picture as it was
}

TEST(Surface, CopiesAreClippedAtEveryEdge) {
    Surface src = Filled(4, 4, 1);
    Surface dst = Filled(5, 5, 0);
    // The counts are the overlap of the 4 by 4 source with the 5 by 5 target: at 4,-3 only column
    // 4 and row 0 remain, one pixel; at -4,0 the source ends just left of the target.
    struct Case { int x, y; int expectedOnes; } cases[] = {{-2, -2, 4}, {3, 3, 4}, {-4, 0, 0}, {1, 1, 16}, {4, -3, 1}};
    for (const Case& c : cases) {
        FillSurface(dst, 0);
        BlitAll(dst, c.x, c.y, src, false);
        int ones = 0;
        for (uint16_t p : dst.pixels) ones += p == 1;
        EXPECT_EQ(ones, c.expectedOnes) << c.x << "," << c.y;
    }
    Blit(dst, 0, 0, src, Rect{2, 2, 10, 10}, false);  // a source rectangle past the edge
}

TEST(Surface, LockGivesRawPixelsThatShowAfterUnlock) {
    Surface s = Filled(2, 2, 0);
    uint32_t before = s.version;
    uint16_t* p = LockSurface(s);
    p[3] = 0x1234;
    UnlockSurface(s);
    EXPECT_EQ(s.pixels[3], 0x1234);
    EXPECT_NE(s.version, before);
}

TEST(Display, FlipSwapsAndPresentsAndFrontDrawingShowsAtTheNextPoll) {
    ReplayHost host;
    // One wait for each of the two polls below; if the script ran out earlier, the body would end
    // before its last checks.
    RunReplay(host, "wait 1\nwait 1\n", [&] {
        FillSurface(Back(), 42);
        Flip();
        EXPECT_EQ(host.FramesPresented(), 1);
        EXPECT_EQ(host.Visible().pixels[0], 42);
        EXPECT_EQ(Back().pixels[0], 0);  // the old front
        Front().pixels[10] = 77;
        // Writing to pixels directly does not change the version, so the new stamp is what tells
        // the poll that there is something to present.
        Front().version = NextSurfaceStamp();
        PollInput();
        EXPECT_EQ(host.FramesPresented(), 2);
        EXPECT_EQ(host.Visible().pixels[10], 77);
        PollInput();  // nothing changed: nothing presented
        EXPECT_EQ(host.FramesPresented(), 2);
    });
}

}  // namespace

// Whole screens and a few item pictures painted by our own code.
#include <algorithm>
#include <cmath>
#include <string>

#include "drawn.h"
#include "font.h"
#include "paint.h"

namespace art {

namespace {

// Paints complete 640x480 screens, a framed 437x299 picture and small item icons in code, each
// returned as a new Image by its own Draw function. Scenes are layered back to front: sky and
// stars, then ridges and castles, then panels and lettering, so the order of calls decides what
// hides what. The helpers paint straight into the image they are given and keep no state; the
// literal seeds passed to the noise and texture functions select each picture's pattern. Item
// painters take a variant number and a size, wrap the number into their colour tables and scale
// the main shape to the size.
void SkyGradient(Image& img, Rgba top, Rgba bottom, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        // Dividing by the row count less one lets the last row reach the bottom colour exactly:
        // for rows 0 to 330, row 329 gives 329/329 = 1. The max avoids dividing by zero when the
        // band is one row high.
        Rgba c = Mix(top, bottom, (double)(y - y0) / std::max(1, y1 - y0 - 1));
        for (int x = 0; x < img.w; ++x) img.At(x, y) = c;
    }
}

void Stars(Image& img, int seed, int count, int maxY) {
    for (int k = 0; k < count; ++k) {
        int x = (int)(Hash(k, 1, seed) * img.w), y = (int)(Hash(k, 2, seed) * maxY);
        double b = Hash(k, 3, seed);
        // Brightness is carried by alpha, 120 at b = 0 up to 255 at b = 1, so faint stars let the
        // sky show through. Stars above 0.93 also get four dim neighbours that form a small cross.
        Blend(img, x, y, Col(255, 255, 230, (int)(120 + 135 * b)));
        if (b > 0.93) Blend(img, x + 1, y, Col(255, 255, 230, 120)), Blend(img, x - 1, y, Col(255, 255, 230, 120)),
            Blend(img, x, y + 1, Col(255, 255, 230, 120)), Blend(img, x, y - 1, Col(255, 255, 230, 120));
    }
}

// A ridge of hills or mountains from x 0 to w, filled down to the bottom.
void Ridge(Image& img, int seed, double base, double amp, double scale, Rgba c, Rgba rim) {
    for (int x = 0; x < img.w; ++x) {
        // Noise of 0.3 puts the crest at base, and higher noise lifts it. With base 330 and amp
        // 180, noise 0.5 gives 330 - 180 * 0.2 = 294. A larger scale gives broader hills.
        double h = base - amp * (Fbm(x / scale, 0.5, seed, 5) - 0.3);
        // Two rim rows mark the crest, and the body below darkens by a tenth for every 90 rows.
        // Starting at 0 or lower keeps a crest above the image from writing outside it, because At
        // is given the row directly.
        for (int y = std::max(0, (int)h); y < img.h; ++y) img.At(x, y) = (y - (int)h < 2) ? rim : Shade(c, 1.0 - (y - h) / 900.0);
    }
}

// Works in castle units multiplied by k, with heights measured up from ground and x as the left
// end of the curtain wall. At k 1.2, x 420 and ground 322, the keep starts at column 453 and row
// 208.
void Castle(Image& img, int x, int ground, double k, Rgba c, Rgba window) {
    auto box = [&](double bx, double by, double bw, double bh) { FillRect(img, x + (int)(bx * k), ground - (int)(by * k), (int)(bw * k), (int)(bh * k), c); };
    box(0, 40, 80, 40);    // curtain wall
    box(-12, 70, 20, 70);  // towers
    box(72, 70, 20, 70);
    box(28, 95, 24, 95);   // keep
    for (int t = 0; t < 3; ++t) {
        // Repeats the positions, widths and heights of the towers and keep boxed above, so a
        // change to either must be made in both. Each roof rises 26 units and overhangs its walls
        // by two pixels a side.
        double tx = t == 0 ? -12 : t == 1 ? 72 : 28, tw = t == 2 ? 24 : 20, top = t == 2 ? 95 : 70;
        double tri[] = {x + tx * k - 2, ground - top * k, x + (tx + tw / 2) * k, ground - (top + 26) * k, x + (tx + tw) * k + 2, ground - top * k};
        Polygon(img, tri, 3, c);
    }
    // The battlements have their tops at 44 and are 4 high, so they stand exactly on the 40-unit
    // wall.
    for (int b = 0; b < 8; ++b) box(2 + b * 10, 44, 5, 4);
    // The minimum of 2 by 3 pixels keeps windows visible on a small castle, where scaling alone
    // would round them down to nothing.
    auto lit = [&](double wx, double wy) { FillRect(img, x + (int)(wx * k), ground - (int)(wy * k), std::max(2, (int)(3 * k)), std::max(3, (int)(5 * k)), window); };
    lit(36, 80), lit(44, 80), lit(-5, 55), lit(79, 55), lit(38, 60), lit(20, 25), lit(58, 25);
}

void Vignette(Image& img, double strength) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            double dx = (x - img.w / 2.0) / (img.w / 2.0), dy = (y - img.h / 2.0) / (img.h / 2.0);
            // The squared distance is halved so that a corner reaches 1 and is shaded to 1 -
            // strength, while the centre is unchanged. At strength 0.5 the middle of a side keeps
            // about 0.82. It darkens whatever is already painted, so anything meant to stay bright
            // must be drawn afterwards.
            double k = 1 - strength * std::pow(std::min(1.0, (dx * dx + dy * dy) / 2), 1.5);
            img.At(x, y) = Shade(img.At(x, y), k);
        }
}

void ParchmentPanel(Image& img, int x, int y, int w, int h, int seed) {
    Image p = ParchmentTexture(w, h, seed);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int d = std::min(std::min(i, j), std::min(w - 1 - i, h - 1 - j));
            Rgba c = p.At(i, j);
            // The edge darkening runs from 0.82 at the border to 0.982 nine pixels in, so it meets
            // the unshaded paper at ten without a visible step.
            if (d < 10) c = Shade(c, 0.82 + d * 0.018);
            img.Set(x + i, y + j, c);
        }
    Frame(img, x, y, w, h, Col(60, 40, 20));
    Frame(img, x + 3, y + 3, w - 6, h - 6, Col(140, 100, 50));
}

}  // namespace

Image DrawSlate() {
    Image img(640, 480);
    Rgba base = Col(112, 116, 124);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // Cleft slate: layered streaks along x, soft clouds, fine grain.
            double layer = Fbm(x / 180.0, y / 14.0, 11, 4);
            double cloud = Fbm(x / 70.0, y / 70.0, 12, 4);
            double grain = Hash(x, y, 13) - 0.5;
            // Each noise is centred on zero before weighting, which keeps the average near 0.9.
            // For noise within 0 to 1 the factor stays between about 0.74 and 1.06, with the long
            // streaks weighing most and the grain least.
            double k = 0.9 + (layer - 0.5) * 0.16 + (cloud - 0.5) * 0.12 + grain * 0.035;
            img.At(x, y) = Shade(base, k);
        }
    return img;
}

Image DrawTitle() {
    Image img(640, 480);
    SkyGradient(img, Col(8, 10, 30), Col(70, 40, 80), 0, 330);
    Stars(img, 5, 260, 300);
    Disc(img, 110, 232, 30, Col(250, 244, 210));
    Disc(img, 100, 226, 6, Col(228, 222, 190));
    Disc(img, 122, 240, 4, Col(232, 226, 196));
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            double d = std::hypot(x - 110, y - 232);
            // The moon's halo fades from alpha 40 at distance 34 to nothing at 90; at 62 it is 20.
            // It has to be blended before the ridges so that the hills cover its lower part.
            if (d > 34 && d < 90) Blend(img, x, y, Col(255, 240, 200, (int)(40 * (1 - (d - 34) / 56))));
        }
    Ridge(img, 21, 330, 180, 140, Col(40, 34, 60), Col(80, 70, 110));
    Castle(img, 420, 322, 1.2, Col(24, 20, 38), Col(250, 200, 90));
    // Drawn after the castle so that this nearer ridge can bury its foot. Nearer ridges are darker
    // and have a smaller amp and scale.
    Ridge(img, 22, 390, 90, 90, Col(24, 22, 36), Col(50, 44, 70));
    Ridge(img, 23, 440, 50, 60, Col(14, 12, 22), Col(30, 26, 44));
    TitleText(img, 320, 60, "Morvaine", 6, Col(255, 236, 150), Col(170, 96, 20), Col(40, 20, 6));
    const std::string sub = "A tale of debt and daring";
    // Centring assumes ten pixels per character: 25 characters start at 320 - 125 = 195. The black
    // copy, one pixel right and down, goes first to act as a shadow.
    TextBig(img, 320 - (int)sub.size() * 5 + 1, 186, sub, Col(0, 0, 0));
    TextBig(img, 320 - (int)sub.size() * 5, 185, sub, Col(230, 210, 170));
    Vignette(img, 0.5);
    return img;
}

Image DrawWin() {
    Image img(640, 480);
    SkyGradient(img, Col(60, 100, 180), Col(250, 190, 110), 0, 330);
    Disc(img, 150, 300, 60, Col(255, 236, 170));
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            double d = std::hypot(x - 150, y - 300);
            // The sun's glow starts at the disc's edge, radius 60, with alpha 90 and reaches zero
            // at 200.
            if (d > 60 && d < 200) Blend(img, x, y, Col(255, 230, 160, (int)(90 * (1 - (d - 60) / 140))));
        }
    Ridge(img, 31, 330, 120, 120, Col(70, 90, 60), Col(120, 150, 90));
    Castle(img, 70, 318, 1.3, Col(60, 54, 70), Col(255, 230, 150));
    Ridge(img, 32, 400, 60, 80, Col(50, 80, 40), Col(90, 130, 60));
    // A heap of gold in the foreground.
    for (int k = 0; k < 140; ++k) {
        // Coins spread over x 40 to 260, and the possible height shrinks away from x 150, which
        // makes a mound. At 150 a coin can sit 50 pixels up, at either end only about 8.
        double x = 40 + Hash(k, 1, 9) * 220, y = 440 - Hash(k, 2, 9) * 50 * (1 - std::fabs(x - 150) / 130);
        // Each coin is a dark disc, a smaller gold one and a highlight, in that order, so the dark
        // rim separates it from coins painted earlier.
        Disc(img, x, y, 5, Col(120, 80, 10));
        Disc(img, x, y - 0.5, 4, Col(240, 200, 60));
        Disc(img, x - 1.5, y - 2, 1.2, Col(255, 250, 200));
    }
    ParchmentPanel(img, 300, 110, 320, 240, 41);
    TitleText(img, 460, 40, "Victory", 4, Col(255, 245, 180), Col(200, 120, 20), Col(50, 24, 6));
    return img;
}

Image DrawCharScreen() {
    Image img = DrawSlate();
    for (auto& p : img.px) p = Shade(p, 0.8);
    // The figure panel with its equipment slots.
    ParchmentPanel(img, 8, 70, 315, 325, 51);
    // A standing figure drawn in faint ink behind the slots.
    Rgba ink = Col(120, 90, 60, 120);
    Disc(img, 166, 110, 20, ink);
    // Eleven x, y pairs; the count passed to Polygon must change with the list.
    double body[] = {128, 140, 204, 140, 214, 280, 190, 282, 186, 360, 170, 360, 166, 290, 162, 360, 146, 360, 142, 282, 118, 280};
    Polygon(img, body, 11, ink);
    Line(img, 128, 146, 90, 250, 14, ink), Line(img, 204, 146, 246, 250, 14, ink);
    // Each row holds x and y in pixels, then width and height in cells.
    static const int slots[10][4] = {{131, 154, 2, 4}, {211, 95, 1, 2}, {82, 246, 1, 1}, {181, 354, 1, 1}, {84, 94, 1, 1},
                                     {45, 342, 1, 1},  {253, 342, 1, 1}, {14, 151, 2, 6}, {253, 275, 2, 2}, {253, 145, 1, 2}};
    static const char* names[10] = {"Armour", "Helm", "Gloves", "Boots", "Amulet", "Ring", "Ring", "Weapon", "Shield", "Wand"};
    for (int s = 0; s < 10; ++s) {
        // A cell is 30 pixels plus a one-pixel line, matching the backpack's pitch of 31. The
        // final line is dropped, so two cells measure 2 * 31 - 1 = 61.
        int x = slots[s][0], y = slots[s][1], w = slots[s][2] * 31 - 1, h = slots[s][3] * 31 - 1;
        FillRect(img, x - 1, y - 1, w + 2, h + 2, Col(50, 36, 22));
        FillRect(img, x, y, w, h, Col(198, 180, 140));
        Bevel(img, x, y, w, h, Col(150, 130, 96), Col(236, 222, 190));
        (void)names;
    }
    // Backpack grid: 9 x 9 cells of 30 pixels with one-pixel lines, from (339, 107).
    FillRect(img, 337, 105, 285, 285, Col(40, 28, 16));
    for (int j = 0; j < 281; ++j)
        for (int i = 0; i < 281; ++i) {
            // Lines fall at offsets 0, 31, 62 and so on to 279, leaving 30 pixels between them;
            // the first cell therefore begins at x 340.
            bool line = (i % 31 == 0) || (j % 31 == 0);
            // The noise is sampled at screen positions rather than per cell, so the paper grain
            // runs on across the grid lines.
            Rgba c = line ? Col(120, 96, 64) : Shade(Col(226, 210, 170), 0.96 + 0.06 * Fbm((339 + i) / 30.0, (107 + j) / 30.0, 61, 3));
            img.Set(339 + i, 107 + j, c);
        }
    TitleText(img, 480, 20, "Equipment", 2, Col(255, 236, 170), Col(190, 130, 40), Col(30, 20, 10));
    return img;
}

Image DrawWorldMap() {
    Image img(640, 480);
    Image paper = ParchmentTexture(640, 480, 71);
    Blit(img, paper, 0, 0, false);
    // Height field shared by the colouring, coastline, rivers and marks; 0.5 is sea level in each
    // of them, so that threshold must change everywhere together. The squared distance term sinks
    // the borders: at the centre noise of 0.15 is enough for land, while at the middle of the left
    // side it takes about 0.67.
    auto land = [&](double x, double y) {
        double n = Fbm(x / 150.0, y / 150.0, 72, 5);
        double dx = (x - 320) / 330.0, dy = (y - 215) / 230.0;
        return n + 0.35 - (dx * dx + dy * dy) * 0.55;
    };
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < 640; ++x) {
            double v = land(x, y);
            Rgba c = img.At(x, y);
            if (v < 0.5) {
                // Sea tint deepens from 0.35 at the shore to 0.6 once v has dropped to 0.3.
                double depth = std::min(1.0, (0.5 - v) * 5);
                c = Mix(c, Col(120, 160, 170), 0.35 + depth * 0.25);
                // Hatched shoreline waves.
                if (v > 0.46 && (y % 4 == 0)) c = Shade(c, 0.85);
            } else {
                double hgt = v - 0.5;
                if (hgt > 0.17) c = Mix(c, Col(150, 130, 100), 0.35);
                else if (Fbm(x / 40.0, y / 40.0, 73, 3) > 0.58) c = Mix(c, Col(120, 160, 90), 0.35);
            }
            img.At(x, y) = c;
        }
    // Coastline.
    for (int y = 1; y < 439; ++y)
        for (int x = 1; x < 639; ++x) {
            bool a = land(x, y) >= 0.5;
            // Marks land pixels with a sea neighbour on one of four sides, giving a thin line on
            // the land side. It asks the height field again because the pixels already hold
            // blended colours.
            if (a && (land(x + 1, y) < 0.5 || land(x, y + 1) < 0.5 || land(x - 1, y) < 0.5 || land(x, y - 1) < 0.5)) img.At(x, y) = Col(70, 50, 30);
        }
    // Mountains and forests as little marks.
    // Rivers wander from the high ground to the sea.
    for (int r = 0; r < 3; ++r) {
        double x = 200 + r * 120, y = 200 + r * 15;
        // A river ends on reaching the sea, and draws nothing if its source is already there. The
        // cap of 400 steps stops a path that circles without ever finding the coast.
        for (int s = 0; s < 400 && land(x, y) >= 0.5; ++s) {
            // Noise is stretched over two full turns, so neighbouring points get similar headings
            // and the course bends smoothly.
            double a = Fbm(x / 50.0, y / 50.0, 90 + r, 2) * 6.28 * 2;
            // Each step moves two pixels, plus a steady drift that pulls the first river up,
            // leaves the second alone and pulls the third down.
            double nx = x + std::cos(a) * 2, ny = y + std::sin(a) * 2 + (r - 1) * 0.6;
            Line(img, x, y, nx, ny, 1.6, Col(90, 130, 150));
            x = nx, y = ny;
        }
    }
    for (int k = 0; k < 1400; ++k) {
        // Keeping y between 10 and 430 holds the mark centres clear of the strip that begins at
        // row 440.
        double x = Hash(k, 1, 74) * 640, y = 10 + Hash(k, 2, 74) * 420;
        double v = land(x, y);
        if (v > 0.74 && Fbm(x / 70.0, y / 70.0, 77, 3) > 0.56) {
            double t[] = {x - 6, y + 5, x, y - 6, x + 6, y + 5};
            Polygon(img, t, 3, Col(110, 90, 70));
            Line(img, x, y - 6, x + 6, y + 5, 1, Col(60, 44, 30));
            Line(img, x - 6, y + 5, x, y - 6, 1, Col(60, 44, 30));
        } else if (v > 0.52 && Fbm(x / 40.0, y / 40.0, 73, 3) > 0.56) {
            Disc(img, x, y, 3, Col(70, 110, 60));
            Line(img, x, y + 2, x, y + 5, 1, Col(70, 50, 30));
        }
    }
    // A compass rose.
    double cx = 580, cy = 380;
    double n[] = {cx, cy - 28, cx + 6, cy, cx, cy + 28, cx - 6, cy};
    double e[] = {cx - 28, cy, cx, cy - 6, cx + 28, cy, cx, cy + 6};
    Polygon(img, e, 4, Col(90, 70, 50));
    Polygon(img, n, 4, Col(140, 40, 30));
    Ring(img, cx, cy, 16, 1.2, Col(90, 70, 50));
    TextBig(img, (int)cx - 5, (int)cy - 48, "N", Col(90, 40, 30));
    // The strip for the layer words.
    FillRect(img, 0, 440, 640, 40, Col(0, 0, 0, 0));
    Image strip = StoneTexture(640, 40, 75, Col(170, 160, 140), 0.08);
    Blit(img, strip, 0, 440, false);
    // Must follow the strip's Blit, which would otherwise cover both edge lines.
    for (int x = 0; x < 640; ++x) img.At(x, 440) = Col(40, 30, 20), img.At(x, 441) = Col(230, 220, 200);
    Frame(img, 0, 0, 640, 480, Col(40, 30, 20), 2);
    Frame(img, 4, 4, 632, 434, Col(120, 90, 50));
    return img;
}

Image DrawMenu() {
    Image img(640, 480);
    Image wall = BrickTexture(640, 480, 81, Col(92, 90, 96), 64, 32);
    Blit(img, wall, 0, 0, false);
    // Darkens the wall before the torches and panel are added, so they keep their full brightness.
    Vignette(img, 0.6);
    // Torches on either side.
    for (int side = 0; side < 2; ++side) {
        int tx = side ? 540 : 100;
        FillRect(img, tx - 3, 230, 6, 30, Col(70, 44, 20));
        for (int y = 150; y < 300; ++y)
            for (int x = tx - 80; x < tx + 80; ++x) {
                // Stretching y by 1.2 flattens the glow to 80 pixels sideways and about 67 up and
                // down, which fits inside the rows scanned.
                double d = std::hypot(x - tx, (y - 222) * 1.2);
                if (d < 80) Blend(img, x, y, Col(255, 170, 60, (int)(70 * (1 - d / 80))));
            }
        Image fire = DrawFire(side);
        Blit(img, fire, tx - 16, 200);
    }
    ParchmentPanel(img, 200, 148, 240, 192, 82);
    TitleText(img, 320, 40, "Morvaine", 4, Col(255, 236, 150), Col(170, 96, 20), Col(40, 20, 6));
    return img;
}

Image DrawBook() {
    Image img(640, 480);
    // Leather cover.
    Image leather = StoneTexture(640, 480, 91, Col(110, 50, 30), 0.12);
    RoundRect(img, 36, 42, 568, 376, 10, Col(30, 14, 8));
    for (int y = 44; y < 416; ++y)
        for (int x = 38; x < 602; ++x) {
            Rgba c = img.At(x, y);
            // Leather replaces only pixels the rounded rectangle has painted, so the corners stay
            // clear. The loop starts two pixels in, leaving the dark colour as a border.
            if (c.a) img.At(x, y) = leather.At(x, y);
        }
    // Pages: left 52..318, right 322..588, y 52..404, curling towards the gutter.
    Image paper = ParchmentTexture(640, 480, 92);
    for (int y = 52; y < 406; ++y)
        for (int x = 50; x < 590; ++x) {
            double g = std::fabs(x - 320.0);
            // The page curl is 4 at the gutter and about 1.5 forty pixels away. The top edge drops
            // by the full amount and the bottom rises by half; skipped pixels keep the leather.
            double sag = 4 * std::exp(-g / 40.0);
            if (y < 52 + sag || y > 404 - sag * 0.5) continue;
            Rgba c = paper.At(x, y);
            // Shadow towards the gutter: 0.78 at the fold, rising to full brightness 60 pixels
            // out.
            c = Shade(c, 0.78 + 0.22 * std::min(1.0, g / 60.0));
            if (x < 56 || x > 584) c = Shade(c, 0.85);
            img.At(x, y) = c;
        }
    for (int y = 56; y < 404; ++y) img.At(320, y) = Col(90, 60, 40);
    // Page edges.
    for (int k = 1; k <= 3; ++k)
        for (int x = 52; x < 588; ++x)
            if (std::fabs(x - 320.0) > 10) img.Set(x, 405 + k, Col(200, 186, 150)), img.Set(x, 405 + k + 1, Col(130, 110, 80));
    for (auto& p : img.px)
        if (!p.a) p = Rgba{};
    return img;
}

Image DrawCredit() {
    Image img(437, 299);
    // A framed painting of the valley at dusk.
    Image canvas(405, 267);
    SkyGradient(canvas, Col(40, 50, 110), Col(240, 150, 90), 0, 180);
    Stars(canvas, 7, 60, 90);
    Disc(canvas, 300, 150, 26, Col(255, 220, 140));
    Ridge(canvas, 41, 170, 90, 90, Col(70, 60, 90), Col(110, 100, 130));
    Castle(canvas, 90, 176, 0.9, Col(40, 30, 50), Col(255, 220, 120));
    Ridge(canvas, 42, 215, 40, 60, Col(50, 70, 50), Col(80, 110, 70));
    for (int y = 230; y < 267; ++y)
        for (int x = 0; x < 405; ++x) canvas.At(x, y) = Mix(Col(40, 60, 40), Col(20, 30, 20), (y - 230) / 37.0);
    // The canvas is 32 pixels smaller each way than the picture, leaving a 16-pixel margin that
    // the gilt frame fills exactly.
    Blit(img, canvas, 16, 16, false);
    Image gilt = StoneTexture(437, 299, 43, Col(190, 150, 60), 0.2);
    for (int y = 0; y < 299; ++y)
        for (int x = 0; x < 437; ++x) {
            int d = std::min(std::min(x, y), std::min(436 - x, 298 - y));
            if (d >= 16) continue;
            Rgba c = gilt.At(x, y);
            // The order of tests matters, since 15 would also match the last case. From the
            // outside in: a dark line, three bright pixels, eight plain, three dark and another
            // dark line, which reads as a raised moulding.
            if (d == 0 || d == 15) c = Col(60, 40, 10);
            else if (d < 4) c = Shade(c, 1.25);
            else if (d > 11) c = Shade(c, 0.7);
            img.At(x, y) = c;
        }
    return img;
}

// Items painted here: gems, potions, rings and keys.
Image DrawGem(int k, int w, int h) {
    Image img(w, h);
    static const Rgba c[9] = {Col(220, 30, 40), Col(30, 160, 60), Col(40, 90, 230), Col(240, 220, 60), Col(160, 60, 220), Col(240, 240, 250), Col(250, 140, 30), Col(40, 200, 200), Col(30, 30, 40)};
    // The remainder makes variants repeat after nine; k must not be negative, because the
    // remainder would be too and would index before the table.
    Rgba g = c[k % 9];
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.36;
    double outer[] = {cx - r, cy - r * 0.3, cx - r * 0.5, cy - r * 0.8, cx + r * 0.5, cy - r * 0.8, cx + r, cy - r * 0.3, cx, cy + r};
    Polygon(img, outer, 5, Shade(g, 0.45));
    // The same five corners pulled in by one to two pixels, so the darker outline remains as a
    // rim.
    double inner[] = {cx - r + 1.5, cy - r * 0.3, cx - r * 0.5 + 1, cy - r * 0.8 + 1.2, cx + r * 0.5 - 1, cy - r * 0.8 + 1.2, cx + r - 1.5, cy - r * 0.3, cx, cy + r - 2};
    Polygon(img, inner, 5, g);
    double table[] = {cx - r * 0.45, cy - r * 0.3, cx, cy - r * 0.7, cx + r * 0.45, cy - r * 0.3, cx, cy + r * 0.5};
    Polygon(img, table, 4, Shade(g, 1.3));
    Disc(img, cx - r * 0.3, cy - r * 0.45, 1.2, Col(255, 255, 255));
    return img;
}

Image DrawPotion(int k, int w, int h) {
    Image img(w, h);
    static const Rgba c[9] = {Col(220, 30, 40), Col(40, 90, 230), Col(40, 180, 60), Col(240, 200, 40), Col(170, 60, 220), Col(240, 130, 30), Col(230, 230, 240), Col(40, 200, 200), Col(110, 60, 30)};
    Rgba liquid = c[k % 9];
    double cx = w / 2.0, cy = h * 0.62, r = std::min(w, h) * 0.3;
    Disc(img, cx, cy, r + 1, Col(30, 30, 40));
    FillRect(img, (int)cx - 3, (int)(cy - r - 7), 6, 8, Col(30, 30, 40));
    Disc(img, cx, cy, r, Col(200, 220, 230, 200));
    // Liquid fills from a fifth of the radius above the centre downwards. Testing pixel centres
    // against r - 0.8 leaves a thin wall of glass around it.
    for (int y = (int)(cy - r * 0.2); y < (int)(cy + r); ++y)
        for (int x = (int)(cx - r); x < (int)(cx + r); ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < r - 0.8) img.Set(x, y, liquid);
    FillRect(img, (int)cx - 2, (int)(cy - r - 6), 4, 6, Col(200, 220, 230));
    FillRect(img, (int)cx - 3, (int)(cy - r - 9), 6, 3, Col(140, 90, 40));
    Disc(img, cx - r * 0.4, cy - r * 0.3, 1.5, Col(255, 255, 255));
    return img;
}

Image DrawRing(int k, int w, int h) {
    Image img(w, h);
    static const Rgba metal[2] = {Col(230, 190, 60), Col(200, 204, 214)};
    static const Rgba stone[7] = {Col(220, 30, 40), Col(40, 90, 230), Col(40, 180, 60), Col(170, 60, 220), Col(240, 240, 250), Col(30, 30, 30), Col(240, 130, 30)};
    Rgba m = metal[k % 2];
    double cx = w / 2.0, cy = h * 0.58, r = std::min(w, h) * 0.26;
    Ring(img, cx, cy, r, 3.5, Shade(m, 0.5));
    Ring(img, cx, cy, r, 2.2, m);
    Disc(img, cx, cy - r - 1, 4, Shade(m, 0.5));
    // Metal repeats every 2 variants and stone every 7, so the pairs run through 14 combinations
    // before repeating: 0 and 7 share a stone but differ in metal.
    Disc(img, cx, cy - r - 1, 3, stone[k % 7]);
    Disc(img, cx - 1, cy - r - 2, 1, Col(255, 255, 255));
    return img;
}

Image DrawKey(int k, int w, int h) {
    Image img(w, h);
    static const Rgba metal[4] = {Col(230, 190, 60), Col(200, 204, 214), Col(170, 110, 60), Col(120, 124, 140)};
    Rgba m = metal[k % 4];
    double cy = h / 2.0;
    Ring(img, w * 0.28, cy, 4.5, 3, Shade(m, 0.5));
    // The thinner bright stroke over a wider dark one leaves an outline, as on the shaft below.
    Ring(img, w * 0.28, cy, 4.5, 1.8, m);
    Line(img, w * 0.28 + 4, cy, w * 0.85, cy, 3, Shade(m, 0.5));
    Line(img, w * 0.28 + 4, cy, w * 0.85, cy, 1.6, m);
    Line(img, w * 0.75, cy, w * 0.75, cy + 5, 2.4, m);
    Line(img, w * 0.85 - 1, cy, w * 0.85 - 1, cy + 4, 2.4, m);
    return img;
}

}  // namespace art

// Terrain painted by our own code where the tile sheets have none: wooden floors and docks,
// town walls of timber and plaster, roofs, fences and a well. Every ground tile repeats
// seamlessly: its noise is periodic over the 32-pixel cell.
#include <algorithm>
#include <cmath>

#include "drawn.h"
#include "paint.h"

namespace art {

namespace {

const int kCell = 32;
const double kPi = 3.14159265358979323846;

// Value noise that repeats every kCell pixels; lattice of `period` points across the cell.
double TileNoise(double x, double y, int period, int seed) {
    double fx = x * period / kCell, fy = y * period / kCell;
    int x0 = (int)std::floor(fx), y0 = (int)std::floor(fy);
    double tx = fx - x0, ty = fy - y0;
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * s(tx)) * (1 - s(ty)) + (c + (d - c) * s(tx)) * s(ty);
}

double TileFbm(double x, double y, int seed) {
    return TileNoise(x, y, 4, seed) * 0.55 + TileNoise(x, y, 8, seed + 1) * 0.3 + TileNoise(x, y, 16, seed + 2) * 0.15;
}

struct Wood {
    Rgba base;
    Rgba gap;
};

const Wood kWoods[] = {
    {Col(150, 104, 62), Col(62, 40, 22)},    // oak
    {Col(112, 74, 44), Col(44, 28, 16)},     // dark oak
    {Col(184, 150, 104), Col(92, 70, 44)},   // pine
    {Col(132, 120, 100), Col(30, 34, 40)},   // weathered grey (docks, over dark water)
};

// Boards across (or down) the cell, four to a cell, with staggered butt joints and nails.
Image Planks(const Wood& w, bool vertical, int seed, bool gaps) {
    Image img(kCell, kCell);
    const int bw = 8;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            int u = vertical ? x : y, v = vertical ? y : x;  // u across the boards, v along them
            int board = u / bw, lu = u % bw;
            int joint = (board * 11 + 5) % kCell;  // one joint per board a cell, staggered
            double tone = 0.86 + Hash(board, 0, seed) * 0.22;
            double grain = std::sin((lu + TileNoise(v, u, 4, seed + board) * 3.0) * 1.7) * 0.05 +
                           (TileNoise(v * 0.25, u, 8, seed + 3) - 0.5) * 0.14;
            Rgba c = Shade(w.base, tone + grain);
            if (lu == 0) c = Shade(c, 1.12);
            if (lu == bw - 1) c = gaps ? w.gap : Shade(w.base, 0.55);
            if (v == joint) c = Shade(w.base, 0.5);
            if ((v == (joint + 3) % kCell || v == (joint + kCell - 3) % kCell) && (lu == 2 || lu == 5) &&
                ((lu == 2) == (v == (joint + 3) % kCell)))
                c = Col(60, 56, 52);  // nail heads beside the joint
            img.At(x, y) = c;
        }
    return img;
}

// A wall of horizontal logs, the ends of the logs shaded round.
Image LogWall(int seed) {
    Image img(kCell, kCell);
    const int lh = 8;
    Rgba base = Col(128, 86, 50);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            int log = y / lh, ly = y % lh;
            double round = std::sin((ly + 0.5) / lh * kPi);
            double grain = (TileNoise(x * 0.5, y * 2.0, 8, seed + log) - 0.5) * 0.18;
            Rgba c = Shade(base, 0.55 + round * 0.55 + grain);
            if (ly == lh - 1) c = Col(40, 26, 14);
            img.At(x, y) = c;
        }
    return img;
}

// White plaster between dark timbers; kind 0 a post and rail, 1 a cross brace.
Image TimberWall(int kind, int seed) {
    Image img(kCell, kCell);
    Rgba plaster = Col(222, 212, 188), beam = Col(84, 54, 32);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            double n = TileFbm(x, y, seed) - 0.5;
            img.At(x, y) = Shade(plaster, 1 + n * 0.12 + (Hash(x, y, seed + 5) - 0.5) * 0.04);
        }
    Image wood = WoodTexture(kCell, kCell, seed + 9, beam, true);
    auto beamAt = [&](int x, int y) { img.At(x, y) = wood.At(x, y); };
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            bool post = x < 4 || x >= kCell - 2;                 // posts at the cell edges meet their neighbours'
            bool rail = (y >= 14 && y < 18) || y < 2 || y >= kCell - 2;
            bool brace = kind == 1 && y >= 18 && std::abs((x - 4) * 12.0 / 26.0 - (y - 18)) < 1.6;  // diagonal below the rail
            if (post || rail || brace) beamAt(x, y);
        }
    Bevel(img, 0, 0, kCell, kCell, Col(255, 255, 255, 40), Col(0, 0, 0, 60));
    return img;
}

// Wall of dressed stone blocks, lighter than the dungeon's, for town houses and the town wall.
Image TownStone(int kind, int seed) {
    static const Rgba bases[] = {Col(168, 160, 146), Col(176, 108, 78), Col(150, 150, 158)};
    static const int bws[] = {16, 11, 16}, bhs[] = {8, 6, 10};
    Image img(kCell, kCell);
    Rgba base = bases[kind % 3];
    int bw = bws[kind % 3], bh = bhs[kind % 3];
    for (int y = 0; y < kCell; ++y) {
        int row = y / bh;
        int off = (row % 2) * (bw / 2);
        for (int x = 0; x < kCell; ++x) {
            int bx = ((x + off) % kCell) / bw;
            double tone = 0.88 + Hash(bx, row, seed + 1) * 0.2;
            double n = (TileFbm(x, y, seed) - 0.5) * 0.16 + (Hash(x, y, seed + 2) - 0.5) * 0.05;
            Rgba c = Shade(base, tone + n);
            int lx = (x + off) % bw, ly = y % bh;
            if (ly == bh - 1 || lx == bw - 1) c = Shade(Col(200, 192, 176), 0.62);
            else if (ly == 0 || lx == 0) c = Shade(c, 1.1);
            img.At(x, y) = c;
        }
    }
    return img;
}

// Roofs seen from above: 0 red clay tiles, 1 thatch, 2 slate, 3 wooden shingles;
// part 0 the plain slope, 1 the ridge across the middle, 2 the lower edge (eave).
Image Roof(int material, int part, int seed) {
    static const Rgba bases[] = {Col(168, 72, 48), Col(190, 160, 88), Col(92, 100, 116), Col(128, 92, 60)};
    Rgba base = bases[material % 4];
    Image img(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            double n = (TileFbm(x, y, seed) - 0.5) * 0.14;
            Rgba c;
            if (material % 4 == 1) {
                // Thatch: bundles of straw running down the slope in rows.
                double straw = std::sin(x * 2.3 + TileNoise(x, y, 8, seed) * 6) * 0.08;
                int row = y / 8, ly = y % 8;
                c = Shade(base, 0.82 + ly * 0.035 + straw + n + Hash(x, row, seed) * 0.06);
            } else {
                int th = material % 4 == 0 ? 6 : 8, tw = material % 4 == 0 ? 8 : 10;
                int row = y / th, ly = y % th;
                int off = (row % 2) * (tw / 2);
                int lx = (x + off) % tw, tile = ((x + off) % kCell) / tw;
                double tone = 0.86 + Hash(tile, row, seed + 4) * 0.18;
                double curve = material % 4 == 0 ? std::sin((lx + 0.5) / tw * kPi) * 0.18 : 0;
                c = Shade(base, tone + curve + ly * 0.025 + n);
                if (ly == th - 1) c = Shade(base, 0.5);
                else if (lx == 0 && material % 4 != 0) c = Shade(base, 0.62);
            }
            img.At(x, y) = c;
        }
    if (part == 1) {
        for (int x = 0; x < kCell; ++x) {
            for (int y = 13; y < 19; ++y) img.At(x, y) = Shade(base, y == 13 ? 1.25 : y == 18 ? 0.45 : 0.95 + 0.04 * (y - 14));
        }
    } else if (part == 2) {
        for (int x = 0; x < kCell; ++x) {
            for (int y = kCell - 5; y < kCell; ++y) img.At(x, y) = Shade(img.At(x, y), 0.55 - (y - (kCell - 5)) * 0.07);
            img.At(x, kCell - 6) = Shade(base, 1.2);
        }
    }
    return img;
}

// A wooden fence on the top layer: 0 across, 1 down, 2 a post, 3 a gate across (open gap).
Image Fence(int kind, int seed) {
    Image img(kCell, kCell);
    Image wood = WoodTexture(kCell, kCell, seed, Col(140, 98, 58), kind == 1);
    Rgba dark = Col(50, 32, 18);
    auto rect = [&](int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) img.Set(x, y, (x == x0 || y == y0 + h - 1 || x == x0 + w - 1) ? dark : wood.Get(x, y));
    };
    if (kind == 0 || kind == 3) {
        if (kind == 0) rect(0, 12, kCell, 4), rect(0, 20, kCell, 4);
        else rect(0, 12, 6, 4), rect(0, 20, 6, 4), rect(26, 12, 6, 4), rect(26, 20, 6, 4);
        rect(2, 8, 5, 20), rect(25, 8, 5, 20);
        if (kind == 0) rect(13, 8, 5, 20);
    } else if (kind == 1) {
        rect(12, 0, 4, kCell), rect(18, 0, 4, kCell);
        rect(11, 2, 12, 5), rect(11, 24, 12, 5);
    } else {
        rect(12, 8, 8, 20);
        Disc(img, 16, 9, 3.5, Shade(Col(140, 98, 58), 1.15));
    }
    return img;
}

// The town well seen from above: a ring of mossy stones round dark water, a winch beam across it
// on two posts, the rope and the bucket.
Image Well(int seed) {
    Image img(kCell, kCell);
    const double cx = 16, cy = 16.5, outer = 15.2, inner = 9.5;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            double a = std::atan2(y + 0.5 - cy, x + 0.5 - cx);
            if (d < outer && d >= inner) {
                double course = d < (inner + outer) / 2 ? 0 : 1;
                double pos = (a + kPi) / (2 * kPi) * (course ? 16 : 11) + course * 0.5;
                int stone = (int)std::floor(pos);
                double tone = 0.82 + Hash(stone, (int)course, seed) * 0.3 + (y > cy ? 0.08 : -0.04);
                Rgba c = Shade(Col(156, 150, 138), tone);
                if (Hash(x, y, seed + 3) < 0.16 + (y < cy ? 0.16 : 0)) c = Mix(c, Col(78, 126, 52), 0.65);  // moss
                if (pos - stone < 0.12 || std::fabs(d - (inner + outer) / 2) < 0.55) c = Shade(c, 0.55);
                if (d > outer - 0.9) c = Shade(c, 0.6);
                if (d < inner + 0.9) c = Shade(c, 0.7);
                img.At(x, y) = c;
            } else if (d < inner) {
                double t = d / inner;
                img.At(x, y) = Col((int)(14 + 26 * t), (int)(28 + 36 * t), (int)(48 + 44 * t));
            }
        }
    Disc(img, 12.5, 13, 1.6, Col(150, 190, 230, 150));  // glint on the water
    // The winch: a beam across on two posts, rope down to a bucket.
    Image wood = WoodTexture(kCell, 4, seed + 1, Col(124, 84, 48), false);
    for (int x = 1; x < 31; ++x)
        for (int y = 0; y < 4; ++y) img.Set(x, 9 + y, (y == 3 || y == 0) ? Col(52, 34, 18) : wood.At(x, y));
    for (int px : {1, 27})
        for (int y = 7; y < 15; ++y)
            for (int x = px; x < px + 4; ++x) img.Set(x, y, (x == px || x == px + 3 || y == 7 || y == 14) ? Col(44, 28, 14) : Col(140, 98, 58));
    for (int y = 13; y < 18; ++y) img.Set(17, y, Col(200, 182, 130));
    RoundRect(img, 14, 17, 7, 6, 1, Col(112, 78, 44));
    Frame(img, 14, 17, 7, 6, Col(40, 28, 16));
    for (int x = 15; x < 20; ++x) img.Set(x, 19, Col(70, 70, 76));  // iron band
    return img;
}

// Wet cave rock that joins its neighbours without a seam: dark blue-grey stone, mottled,
// cracked and with a sheen of water; kind 4 holds a shallow puddle.
Image WetRock(int kind, int seed) {
    Image img(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Each variant's own stone in the middle, one shared stone at the edges, so any
            // two variants side by side meet without a seam.
            double edge = std::min(std::min(x + 0.5, kCell - x - 0.5), std::min(y + 0.5, kCell - y - 0.5));
            double own = std::clamp((edge - 1.0) / 7.0, 0.0, 1.0);
            double n = TileFbm(x, y, 140) * (1 - own) + TileFbm(x, y, seed) * own;
            double fine = TileNoise(x, y, 16, 147);
            Rgba c = Mix(Col(34, 40, 50), Col(84, 96, 110), n);
            c = Shade(c, 0.9 + 0.2 * fine);
            // Cracks where the broad noise crosses a level.
            double crack = std::fabs(TileNoise(x, y, 4, seed + 11) - 0.5);
            if (crack < 0.025 && own > 0.5) c = Shade(c, 0.6);
            // Water sheen on the high parts.
            if (n > 0.66 && Hash(x, y, 153) < 0.35) c = Mix(c, Col(150, 176, 196), 0.35);
            img.At(x, y) = c;
        }
    if (kind == 4) {
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                double dx = (x + 0.5 - 15) / 8.0, dy = (y + 0.5 - 17) / 5.5;
                double r = dx * dx + dy * dy + 0.25 * (TileNoise(x, y, 8, seed + 17) - 0.5);
                if (r < 1) img.At(x, y) = Mix(Col(24, 40, 58), Col(60, 92, 120), 0.3 + 0.4 * (1 - r));
                else if (r < 1.15) img.At(x, y) = Shade(img.At(x, y), 0.7);
            }
        Line(img, 11, 14, 15, 13, 1.0, Col(170, 200, 220, 160));
    }
    // A few pebbles, kept off the edges so the tile still repeats cleanly.
    for (int k = 0; k < 3 + kind % 3; ++k) {
        double px = 4 + Hash(k, 1, seed) * 24, py = 4 + Hash(k, 2, seed) * 24, pr = 0.9 + Hash(k, 3, seed) * 0.9;
        if (kind == 4 && std::hypot(px - 16, (py - 17) * 1.5) < 13) continue;
        Disc(img, px + 0.5, py + 0.6, pr, Col(28, 32, 38));
        Disc(img, px, py, pr, Col(118, 126, 134));
    }
    return img;
}

}  // namespace

Image DrawWetRock(int arg) { return WetRock(arg, 140 + arg); }

// arg: 0..3 boards across (oak, dark oak, pine, weathered), 4..7 the same down, 8/9 docks across/down with gaps.
Image DrawPlanks(int arg) {
    if (arg >= 8) return Planks(kWoods[3], arg % 2 == 1, 40 + arg, true);
    return Planks(kWoods[arg % 4], arg >= 4, 20 + arg, false);
}

// arg: 0 log wall, 1/2 timber and plaster (post and rail, braced), 3..5 dressed stone (grey, brick red, blue-grey).
Image DrawTownWall(int arg) {
    if (arg == 0) return LogWall(60);
    if (arg <= 2) return TimberWall(arg - 1, 61 + arg);
    return TownStone(arg - 3, 64 + arg);
}

Image DrawRoof(int arg) { return Roof(arg / 3, arg % 3, 80 + arg / 3); }
Image DrawFence(int arg) { return Fence(arg % 4, 90 + arg); }
Image DrawWell() { return Well(95); }

}  // namespace art

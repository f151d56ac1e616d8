// Set pieces of the starter world that the tile sheets have no picture for: a notice
// board, a signpost, a shovel in a heap of spoil, the drowned miners and a shut gate.
// Each is a keyed feature for the top layer, painted pixel by pixel.
#include <cmath>

#include "drawn.h"
#include "paint.h"

namespace art {

namespace {

const int kCell = 32;
const Rgba kInk = Col(34, 24, 14);

// A plank of wood with its grain, dark edged.
void Board(Image& img, int x, int y, int w, int h, Rgba base, int seed) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            double grain = 0.86 + 0.22 * Hash(i / 3, j, seed) + (j == 0 ? 0.12 : 0);
            Rgba c = Shade(base, grain);
            if (i == 0 || j == 0 || i == w - 1 || j == h - 1) c = kInk;
            img.Set(x + i, y + j, c);
        }
}

void Post(Image& img, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int i = 0; i < 3; ++i) img.Set(x + i, y, i == 0 ? Col(150, 106, 64) : i == 1 ? Col(116, 78, 44) : kInk);
}

// A soft shadow on the ground under a feature.
void GroundShadow(Image& img, double cx, double cy, double rx, double ry) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy < 1 && img.At(x, y).a == 0 && (x + y) % 2 == 0) img.At(x, y) = Col(20, 20, 16);
        }
}

Image NoticeBoard() {
    Image img(kCell, kCell);
    GroundShadow(img, 10, 29, 8, 2.5);
    Post(img, 4, 12, 30);
    Post(img, 15, 12, 30);
    Board(img, 1, 4, 20, 15, Col(132, 92, 54), 7);
    // A pinned sheet with lines of writing and a red seal.
    FillRect(img, 4, 6, 14, 11, Col(226, 214, 178));
    Frame(img, 4, 6, 14, 11, Col(150, 132, 96));
    for (int row = 0; row < 3; ++row)
        for (int x = 6; x < 16 - (row == 2 ? 4 : 0); ++x)
            if (Hash(x, row, 11) < 0.8) img.Set(x, 8 + 2 * row, Col(70, 60, 50));
    Disc(img, 14.5, 14.5, 1.6, Col(170, 30, 26));
    img.Set(5, 7, Col(90, 90, 96));
    img.Set(16, 7, Col(90, 90, 96));
    // A little roof over the board keeps the rain off.
    for (int x = 0; x < 22; ++x) img.Set(x, 3, Col(70, 46, 26));
    for (int x = 1; x < 21; ++x) img.Set(x, 2, Col(112, 74, 40));
    return img;
}

Image Signpost() {
    Image img(kCell, kCell);
    GroundShadow(img, 10, 29, 6, 2.5);
    Post(img, 8, 3, 30);
    // Two boards with arrow ends: one to the north road, one back to the town.
    auto arrow = [&](int y, bool right, int seed) {
        const int x0 = right ? 4 : 2, w = 18;
        Board(img, x0, y, w, 6, Col(168, 128, 80), seed);
        const int tip = right ? x0 + w : x0 - 1;
        for (int k = 0; k < 3; ++k) {
            const int x = right ? tip + k : tip - k;
            for (int j = k; j < 6 - k; ++j) img.Set(x, y + j, j == k || j == 5 - k ? kInk : Col(168, 128, 80));
        }
        for (int x = x0 + 3; x < x0 + w - 3; x += 2) img.Set(x, y + 3, Col(60, 40, 22));
    };
    arrow(6, true, 3);
    arrow(14, false, 5);
    Disc(img, 9.5, 3.5, 1.7, Col(116, 78, 44));
    return img;
}

Image SpoilHeap(bool shovel) {
    Image img(kCell, kCell);
    // A heap of broken rock and earth against the wall, lumpy and dark at its foot.
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            double dx = (x + 0.5 - 16) / 15.5, dy = (y + 0.5 - 30) / 20;
            double r = dx * dx + dy * dy;
            double bump = 0.12 * (Fbm(x * 0.25, y * 0.25, 31) - 0.5);
            if (r + bump > 1 || y > 30) continue;
            double lit = 1.1 - 0.5 * (y - 10) / 20.0 - 0.25 * dx;
            Rgba c = Mix(Col(110, 92, 70), Col(92, 90, 88), Hash(x / 2, y / 2, 33));
            c = Shade(c, lit * (0.82 + 0.3 * Hash(x, y, 35)));
            if (r + bump > 0.9) c = Shade(c, 0.55);
            img.At(x, y) = c;
        }
    // Stones lying on it.
    const double stones[][3] = {{8, 22, 2.4}, {21, 19, 2.0}, {25, 26, 2.6}, {13, 27, 1.8}, {17, 14, 1.6}};
    for (auto& s : stones) {
        Disc(img, s[0], s[1], s[2], Col(60, 58, 56));
        Disc(img, s[0] - 0.5, s[1] - 0.6, s[2] - 0.7, Col(138, 134, 126));
    }
    if (!shovel) return img;
    // The shovel stuck in the top of the heap: a long ash handle with a grip, the blade buried.
    Line(img, 14, 15, 24, 1.5, 2.2, kInk);
    Line(img, 14, 15, 24, 1.5, 1.2, Col(186, 148, 96));
    Line(img, 22.5, 2.5, 26.5, 3.5, 2.0, Col(140, 100, 60));
    const double blade[] = {10.5, 14, 17.5, 16.5, 15.5, 19.5, 11.5, 18.5};
    Polygon(img, blade, 4, Col(120, 124, 132));
    Line(img, 10.5, 14, 17.5, 16.5, 1.0, Col(190, 194, 200));
    return img;
}

Image DrownedMiners() {
    Image img(kCell, kCell);
    // Three pale figures shoulder to shoulder, helmets on, water running off them.
    // Dithered, so the rock behind shows through.
    const double xs[3] = {6.5, 16, 25.5};
    for (int k = 0; k < 3; ++k) {
        const double cx = xs[k], top = k == 1 ? 4 : 7;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const bool head = std::hypot(px - cx, py - (top + 5)) < 3.6;
                const bool helmet = py < top + 4 && py > top && std::fabs(px - cx) < 4.6 && py > top + 1.5;
                const double body = std::fabs(px - cx) - (py - top - 8) * 0.28 - 4.2;
                const bool torso = py > top + 8 && py < 31 && body < 0;
                if (!(head || helmet || torso)) continue;
                if (torso && body > -0.8) {
                    img.At(x, y) = Col(70, 96, 116);
                    continue;
                }
                if ((x + y + k) % 2 == 1 && !helmet && !head) continue;
                Rgba c = helmet ? Col(150, 160, 166) : head ? Col(206, 222, 230) : Col(170, 196, 214);
                c = Shade(c, 1.05 - 0.25 * (py - top) / 24);
                img.At(x, y) = c;
            }
        // Hollow eyes and the dead lamp on the helmet.
        img.Set((int)cx - 2, (int)top + 5, Col(30, 44, 60));
        img.Set((int)cx + 1, (int)top + 5, Col(30, 44, 60));
        Disc(img, cx, top + 2, 1.1, Col(96, 110, 70));
        // Drips.
        for (int d = 0; d < 3; ++d) img.Set((int)cx - 3 + 3 * d, 31, Col(120, 170, 210));
    }
    return img;
}

// One leaf of a shut double gate across a road, seen from inside the town; side 0 the
// left leaf (its post on the left), 1 the right.
Image GateLeaf(int side) {
    Image img(kCell, kCell);
    const int postX = side == 0 ? 0 : kCell - 5;
    for (int y = 0; y < kCell; ++y)
        for (int x = postX; x < postX + 5; ++x) img.Set(x, y, x == postX || x == postX + 4 ? kInk : Shade(Col(104, 104, 108), 0.9 + 0.2 * Hash(x, y / 3, 61)));
    const int x0 = side == 0 ? 5 : 0, w = kCell - 5;
    for (int i = 0; i < w; i += 6) Board(img, x0 + i, 4, std::min(6, w - i), 26, Col(128, 88, 50), 50 + i + side);
    for (int band : {8, 24})
        for (int x = x0; x < x0 + w; ++x) img.Set(x, band, x % 5 == 0 ? Col(170, 170, 176) : Col(60, 60, 66));
    // The bar across both leaves and a ring to pull.
    for (int x = (side == 0 ? 18 : 0); x < (side == 0 ? kCell : 14); ++x)
        for (int j = 0; j < 3; ++j) img.Set(x, 15 + j, j == 1 ? Col(96, 64, 36) : kInk);
    Ring(img, side == 0 ? 24 : 8, 21, 2.2, 1.0, Col(150, 150, 156));
    return img;
}

}  // namespace

// arg: 0 notice board, 1 signpost, 2 heap of spoil with a shovel, 3 drowned miners,
// 4/5 the left and right leaves of a shut gate, 6 the heap once its shovel is taken.
Image DrawProp(int arg) {
    Image img;
    switch (arg) {
        case 0: img = NoticeBoard(); break;
        case 1: img = Signpost(); break;
        case 2: img = SpoilHeap(true); break;
        case 6: img = SpoilHeap(false); break;
        case 3: img = DrownedMiners(); break;
        case 4: img = GateLeaf(0); break;
        default: img = GateLeaf(1); break;
    }
    HardenAlpha(img, 96);
    return img;
}

}  // namespace art

// The portrait of the creation pages: two cameos one above the other, a man in the top
// half and a woman in the bottom half, painted pixel by pixel. The pages show both until
// a sex is chosen, then the chosen one.
#include <algorithm>
#include <cmath>

#include "drawn.h"
#include "paint.h"

namespace art {

namespace {

const int kW = 217, kHalf = 115;

struct Look {
    bool female;
    Rgba skin, hair, coat, trim, backdrop;
};

double Ellipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy;
}

// Light from the upper left: k above 1 towards it, below 1 away.
double Lit(double x, double y, double cx, double cy, double r) {
    return 1.0 + 0.28 * (-(x - cx) - 0.6 * (y - cy)) / r;
}

void PaintCameo(Image& img, int top, const Look& l) {
    const double cx = 108, cy = top + 57, rx = 66, ry = 53;
    for (int y = top; y < top + kHalf; ++y)
        for (int x = 0; x < kW; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double e = Ellipse(px, py, cx, cy, rx, ry);
            if (e > 1.0) continue;
            // The backdrop: a dark, softly lit wall.
            double glow = 1.0 - 0.55 * Ellipse(px, py, cx - 18, cy - 20, rx, ry);
            Rgba c = Shade(l.backdrop, 0.55 + 0.5 * std::max(0.0, glow) + 0.06 * (Hash(x / 2, y / 2, 5) - 0.5));

            // Shoulders and coat.
            const double sy = cy + 22;
            const double shoulder = Ellipse(px, py, cx, sy + 36, 60, 40);
            if (shoulder < 1.0) {
                c = Shade(l.coat, Lit(px, py, cx, sy + 20, 60) * (0.85 + 0.12 * Fbm(px * 0.15, py * 0.15, 9)));
                // Collar or neckline, and the trim along the edge of the coat.
                const double v = std::fabs(px - cx) - (py - sy) * (l.female ? 0.42 : 0.35);
                if (v < 4 && py > sy - 2) c = Shade(l.trim, Lit(px, py, cx, sy, 40));
                if (v < 0 && py > sy) c = l.female ? Shade(l.skin, 0.92 * Lit(px, py, cx, sy, 40)) : Shade(Col(200, 196, 184), 0.9);
                if (!l.female && std::fabs(px - (cx + 26)) < 2 && py > sy + 6) c = Shade(Col(90, 58, 30), 0.9);  // a strap
                if (shoulder > 0.93) c = Shade(c, 0.6);
            }
            // The neck.
            if (std::fabs(px - cx) < 9.5 && py > cy + 4 && py < sy + 4 && shoulder >= 0.9) {
                c = Shade(l.skin, 0.78 + 0.1 * (cx - px) / 10);
                if (py > sy - 4 && l.female) c = Shade(l.skin, 0.86);
            }
            // Long hair falls behind the shoulders.
            if (l.female) {
                const double fall = Ellipse(px, py, cx, cy + 2, 27, 40);
                if (fall < 1.0 && !(std::fabs(px - cx) < 9.5 && py > cy + 4) && py < sy + 12)
                    c = Shade(l.hair, 0.72 + 0.3 * std::sin(px * 0.9 + Fbm(px * 0.1, py * 0.05, 3) * 6) * 0.5);
            }
            // The head.
            const double hy = cy - 8;
            const double head = Ellipse(px, py, cx, hy, l.female ? 17 : 18.5, l.female ? 22 : 23);
            if (head < 1.0) {
                c = Shade(l.skin, Lit(px, py, cx, hy, 22) * (0.97 + 0.04 * Hash(x, y, 7)));
                // Cheeks a little warm, the jaw a little shadowed.
                if (Ellipse(px, py, cx - 9, hy + 7, 5, 4) < 1 || Ellipse(px, py, cx + 9, hy + 7, 5, 4) < 1)
                    c = Mix(c, Col(214, 120, 100), 0.18);
                if (py > hy + 15) c = Shade(c, 0.9);
                if (head > 0.9) c = Shade(c, 0.72);
                if (!l.female && py > hy + 8 && head > 0.35) c = Mix(c, Shade(l.hair, 0.8), 0.55);  // beard
            }
            // Ears.
            if ((Ellipse(px, py, cx - 18, hy + 1, 3, 5) < 1 || Ellipse(px, py, cx + 18, hy + 1, 3, 5) < 1) && head >= 1.0)
                c = Shade(l.skin, 0.8);
            // Hair on top: short and swept for him, parted and full for her.
            const double crown = Ellipse(px, py, cx, hy - 6, l.female ? 21 : 20, l.female ? 19 : 17);
            const bool fringe = l.female ? py < hy - 8 + 3 * std::fabs(std::sin((px - cx) * 0.12)) : py < hy - 9 + 0.08 * (px - cx);
            if (crown < 1.0 && (fringe || head >= 1.0) && !(py > hy + 2 && head < 1.0)) {
                const double strand = (l.female ? 0.8 : 0.9) + (l.female ? 0.25 : 0.12) * std::sin((px - cx) * (l.female ? 0.8 : 1.1) + py * 0.35);
                c = Shade(l.hair, strand * Lit(px, py, cx, hy - 10, 22));
                if (l.female && std::fabs(px - cx + 3) < 0.8 && py < hy - 10) c = Shade(l.hair, 0.5);  // the parting
            }
            // The gilt frame.
            if (e > 0.86) {
                const double t = (e - 0.86) / 0.14;
                const double ring = std::sin(t * 3.14159);
                const double lightSide = (-(px - cx) / rx - (py - cy) / ry) * 0.25;
                c = Shade(Mix(Col(120, 84, 30), Col(232, 196, 110), ring), 0.8 + lightSide + 0.2 * ring);
                if (t < 0.12 || t > 0.9) c = Col(58, 40, 16);
            }
            img.At(x, y) = c;
        }
    // The face: brows, eyes, nose and mouth.
    const int fx = 108, fy = top + 57 - 8;
    for (int s : {-1, 1}) {
        const int ex = fx + s * 7;
        for (int i = -3; i <= 3; ++i) img.Set(ex + i, fy - 6 - (l.female ? (i * s < 0 ? 1 : 0) : 0), Shade(l.hair, 0.55));
        for (int i = -2; i <= 2; ++i) img.Set(ex + i, fy - 2, Col(240, 236, 228));
        img.Set(ex, fy - 2, Col(50, 70, 60));
        img.Set(ex - s, fy - 2, Col(40, 52, 48));
        for (int i = -2; i <= 2; ++i) img.Set(ex + i, fy - 3, Shade(l.skin, 0.6));
        if (l.female) img.Set(ex + 3 * s, fy - 3, Col(40, 30, 26));  // lashes
    }
    for (int j = 0; j < 8; ++j) img.Set(fx + 1, fy - 1 + j, Shade(l.skin, 0.78));
    img.Set(fx - 1, fy + 7, Shade(l.skin, 0.7));
    img.Set(fx + 2, fy + 7, Shade(l.skin, 0.7));
    const Rgba lip = l.female ? Col(176, 70, 72) : Shade(l.skin, 0.62);
    for (int i = -4; i <= 4; ++i) img.Set(fx + i, fy + 12 + (std::abs(i) == 4 ? -1 : 0), lip);
    if (l.female)
        for (int i = -3; i <= 3; ++i) img.Set(fx + i, fy + 13, Col(200, 104, 100));
}

}  // namespace

Image DrawPortrait() {
    Image img(kW, 2 * kHalf + 1);
    PaintCameo(img, 0, Look{false, Col(214, 168, 128), Col(82, 56, 34), Col(112, 76, 46), Col(70, 48, 28), Col(52, 70, 84)});
    PaintCameo(img, kHalf + 1, Look{true, Col(232, 190, 160), Col(150, 62, 30), Col(54, 104, 70), Col(196, 168, 96), Col(76, 58, 84)});
    HardenAlpha(img, 96);
    return img;
}

}  // namespace art

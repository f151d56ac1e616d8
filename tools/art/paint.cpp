/*
 * Noise, antialiased shapes, material textures and lettering, all painted onto an Image. The noise
 * functions build on one another, from Hash through ValueNoise to Fbm, and the textures turn their
 * values into a brightness factor for Shade. The filled shapes and lines work out how much of each
 * pixel they cover and hand that to Cover, which blends the colour in. The noise depends on
 * nothing but its arguments, so the same seed gives the same texture again.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "font.h"

namespace art {

double Hash(int x, int y, int seed) {
    // The sums are unsigned so that overflow wraps, which is well defined, and negative
    // coordinates work too.
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + (uint32_t)seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits divided by 2^24 give at most 16777215 / 16777216, so 1 itself is never
    // reached.
    return (h & 0xFFFFFF) / 16777216.0;
}

double ValueNoise(double x, double y, int seed) {
    // Rounding down instead of towards zero keeps fx in [0, 1) for negative input: x = -0.25 gives
    // xi = -1 and fx = 0.75.
    int xi = (int)std::floor(x), yi = (int)std::floor(y);
    double fx = x - xi, fy = y - yi;
    // The curve is flat at 0 and 1, so neighbouring lattice cells join without a crease; 0.25
    // becomes 0.156.
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed), c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

double Fbm(double x, double y, int seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, y, seed + o * 101);
        // Each octave gets its own seed, and its weight is also summed in norm so that the
        // division at the end restores the range. Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 =
        // 0.9375. At least one octave is needed, or the division is 0 / 0.
        norm += amp;
        // A factor slightly off 2 keeps the lattices of the octaves from lining up and showing as
        // a grid.
        x *= 2.03, y *= 2.03, amp *= 0.5;
    }
    return sum / norm;
}

Rgba Mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return Col((int)(a.r + (b.r - a.r) * t), (int)(a.g + (b.g - a.g) * t), (int)(a.b + (b.b - a.b) * t), (int)(a.a + (b.a - a.a) * t));
}

Rgba Shade(Rgba c, double k) {
    // Up to 1 the colour is scaled towards black; above 1 it moves towards white by the excess.
    // With k = 1.25 a channel of 100 goes a quarter of the way to 255 and becomes 138. Alpha is
    // kept in both cases.
    if (k <= 1) return Col((int)(c.r * k), (int)(c.g * k), (int)(c.b * k), c.a);
    double t = k - 1;
    return Col((int)(c.r + (255 - c.r) * t), (int)(c.g + (255 - c.g) * t), (int)(c.b + (255 - c.b) * t), c.a);
}

// Blends c with its alpha scaled by the coverage. Values outside 0 to 1 are handled here, so the
// shapes can pass a plain distance to their edge.
static void Cover(Image& img, int x, int y, Rgba c, double cov) {
    if (cov <= 0) return;
    if (cov > 1) cov = 1;
    Rgba d = c;
    d.a = (uint8_t)(c.a * cov);
    Blend(img, x, y, d);
}

void Disc(Image& img, double cx, double cy, double r, Rgba c) {
    for (int y = (int)(cy - r - 1); y <= (int)(cy + r + 1); ++y)
        for (int x = (int)(cx - r - 1); x <= (int)(cx + r + 1); ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Measured from the pixel's centre: full colour from half a pixel inside the edge,
            // half on the edge, nothing from half a pixel outside.
            Cover(img, x, y, c, r - d + 0.5);
        }
}

void Ring(Image& img, double cx, double cy, double r, double width, Rgba c) {
    for (int y = (int)(cy - r - width - 1); y <= (int)(cy + r + width + 1); ++y)
        for (int x = (int)(cx - r - width - 1); x <= (int)(cx + r + width + 1); ++x) {
            // Distance to the circle itself, so r is the middle of the stroke and half the width
            // lies on either side.
            double d = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r);
            Cover(img, x, y, c, width / 2 - d + 0.5);
        }
}

void Line(Image& img, double x0, double y0, double x1, double y1, double width, Rgba c) {
    double minx = std::min(x0, x1) - width - 1, maxx = std::max(x0, x1) + width + 1;
    double miny = std::min(y0, y1) - width - 1, maxy = std::max(y0, y1) + width + 1;
    double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = (int)minx * 0 + (int)miny; y <= (int)maxy; ++y)
        for (int x = (int)minx; x <= (int)maxx; ++x) {
            double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // Position along the segment of the point nearest the pixel. Clamping it to the ends
            // gives round caps, and a segment of no length becomes a dot.
            double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0;
            double d = std::hypot(px - t * dx, py - t * dy);
            Cover(img, x, y, c, width / 2 - d + 0.5);
        }
}

void Polygon(Image& img, const double* xy, int n, Rgba c) {
    double miny = 1e9, maxy = -1e9;
    for (int i = 0; i < n; ++i) miny = std::min(miny, xy[2 * i + 1]), maxy = std::max(maxy, xy[2 * i + 1]);
    // 4 x 4 supersampling per pixel for soft edges.
    for (int y = (int)std::floor(miny); y <= (int)std::ceil(maxy); ++y) {
        std::vector<double> acc(img.w + 2, 0.0);
        for (int sy = 0; sy < 4; ++sy) {
            double yy = y + (sy + 0.5) / 4;
            std::vector<double> xs;
            for (int i = 0; i < n; ++i) {
                double ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
                // Counting just one end of an edge makes a shared corner count once and leaves out
                // level edges. The crossings therefore come in pairs, and by - ay is never zero
                // here.
                if ((ay <= yy && by > yy) || (by <= yy && ay > yy)) xs.push_back(ax + (yy - ay) / (by - ay) * (bx - ax));
            }
            std::sort(xs.begin(), xs.end());
            // Between the first and second crossing is inside, between the second and third
            // outside, and so on, so an outline that crosses itself leaves holes.
            for (size_t k = 0; k + 1 < xs.size(); k += 2)
                for (int sx = 0; sx < img.w * 4; ++sx) {
                    double xx = (sx + 0.5) / 4;
                    // Each of the 16 samples in a pixel is worth 1/16; 8 hits make half coverage.
                    if (xx >= xs[k] && xx < xs[k + 1]) acc[sx / 4] += 1.0 / 16;
                }
        }
        for (int x = 0; x < img.w; ++x) Cover(img, x, y, c, acc[x]);
    }
}

void RoundRect(Image& img, int x, int y, int w, int h, int r, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Nearest point of the rectangle shrunk by r on all sides; the distance to it rounds
            // the corners. The clamps need w and h to be at least 2 * r.
            double cx = std::clamp(i + 0.5, x + r + 0.0, x + w - r + 0.0), cy = std::clamp(j + 0.5, y + r + 0.0, y + h - r + 0.0);
            double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
            // With r = 0 the distance is 0 everywhere and the coverage would be only 0.5, so 1 is
            // added to fill square corners solidly.
            Cover(img, i, j, c, r - d + 0.5 + (r == 0 ? 1 : 0));
        }
}

void Bevel(Image& img, int x, int y, int w, int h, Rgba light, Rgba dark, int width) {
    for (int k = 0; k < width; ++k) {
        for (int i = x + k; i < x + w - k; ++i) Blend(img, i, y + k, light), Blend(img, i, y + h - 1 - k, dark);
        // The sides leave out the corners, already painted by the rows above and below, as a
        // translucent colour would show twice there.
        for (int j = y + k + 1; j < y + h - k - 1; ++j) Blend(img, x + k, j, light), Blend(img, x + w - 1 - k, j, dark);
    }
}

void Frame(Image& img, int x, int y, int w, int h, Rgba c, int width) { Bevel(img, x, y, w, h, c, c, width); }

Image StoneTexture(int w, int h, int seed, Rgba base, double contrast, bool veins) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double n = Fbm(x / 23.0, y / 23.0, seed, 5) - 0.5;
            double grain = Hash(x, y, seed + 7) - 0.5;
            // The noise passes through 0.5 along winding lines; the narrow band around them makes
            // the cracks.
            double vein = veins && std::fabs(Fbm(x / 60.0, y / 40.0, seed + 3, 3) - 0.5) < 0.012 ? -0.12 : 0;
            // With the default contrast of 0.18, n = 0.25 brightens the stone by 0.09, and the
            // grain adds at most about 0.03 either way.
            double k = 1 + n * contrast * 2 + grain * contrast * 0.35 + vein;
            img.At(x, y) = Shade(base, k);
        }
    return img;
}

Image ParchmentTexture(int w, int h, int seed) {
    Image img(w, h);
    Rgba base = Col(226, 205, 160);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double n = Fbm(x / 40.0, y / 40.0, seed, 5);
            // The integer division gives three pixels in a row the same value, which makes short
            // level fibres.
            double fib = Hash(x / 3, y, seed + 9) - 0.5;
            double stain = Fbm(x / 90.0, y / 90.0, seed + 5, 3);
            // Only the peaks of the stain noise darken, starting from nothing at 0.68 so that
            // stains have no hard rim: 0.78 takes off 0.09.
            double k = 0.9 + n * 0.16 + fib * 0.03 - (stain > 0.68 ? (stain - 0.68) * 0.9 : 0);
            img.At(x, y) = Shade(base, k);
        }
    return img;
}

Image WoodTexture(int w, int h, int seed, Rgba base, bool vertical) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // u runs across the grain and v along it, so one formula serves both directions.
            double u = vertical ? x : y, v = vertical ? y : x;
            // Sine bands across the grain, bent by noise that changes five times more slowly along
            // it, so the lines wander but stay long.
            double ring = std::sin(u * 0.9 + Fbm(u / 6.0, v / 30.0, seed, 3) * 9) * 0.5 + 0.5;
            double k = 0.78 + ring * 0.22 + (Hash(x, y, seed) - 0.5) * 0.06;
            img.At(x, y) = Shade(base, k);
        }
    return img;
}

Image BrickTexture(int w, int h, int seed, Rgba base, int bw, int bh) {
    Image img = StoneTexture(w, h, seed, base, 0.12);
    for (int y = 0; y < h; ++y) {
        int row = y / bh;
        // Odd courses are shifted by half a block so that the upright joints do not line up: 8
        // pixels for bw = 16.
        int off = (row % 2) * (bw / 2);
        for (int x = 0; x < w; ++x) {
            int bx = (x + off) / bw;
            // One tone for the whole block, from 0.88 to 1.10, since bx and row are the same for
            // all its pixels.
            double tone = 0.88 + Hash(bx, row, seed + 1) * 0.22;
            Rgba c = Shade(img.At(x, y), tone);
            int lx = (x + off) % bw, ly = y % bh;
            // The last row and column of each block are the joint, in one flat dark colour; the
            // first ones are lit a little as its upper left edge.
            if (ly == bh - 1 || lx == bw - 1) c = Shade(base, 0.45);
            else if (ly == 0 || lx == 0) c = Shade(c, 1.12);
            img.At(x, y) = c;
        }
    }
    return img;
}

void TextSmall(Image& img, int x, int y, const std::string& s, Rgba c) { DrawText(img, SmallFont(), x, y, s, c); }
void TextBig(Image& img, int x, int y, const std::string& s, Rgba c) { DrawText(img, BigFont(), x, y, s, c); }
void TextSmallCentred(Image& img, int cx, int y, const std::string& s, Rgba c) {
    DrawText(img, SmallFont(), cx - TextWidth(SmallFont(), s) / 2, y, s, c);
}

void TitleText(Image& img, int cx, int y, const std::string& s, int k, Rgba top, Rgba bottom, Rgba outline) {
    const BitmapFont& f = BigFont();
    int w = TextWidth(f, s) * k;
    // The margin of 4 on each side holds the outline, which is k / 2 wide, for k up to 9.
    Image layer(w + 8, f.h * k + 8);
    DrawTextScaled(layer, f, 4, 4, s, Col(255, 255, 255), k);
    int x0, y0, x1, y1;
    // The gradient runs over the rows that hold ink, not over the full height of the font.
    AlphaBounds(layer, x0, y0, x1, y1);
    for (int j = 0; j < layer.h; ++j)
        for (int i = 0; i < layer.w; ++i) {
            Rgba& p = layer.At(i, j);
            if (!p.a) continue;
            double t = y1 > y0 ? (double)(j - y0) / (y1 - y0) : 0;
            Rgba c = Mix(top, bottom, t);
            // A bright band across the middle like polished metal.
            if (std::fabs(t - 0.45) < 0.06) c = Shade(c, 1.25);
            p = c;
        }
    // The outline goes into a copy while the test reads the layer; in one image, new outline
    // pixels would count as lettering and spread.
    Image outlined = layer;
    for (int j = 0; j < layer.h; ++j)
        for (int i = 0; i < layer.w; ++i)
            if (!layer.At(i, j).a)
                for (int d = 1; d <= std::max(1, k / 2); ++d)
                    if (layer.Get(i - d, j).a || layer.Get(i + d, j).a || layer.Get(i, j - d).a || layer.Get(i, j + d).a) {
                        outlined.At(i, j) = outline;
                        break;
                    }
    Image shadow = outlined;
    for (auto& p : shadow.px)
        if (p.a) p = Col(0, 0, 0, 150);
    // The shadow, made from the outlined shape, goes down first and k pixels lower right, so the
    // lettering covers all but its edge.
    int ox = cx - layer.w / 2;
    Blit(img, shadow, ox + k, y + k);
    Blit(img, outlined, ox, y);
}

}  // namespace art

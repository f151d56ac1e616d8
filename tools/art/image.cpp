/*
 * Does pixel work on RGBA images whose colours are not premultiplied, and reads and writes them as
 * PNG or BMP. Functions that change size or shape return a new image, while drawing and
 * recolouring work in place. The larger steps build on the small ones: FitInto measures with
 * AlphaBounds, cuts with Crop, scales with Resample and places the result with Blit. Resample and
 * Rotate weight colour by alpha and divide it out again, so transparent pixels do not stain the
 * edges. Keyed and Flatten resolve alpha into opaque pixels, which matters before SaveBmp because
 * that format stores colour only.
 */
#include "image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace art {

void Blend(Image& img, int x, int y, Rgba c) {
    if (!img.Inside(x, y) || c.a == 0) return;
    Rgba& d = img.At(x, y);
    if (c.a == 255) {
        d = c;
        return;
    }
    // Each colour is weighted by its share of the final alpha and then divided by it. White at
    // alpha 128 over opaque black gives ia = 127, outA = 255 and a grey of 255 * 128 / 255 = 128.
    int a = c.a, ia = 255 - a;
    int da = d.a;
    int outA = a + da * ia / 255;
    if (outA == 0) {
        d = Rgba{};
        return;
    }
    auto mix = [&](int s, int t) { return (s * a + t * da * ia / 255) / outA; };
    d = Col(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA);
}

void Blit(Image& dst, const Image& src, int x, int y, bool blend) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i) {
            if (blend)
                Blend(dst, x + i, y + j, src.At(i, j));
            else
                dst.Set(x + i, y + j, src.At(i, j));
        }
}

// The rectangle may hang over the border: Get yields transparent pixels there, so the result is w
// x h in any case.
Image Crop(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.At(i, j) = src.Get(x + i, y + j);
    return out;
}

void FillRect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) img.Set(i, j, c);
}

void BlendRect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Blend(img, i, j, c);
}

bool AlphaBounds(const Image& img, int& x0, int& y0, int& x1, int& y1, int threshold) {
    // The bounds start inside out, so the first hit sets all four, and x1 stays -1 when nothing
    // passes the threshold. Both ends are inclusive, so the width is x1 - x0 + 1.
    x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int j = 0; j < img.h; ++j)
        for (int i = 0; i < img.w; ++i)
            if (img.At(i, j).a > threshold) {
                x0 = std::min(x0, i), y0 = std::min(y0, j);
                x1 = std::max(x1, i), y1 = std::max(y1, j);
            }
    return x1 >= 0;
}

Image FlipX(const Image& img) {
    Image out(img.w, img.h);
    for (int j = 0; j < img.h; ++j)
        for (int i = 0; i < img.w; ++i) out.At(img.w - 1 - i, j) = img.At(i, j);
    return out;
}

// Integer division repeats each source pixel k times on both axes: with k = 3, output columns 3 to
// 5 read source column 1.
Image ScaleInt(const Image& img, int k) {
    Image out(img.w * k, img.h * k);
    for (int j = 0; j < out.h; ++j)
        for (int i = 0; i < out.w; ++i) out.At(i, j) = img.At(i / k, j / k);
    return out;
}

Image Resample(const Image& img, int w, int h) {
    Image out(w, h);
    // Empty sizes must leave here, because the next lines divide by all four numbers.
    if (img.w == 0 || img.h == 0 || w == 0 || h == 0) return out;
    // An equal whole factor on both axes needs no filter: 16x16 to 48x48 becomes ScaleInt by 3.
    if (w % img.w == 0 && h % img.h == 0 && w / img.w == h / img.h) return ScaleInt(img, w / img.w);
    double sx = (double)img.w / w, sy = (double)img.h / h;
    // Nearest sampling applies only when both axes grow; a mix of growing and shrinking is
    // averaged.
    bool up = sx < 1.0 && sy < 1.0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (up) {
                // Enlarging pixel art: nearest keeps it crisp.
                out.At(i, j) = img.At(std::min(img.w - 1, (int)((i + 0.5) * sx)), std::min(img.h - 1, (int)((j + 0.5) * sy)));
                continue;
            }
            // The source span covered by this output pixel. Shrinking 5 columns to 2 gives sx =
            // 2.5, so pixel 0 takes columns 0, 1 and 2 with weights 1, 1 and 0.5.
            double fx0 = i * sx, fx1 = (i + 1) * sx, fy0 = j * sy, fy1 = (j + 1) * sy;
            double r = 0, g = 0, b = 0, a = 0, wsum = 0;
            for (int y = (int)fy0; y < (int)std::ceil(fy1) && y < img.h; ++y)
                for (int x = (int)fx0; x < (int)std::ceil(fx1) && x < img.w; ++x) {
                    double wx = std::min<double>(x + 1, fx1) - std::max<double>(x, fx0);
                    double wy = std::min<double>(y + 1, fy1) - std::max<double>(y, fy0);
                    double wt = wx * wy;
                    if (wt <= 0) continue;
                    const Rgba& p = img.At(x, y);
                    double pa = p.a / 255.0;
                    r += p.r * pa * wt, g += p.g * pa * wt, b += p.b * pa * wt, a += pa * wt;
                    wsum += wt;
                }
            if (wsum <= 0 || a <= 0) continue;
            // Colour is divided by the summed alpha, alpha by the summed area. Opaque red and an
            // equal area of transparency give pure red at alpha 128, not a darkened red.
            out.At(i, j) = Col((int)(r / a + 0.5), (int)(g / a + 0.5), (int)(b / a + 0.5), (int)(a / wsum * 255 + 0.5));
        }
    return out;
}

Image Rotate(const Image& img, double deg) {
    double t = deg * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
    // The new canvas is the bounding box of the turned rectangle: 10x10 at 45 degrees spans 14.14
    // and becomes 15x15.
    int nw = (int)std::ceil(std::fabs(img.w * c) + std::fabs(img.h * s));
    int nh = (int)std::ceil(std::fabs(img.w * s) + std::fabs(img.h * c));
    Image out(nw, nh);
    double cx = img.w / 2.0, cy = img.h / 2.0, ncx = nw / 2.0, ncy = nh / 2.0;
    for (int j = 0; j < nh; ++j)
        for (int i = 0; i < nw; ++i) {
            // Works backwards from each output pixel centre to a source position, so that no
            // output pixel is missed. The final 0.5 turns centre coordinates back into pixel
            // indices; at 0 degrees sx equals i.
            double dx = i + 0.5 - ncx, dy = j + 0.5 - ncy;
            // Screen y grows downwards, so counter-clockwise on screen uses +s here.
            double sx = c * dx - s * dy + cx - 0.5, sy = s * dx + c * dy + cy - 0.5;
            int x0 = (int)std::floor(sx), y0 = (int)std::floor(sy);
            double fx = sx - x0, fy = sy - y0;
            double r = 0, g = 0, b = 0, a = 0;
            // Bit 0 of k picks the column and bit 1 the row of the four neighbours, whose weights
            // add up to 1. Neighbours outside the source count as transparent, which softens the
            // border.
            for (int k = 0; k < 4; ++k) {
                int xx = x0 + (k & 1), yy = y0 + (k >> 1);
                double wt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                Rgba p = img.Get(xx, yy);
                double pa = p.a / 255.0 * wt;
                r += p.r * pa, g += p.g * pa, b += p.b * pa, a += pa;
            }
            if (a > 0) out.At(i, j) = Col((int)(r / a), (int)(g / a), (int)(b / a), (int)(a * 255));
        }
    return out;
}

Image FitInto(const Image& src, int w, int h, double maxUp, int margin) {
    Image out(w, h);
    int x0, y0, x1, y1;
    // Pixels with alpha of 8 or less do not count towards the bounds, so a faint haze cannot
    // shrink the picture.
    if (!AlphaBounds(src, x0, y0, x1, y1, 8)) return out;
    Image part = Crop(src, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    int bw = w - 2 * margin, bh = h - 2 * margin;
    // The smaller ratio keeps the aspect. A 12x10 part in a 40x40 box gives 3.33 and 4; if maxUp
    // allows, 3.33 is floored to 3 and the picture becomes 36x30.
    double k = std::min((double)bw / part.w, (double)bh / part.h);
    if (k > maxUp) k = maxUp;
    // Whole-number enlargements keep pixel art crisp; below 2x a free factor fills the cell better.
    if (k >= 2.0) k = std::floor(k);
    else if (k > 1.0 && k < 1.4) k = 1.0;
    // Very thin parts could round to nothing when shrunk, so at least one pixel is kept.
    int nw = std::max(1, (int)std::lround(part.w * k)), nh = std::max(1, (int)std::lround(part.h * k));
    nw = std::min(nw, w), nh = std::min(nh, h);
    Image scaled = (nw == part.w && nh == part.h) ? part : Resample(part, nw, nh);
    Blit(out, scaled, (w - nw) / 2, (h - nh) / 2, false);
    return out;
}

void HardenAlpha(Image& img, int threshold) {
    for (auto& p : img.px) p.a = p.a >= threshold ? 255 : 0;
}

void Outline(Image& img, Rgba c) {
    // Neighbours are read from a copy; otherwise freshly drawn outline pixels would count as
    // picture and the outline would spread. The canvas does not grow, so a shape touching the
    // border gets no line there.
    Image src = img;
    for (int j = 0; j < img.h; ++j)
        for (int i = 0; i < img.w; ++i) {
            if (src.At(i, j).a) continue;
            bool edge = src.Get(i - 1, j).a || src.Get(i + 1, j).a || src.Get(i, j - 1).a || src.Get(i, j + 1).a;
            if (edge) img.At(i, j) = c;
        }
}

void Tint(Image& img, Rgba c, double amount) {
    for (auto& p : img.px) {
        if (!p.a) continue;
        // Brightness in percent weights that add up to 100. The tint is scaled by it, so light and
        // dark areas stay distinct; the 1.3 gain can pass 255, which Col clamps.
        int l = (p.r * 30 + p.g * 59 + p.b * 11) / 100;
        auto m = [&](int v, int t) { return (int)(v * (1 - amount) + (t * l / 255.0) * amount * 1.3); };
        p = Col(m(p.r, c.r), m(p.g, c.g), m(p.b, c.b), p.a);
    }
}

void Darken(Image& img, double k) {
    for (auto& p : img.px) p = Col((int)(p.r * k), (int)(p.g * k), (int)(p.b * k), p.a);
}

static Rgba AvoidKey(Rgba c) {
    Rgba k = KeyColour();
    // Compare in the 16-bit display format: any colour that lands on the key there would vanish.
    auto to565 = [](Rgba p) { return ((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3); };
    // Adding 8 to green moves it two steps in the 6-bit field, from 25 to 27 for the key's own
    // 102, enough to leave the key's 16-bit value.
    if (to565(c) == to565(k)) c.g = (uint8_t)(c.g + 8);
    return c;
}

Image Keyed(const Image& img) {
    // Starts as all key colour, so pixels below alpha 128 need no work. The rest become opaque and
    // pass through AvoidKey.
    Image out(img.w, img.h, KeyColour());
    for (size_t i = 0; i < img.px.size(); ++i) {
        Rgba p = img.px[i];
        if (p.a >= 128) out.px[i] = AvoidKey(Col(p.r, p.g, p.b));
    }
    return out;
}

Image Flatten(const Image& img, Rgba bg) {
    Image out(img.w, img.h, bg);
    Blit(out, img, 0, 0, true);
    for (auto& p : out.px) p.a = 255;
    return out;
}

bool LoadPng(const std::string& path, Image& out) {
    png_image pi;
    // libpng's simplified interface expects a zeroed structure with the version set before the
    // first call.
    std::memset(&pi, 0, sizeof pi);
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, path.c_str())) return false;
    // Set after the header is read, so that the decoder converts any input to four bytes per
    // pixel, matching Rgba. The zero stride below means tightly packed rows.
    pi.format = PNG_FORMAT_RGBA;
    out = Image((int)pi.width, (int)pi.height);
    if (!png_image_finish_read(&pi, nullptr, out.px.data(), 0, nullptr)) {
        png_image_free(&pi);
        return false;
    }
    return true;
}

bool SavePng(const std::string& path, const Image& img) {
    png_image pi;
    std::memset(&pi, 0, sizeof pi);
    pi.version = PNG_IMAGE_VERSION;
    pi.width = (png_uint_32)img.w;
    pi.height = (png_uint_32)img.h;
    pi.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&pi, path.c_str(), 0, img.px.data(), 0, nullptr) != 0;
}

bool SaveBmp(const std::string& path, const Image& img) {
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and occupy 16. The
    // buffer starts zeroed, so the padding needs no writing.
    int stride = (img.w * 3 + 3) & ~3;
    uint32_t dataSize = (uint32_t)(stride * img.h);
    std::vector<uint8_t> buf(54 + dataSize, 0);
    auto put16 = [&](int off, uint32_t v) { buf[off] = v & 255, buf[off + 1] = (v >> 8) & 255; };
    auto put32 = [&](int off, uint32_t v) {
        for (int k = 0; k < 4; ++k) buf[off + k] = (v >> (8 * k)) & 255;
    };
    buf[0] = 'B', buf[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, (uint32_t)img.w);
    put32(22, (uint32_t)img.h);  // positive height: bottom-up rows
    put16(26, 1);
    put16(28, 24);
    put32(30, 0);  // BI_RGB
    put32(34, dataSize);
    put32(38, 2835), put32(42, 2835);
    for (int y = 0; y < img.h; ++y) {
        // The top picture row goes last: with a height of 3, y = 0 lands in slot 2. Channels are
        // stored blue, green, red.
        uint8_t* row = &buf[54 + (size_t)(img.h - 1 - y) * stride];
        for (int x = 0; x < img.w; ++x) {
            const Rgba& p = img.At(x, y);
            row[3 * x] = p.b, row[3 * x + 1] = p.g, row[3 * x + 2] = p.r;
        }
    }
    // Write beside the target and rename, so a failed build never leaves half a sheet.
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(buf.data(), 1, buf.size(), f) == buf.size();
    // fclose comes first in the expression so the file is closed even after a short write, and an
    // error while flushing also counts as failure.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace art

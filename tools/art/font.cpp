/*
 * Reads gzip-compressed PSF console fonts and PCF X11 fonts into a map from character code to a
 * mask of one byte per pixel, and draws strings from it. Both loaders inflate the whole file
 * first, then store masks that share one cell size, so text advances by a fixed step. The drawing
 * functions test pixels through Ink and take each byte of a string as one code, without decoding
 * UTF-8. The two shared fonts are loaded on first request and kept in static storage.
 */
#include "font.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace art {

// A code without a glyph and a point outside the cell both read as blank, so an unknown character
// draws as a gap of normal width.
bool BitmapFont::Ink(int code, int x, int y) const {
    auto it = glyphs.find(code);
    if (it == glyphs.end() || x < 0 || y < 0 || x >= w || y >= h) return false;
    return it->second[(size_t)y * w + x] != 0;
}

// gzread returns 0 at the end of the data and a negative value on error, so the last n tells a
// complete read from a broken one. An empty result counts as failure.
static bool ReadGz(const std::string& path, std::vector<uint8_t>& out) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    gzclose(f);
    return n == 0 && !out.empty();
}

static uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }

// The font is left untouched when this returns false. With no Unicode table, the glyph's index
// serves as its character code.
bool LoadPsf(const std::string& gzPath, BitmapFont& font) {
    std::vector<uint8_t> d;
    if (!ReadGz(gzPath, d)) return false;
    size_t count, charSize, hdr;
    int w, h;
    bool unicode, v2;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        v2 = false;
        count = (d[2] & 1) ? 512 : 256;
        unicode = (d[2] & 2) != 0;
        charSize = d[3];
        // This layout stores no width: glyphs are 8 pixels wide, one byte per row, so the glyph's
        // byte size is also its height.
        w = 8, h = (int)charSize, hdr = 4;
    } else if (d.size() >= 32 && Le32(&d[0]) == 0x864ab572u) {
        v2 = true;
        hdr = Le32(&d[8]);
        unicode = (Le32(&d[12]) & 1) != 0;
        count = Le32(&d[16]);
        charSize = Le32(&d[20]);
        h = (int)Le32(&d[24]);
        w = (int)Le32(&d[28]);
    } else {
        return false;
    }
    // Rows are padded to whole bytes: a width of 10 takes 2. The leftmost pixel is the high bit,
    // so x = 9 is bit 6 of the second byte.
    int rowBytes = (w + 7) / 8;
    if (d.size() < hdr + count * charSize) return false;
    font.w = w, font.h = h;
    auto glyphMask = [&](size_t g) {
        std::vector<uint8_t> m((size_t)w * h, 0);
        const uint8_t* p = &d[hdr + g * charSize];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) m[(size_t)y * w + x] = (p[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
        return m;
    };
    if (!unicode) {
        for (size_t g = 0; g < count; ++g) font.glyphs[(int)g] = glyphMask(g);
        return true;
    }
    // The table holds one list of codes per glyph, in glyph order. Each list must be consumed
    // through its terminator, or later glyphs would get the wrong codes.
    size_t pos = hdr + count * charSize;
    for (size_t g = 0; g < count && pos < d.size(); ++g) {
        bool inSeq = false;
        if (!v2) {
            while (pos + 1 < d.size()) {
                int u = d[pos] | (d[pos + 1] << 8);
                pos += 2;
                if (u == 0xFFFF) break;
                // What follows this marker is a sequence of several characters, which a map of
                // single codes cannot hold, so the rest of the list is read but not stored.
                if (u == 0xFFFE) inSeq = true;
                if (!inSeq && !font.glyphs.count(u)) font.glyphs[u] = glyphMask(g);
            }
        } else {
            while (pos < d.size()) {
                uint8_t c = d[pos];
                if (c == 0xFF) {
                    ++pos;
                    break;
                }
                if (c == 0xFE) {
                    inSeq = true;
                    ++pos;
                    continue;
                }
                // The lead byte gives the length and top bits, and each further byte adds six: C3
                // A9 becomes (3 << 6) | 0x29 = 0xE9. FE and FF never occur in UTF-8, which frees
                // them as markers. The first glyph to claim a code keeps it.
                int u = 0, len = 1;
                if (c < 0x80) u = c;
                else if ((c & 0xE0) == 0xC0) u = c & 0x1F, len = 2;
                else if ((c & 0xF0) == 0xE0) u = c & 0x0F, len = 3;
                else u = c & 0x07, len = 4;
                for (int k = 1; k < len && pos + k < d.size(); ++k) u = (u << 6) | (d[pos + k] & 0x3F);
                pos += len;
                if (!inSeq && !font.glyphs.count(u)) font.glyphs[u] = glyphMask(g);
            }
        }
    }
    return true;
}

namespace {
// A cursor over the file's bytes, which must outlive it. A read past the end returns 0 and clears
// ok, which is never set again, so one check can cover many reads. Byte order belongs to each
// table, so Begin must come before its fields.
struct PcfReader {
    const std::vector<uint8_t>& d;
    size_t pos = 0;
    bool big = false;
    bool ok = true;
    int32_t I32() {
        if (pos + 4 > d.size()) return ok = false, 0;
        const uint8_t* p = &d[pos];
        pos += 4;
        return big ? (int32_t)((p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]) : (int32_t)Le32(p);
    }
    int16_t I16() {
        if (pos + 2 > d.size()) return ok = false, 0;
        const uint8_t* p = &d[pos];
        pos += 2;
        return big ? (int16_t)((p[0] << 8) | p[1]) : (int16_t)(p[0] | (p[1] << 8));
    }
    uint8_t U8() {
        if (pos >= d.size()) return ok = false, 0;
        return d[pos++];
    }
    // Every table starts with its format word, always little-endian.
    int32_t Begin(size_t offset) {
        pos = offset;
        if (pos + 4 > d.size()) return ok = false, 0;
        int32_t fmt = (int32_t)Le32(&d[pos]);
        pos += 4;
        big = (fmt & 4) != 0;
        return fmt;
    }
};
// Distances from the pen's origin on the baseline; the ink box is rsb - lsb wide and ascent +
// descent high.
struct Metric {
    int lsb, rsb, width, ascent, descent;
};
}  // namespace

bool LoadPcf(const std::string& gzPath, BitmapFont& font) {
    std::vector<uint8_t> d;
    if (!ReadGz(gzPath, d) || d.size() < 8 || std::memcmp(d.data(), "\1fcp", 4) != 0) return false;
    uint32_t tables = Le32(&d[4]);
    std::map<uint32_t, uint32_t> offsets;
    // Directory entries take 16 bytes, with the table's type first and its offset in the last
    // four.
    for (uint32_t t = 0; t < tables && 8 + 16 * (t + 1) <= d.size(); ++t) {
        const uint8_t* e = &d[8 + 16 * t];
        offsets[Le32(e)] = Le32(e + 12);
    }
    const uint32_t kAccel = 2, kMetrics = 4, kBitmaps = 8, kEncodings = 32, kBdfAccel = 256;
    if (!offsets.count(kMetrics) || !offsets.count(kBitmaps) || !offsets.count(kEncodings)) return false;
    PcfReader r{d};

    int fontAscent = 0, fontDescent = 0;
    uint32_t accel = offsets.count(kBdfAccel) ? offsets[kBdfAccel] : offsets.count(kAccel) ? offsets[kAccel] : 0;
    if (accel) {
        r.Begin(accel);
        r.pos += 8;  // flags and padding bytes
        fontAscent = r.I32();
        fontDescent = r.I32();
    }

    int32_t fmt = r.Begin(offsets[kMetrics]);
    std::vector<Metric> metrics;
    // Compressed metrics are single bytes biased by 0x80, so 0x86 means 6.
    if (fmt & 0x100) {
        int n = (uint16_t)r.I16();
        for (int i = 0; i < n && r.ok; ++i) {
            Metric m;
            m.lsb = r.U8() - 0x80, m.rsb = r.U8() - 0x80, m.width = r.U8() - 0x80;
            m.ascent = r.U8() - 0x80, m.descent = r.U8() - 0x80;
            metrics.push_back(m);
        }
    } else {
        int n = r.I32();
        for (int i = 0; i < n && r.ok; ++i) {
            Metric m;
            m.lsb = r.I16(), m.rsb = r.I16(), m.width = r.I16(), m.ascent = r.I16(), m.descent = r.I16();
            // Skips the attributes word, keeping the 12-byte step between entries.
            r.I16();
            metrics.push_back(m);
        }
    }

    fmt = r.Begin(offsets[kBitmaps]);
    int pad = 1 << (fmt & 3);
    bool msbBit = (fmt & 8) != 0;
    int n = r.I32();
    std::vector<int32_t> boff(n);
    for (int i = 0; i < n; ++i) boff[i] = r.I32();
    // Steps over four 32-bit total sizes; glyph offsets count from the byte after them.
    r.pos += 16;
    size_t bitmapBase = r.pos;

    r.Begin(offsets[kEncodings]);
    int min2 = r.I16(), max2 = r.I16(), min1 = r.I16(), max1 = r.I16();
    // The default character is read only to reach the index array.
    r.I16();
    std::map<int, int> codeToGlyph;
    for (int b1 = min1; b1 <= max1; ++b1)
        for (int b2 = min2; b2 <= max2; ++b2) {
            // Every cell is read, even the empty ones marked 0xFFFF, to stay in step with the
            // array.
            int g = (uint16_t)r.I16();
            if (g != 0xFFFF) codeToGlyph[(b1 << 8) | b2] = g;
        }
    if (!r.ok) return false;

    int cellW = 0;
    for (auto& m : metrics) cellW = std::max(cellW, m.width);
    // Without an ascent from the accelerator table, the tallest and deepest glyphs set the cell's
    // height.
    if (!fontAscent) {
        for (auto& m : metrics) fontAscent = std::max(fontAscent, m.ascent), fontDescent = std::max(fontDescent, m.descent);
    }
    font.w = cellW, font.h = fontAscent + fontDescent;
    for (auto [code, g] : codeToGlyph) {
        if (g >= (int)metrics.size() || g >= n) continue;
        const Metric& m = metrics[g];
        int gw = m.rsb - m.lsb, gh = m.ascent + m.descent;
        // Rows are padded to pad bytes: 6 pixels with pad 4 give (6 + 31) / 32 * 4 = 4 bytes.
        int rowBytes = ((gw + pad * 8 - 1) / (pad * 8)) * pad;
        std::vector<uint8_t> mask((size_t)font.w * font.h, 0);
        size_t base = bitmapBase + boff[g];
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                size_t byte = base + (size_t)y * rowBytes + x / 8;
                if (byte >= d.size()) continue;
                int bit = msbBit ? 7 - x % 8 : x % 8;
                if (!((d[byte] >> bit) & 1)) continue;
                // Puts all glyphs on one baseline: with a font ascent of 8, a glyph of ascent 6
                // starts at row 2. Ink outside the cell is dropped.
                int cx = m.lsb + x, cy = fontAscent - m.ascent + y;
                if (cx >= 0 && cy >= 0 && cx < font.w && cy < font.h) mask[(size_t)cy * font.w + cx] = 1;
            }
        font.glyphs[code] = mask;
    }
    return true;
}

// x and y are the top left of the first cell. The unsigned loop variable keeps bytes above 127 as
// codes 128 to 255 instead of negative ones.
void DrawText(Image& img, const BitmapFont& f, int x, int y, const std::string& s, Rgba ink, int extra) {
    for (unsigned char ch : s) {
        for (int j = 0; j < f.h; ++j)
            for (int i = 0; i < f.w; ++i)
                if (f.Ink(ch, i, j)) Blend(img, x + i, y + j, ink);
        x += f.w + extra;
    }
}

// extra counts only between characters: three of width 6 with extra 1 give 3 * 7 - 1 = 20.
int TextWidth(const BitmapFont& f, const std::string& s, int extra) { return (int)s.size() * (f.w + extra) - (s.empty() ? 0 : extra); }

void DrawTextScaled(Image& img, const BitmapFont& f, int x, int y, const std::string& s, Rgba ink, int k, Rgba shadow, int extra) {
    // The whole shadow is drawn before any ink, so one letter's shadow cannot cover its neighbour.
    // A shadow with zero alpha skips that pass.
    for (int pass = shadow.a ? 0 : 1; pass < 2; ++pass) {
        int cx = x + (pass == 0 ? k : 0), cy = y + (pass == 0 ? k : 0);
        for (unsigned char ch : s) {
            for (int j = 0; j < f.h; ++j)
                for (int i = 0; i < f.w; ++i)
                    if (f.Ink(ch, i, j)) BlendRect(img, cx + i * k, cy + j * k, k, k, pass == 0 ? shadow : ink);
            cx += (f.w + extra) * k;
        }
    }
}

// Ends the program if the font cannot be read, so callers get a loaded font without checking, and
// the reference stays valid until exit.
static const BitmapFont& LoadOnce(bool big) {
    static BitmapFont fonts[2];
    static bool loaded[2] = {false, false};
    int i = big ? 0 : 1;
    if (!loaded[i]) {
        const char* bigPath = "/usr/share/consolefonts/Lat15-Terminus18x10.psf.gz";
        const char* smallPath = "/usr/share/fonts/X11/misc/6x10.pcf.gz";
        bool ok = big ? LoadPsf(bigPath, fonts[0]) : LoadPcf(smallPath, fonts[1]);
        if (!ok) {
            std::fprintf(stderr, "art: cannot read the font %s (packages console-setup-linux, xfonts-base)\n", big ? bigPath : smallPath);
            std::exit(1);
        }
        loaded[i] = true;
    }
    return fonts[i];
}

const BitmapFont& BigFont() { return LoadOnce(true); }
const BitmapFont& SmallFont() { return LoadOnce(false); }

}  // namespace art

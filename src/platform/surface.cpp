#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// One counter for all surfaces, so a stamp never repeats across a flip.
uint32_t lastStamp = 0;

constexpr int kTileSize = 32;  // map tiles: their rows get an unrolled copy

// One row of a keyed copy, eight pixels at a time where the CPU allows.
void KeyedRow(uint16_t* out, const uint16_t* in, int w, uint16_t key) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi16(static_cast<short>(key));
    for (; i + 8 <= w; i += 8) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i hole = _mm_cmpeq_epi16(src, k);
        const __m128i mix = _mm_or_si128(_mm_and_si128(hole, dst), _mm_andnot_si128(hole, src));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mix);
    }
#endif
    for (; i < w; ++i) out[i] = in[i] == key ? out[i] : in[i];
}

}  // namespace

uint32_t NextSurfaceStamp() { return ++lastStamp; }

void NativeToRgb(uint16_t p, uint8_t& r, uint8_t& g, uint8_t& b) {
    int r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
    r = static_cast<uint8_t>((r5 << 3) | (r5 >> 2));
    g = static_cast<uint8_t>((g6 << 2) | (g6 >> 4));
    b = static_cast<uint8_t>((b5 << 3) | (b5 >> 2));
}

void CreateSurface(Surface& s, int w, int h) {
    s.w = std::max(0, w);
    s.h = std::max(0, h);
    s.pixels.assign(static_cast<size_t>(s.w) * s.h, 0);
    s.hasKey = false;
    s.key = 0;
    s.locks = 0;
    s.version = NextSurfaceStamp();
}

void ReleaseSurface(Surface& s) {
    s.w = s.h = 0;
    s.pixels.clear();
    s.pixels.shrink_to_fit();
    s.hasKey = false;
}

bool SurfaceExists(const Surface& s) { return s.w > 0 && s.h > 0; }

void FillSurface(Surface& s, uint16_t value) {
    std::fill(s.pixels.begin(), s.pixels.end(), value);
    s.version = NextSurfaceStamp();
}

void BlendRect(Surface& s, const Rect& r, int32_t rgb, int percent) {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(s.w, r.x + r.w), y1 = std::min(s.h, r.y + r.h);
    if (x0 >= x1 || y0 >= y1) return;
    const int p = std::clamp(percent, 0, 100);
    const int tr = rgb & 255, tg = (rgb >> 8) & 255, tb = (rgb >> 16) & 255;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint16_t& px = s.pixels[static_cast<size_t>(y) * s.w + x];
            uint8_t cr, cg, cb;
            NativeToRgb(px, cr, cg, cb);
            px = PackRgb565(cr + (tr - cr) * p / 100, cg + (tg - cg) * p / 100, cb + (tb - cb) * p / 100);
        }
    s.version = NextSurfaceStamp();
}

uint16_t MatchColour(Surface& s, int32_t rgb) {
    if (s.pixels.empty()) return 0;
    if (rgb == kInvalidColour) return s.pixels[0];
    // The display format is fixed, so the native value is the packed colour;
    // no need to go through the top-left pixel.
    return ColourToNative(rgb);
}

void SetSurfaceKey(Surface& s, int32_t rgb) {
    s.key = MatchColour(s, rgb);
    s.hasKey = true;
}

void Blit(Surface& dst, int x, int y, const Surface& src, const Rect& r, bool keyed) {
    int sx = r.x, sy = r.y, w = r.w, h = r.h;
    // Clip the source rectangle to the source surface.
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    w = std::min(w, src.w - sx);
    h = std::min(h, src.h - sy);
    // Then the target.
    if (x < 0) { w += x; sx -= x; x = 0; }
    if (y < 0) { h += y; sy -= y; y = 0; }
    w = std::min(w, dst.w - x);
    h = std::min(h, dst.h - y);
    if (w <= 0 || h <= 0) return;
    const bool useKey = keyed && src.hasKey;
    const uint16_t key = src.key;
    for (int row = 0; row < h; ++row) {
        const uint16_t* in = &src.pixels[static_cast<size_t>(sy + row) * src.w + sx];
        uint16_t* out = &dst.pixels[static_cast<size_t>(y + row) * dst.w + x];
        if (!useKey) {
            std::copy(in, in + w, out);
        } else {
            KeyedRow(out, in, w, key);
        }
    }
    dst.version = NextSurfaceStamp();
}

void BlitAll(Surface& dst, int x, int y, const Surface& src, bool keyed) {
    Blit(dst, x, y, src, Rect{0, 0, src.w, src.h}, keyed);
}

uint16_t* LockSurface(Surface& s) {
    ++s.locks;
    return s.pixels.empty() ? nullptr : s.pixels.data();
}

void UnlockSurface(Surface& s) {
    if (s.locks > 0) --s.locks;
    s.version = NextSurfaceStamp();
}

PicClass ClassifyPic(const Surface& s, PicShape& shape) {
    if (shape.cls != kUnclassed && shape.version == s.version && shape.key == s.key &&
        shape.hasKey == static_cast<uint8_t>(s.hasKey))
        return static_cast<PicClass>(shape.cls);
    size_t keyed = 0;
    if (s.hasKey)
        for (uint16_t v : s.pixels) keyed += v == s.key;
    shape.version = s.version;
    shape.key = s.key;
    shape.hasKey = static_cast<uint8_t>(s.hasKey);
    shape.cls = keyed == 0 ? kOpaque : keyed == s.pixels.size() ? kBlank : kMixed;
    return static_cast<PicClass>(shape.cls);
}

void CopyPic(Surface& dst, int x, int y, const Surface& src, PicClass cls, int w, int h, bool keyed) {
    if (cls == kBlank && keyed) return;
    w = std::min(w, src.w);
    h = std::min(h, src.h);
    int sx = 0, sy = 0;
    if (x < 0) { sx = -x; w += x; x = 0; }
    if (y < 0) { sy = -y; h += y; y = 0; }
    w = std::min(w, dst.w - x);
    h = std::min(h, dst.h - y);
    if (w <= 0 || h <= 0) return;
    const bool useKey = keyed && src.hasKey && cls != kOpaque;
    const uint16_t* in = src.pixels.data() + static_cast<size_t>(sy) * src.w + sx;
    uint16_t* out = dst.pixels.data() + static_cast<size_t>(y) * dst.w + x;
    if (useKey) {
#if defined(__SSE2__)
        if (w == kTileSize && src.w == kTileSize) {
            // A whole tile row is four blocks of eight: no loop, no tail.
            const __m128i k = _mm_set1_epi16(static_cast<short>(src.key));
            const size_t pitch = static_cast<size_t>(dst.w);
            for (int row = 0; row < h; ++row, in += kTileSize, out += pitch) {
                __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
                __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
                __m128i s2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
                __m128i s3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 24));
                __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
                __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + 8));
                __m128i d2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + 16));
                __m128i d3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + 24));
                __m128i h0 = _mm_cmpeq_epi16(s0, k), h1 = _mm_cmpeq_epi16(s1, k);
                __m128i h2 = _mm_cmpeq_epi16(s2, k), h3 = _mm_cmpeq_epi16(s3, k);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_and_si128(h0, d0), _mm_andnot_si128(h0, s0)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_or_si128(_mm_and_si128(h1, d1), _mm_andnot_si128(h1, s1)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_or_si128(_mm_and_si128(h2, d2), _mm_andnot_si128(h2, s2)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 24), _mm_or_si128(_mm_and_si128(h3, d3), _mm_andnot_si128(h3, s3)));
            }
            dst.version = NextSurfaceStamp();
            return;
        }
#endif
        for (int row = 0; row < h; ++row, in += src.w, out += dst.w) KeyedRow(out, in, w, src.key);
    } else if (w == src.w && w == dst.w) {
        std::memcpy(out, in, static_cast<size_t>(w) * h * sizeof(uint16_t));  // whole screens
    } else if (w == kTileSize) {
        for (int row = 0; row < h; ++row, in += src.w, out += dst.w)
            std::memcpy(out, in, kTileSize * sizeof(uint16_t));  // a tile row, copied inline
    } else {
        for (int row = 0; row < h; ++row, in += src.w, out += dst.w)
            std::memcpy(out, in, static_cast<size_t>(w) * sizeof(uint16_t));
    }
    dst.version = NextSurfaceStamp();
}

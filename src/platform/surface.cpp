#include "platform/surface.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MORVAINE_WIDE_COPIES 1
#endif

namespace {
// One counter for all surfaces, so a stamp never repeats across a flip.
uint32_t lastStamp = 0;

constexpr int kTileSize = 32;  // map tiles: their rows get an unrolled copy

// Eight pixels of a keyed copy: the target stays where the source is key.
#if defined(__SSE2__)
[[gnu::always_inline]] inline __m128i KeyedValue(const uint16_t* out, const uint16_t* in, __m128i k) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    const __m128i hole = _mm_cmpeq_epi16(src, k);
    return _mm_or_si128(_mm_and_si128(hole, dst), _mm_andnot_si128(hole, src));
}
[[gnu::always_inline]] inline void KeyedBlock(uint16_t* out, const uint16_t* in, __m128i k) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), KeyedValue(out, in, k));
}
[[gnu::always_inline]] inline __m128i KeyedQuadValue(const uint16_t* out, const uint16_t* in, __m128i k) {
    const __m128i src = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
    const __m128i dst = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(out));
    const __m128i hole = _mm_cmpeq_epi16(src, k);
    return _mm_or_si128(_mm_and_si128(hole, dst), _mm_andnot_si128(hole, src));
}
#endif

// One row of a keyed copy, eight pixels at a time where the CPU allows. A
// keyed copy may run over the same pixels twice with the same result, so
// the tail is one more block that ends at the row's end, not a pixel loop.
// The tail is worked out from the row as it was, before the blocks ahead
// of it are stored: loading pixels that a store still in flight covers in
// part would stall the copy until that store lands.
[[gnu::always_inline]] inline void KeyedRow(uint16_t* out, const uint16_t* in, int w, uint16_t key) {
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi16(static_cast<short>(key));
    if (w >= 8) {
        const __m128i tail = KeyedValue(out + w - 8, in + w - 8, k);
        int i = 0;
        for (; i + 8 <= w; i += 8) KeyedBlock(out + i, in + i, k);
        if (i < w) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + w - 8), tail);
        return;
    }
    if (w >= 4) {  // glyphs and small pieces
        const __m128i head = KeyedQuadValue(out, in, k);
        const __m128i tail = KeyedQuadValue(out + w - 4, in + w - 4, k);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), head);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + w - 4), tail);
        return;
    }
#endif
    for (int i = 0; i < w; ++i) out[i] = in[i] == key ? out[i] : in[i];
}

#if defined(MORVAINE_WIDE_COPIES)
// Where the processor has wide vectors (checked once), the copies of the
// play screen move sixteen pixels at a time: half the instructions of the
// keyed copies, with the same pixels.
bool wideAllowed = true;

bool WideCopies() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide && wideAllowed;
}

// Keyed rows at least sixteen wide; the tail block is worked out before
// the blocks that overlap it are stored, as in KeyedRow.
__attribute__((target("avx2"))) void KeyedRowsWide(uint16_t* out, size_t outPitch, const uint16_t* in,
                                                   size_t inPitch, int w, int h, uint16_t key) {
    const __m256i k = _mm256_set1_epi16(static_cast<short>(key));
#define MORVAINE_KEYED16(o, i)                                                              \
    _mm256_blendv_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(i)),             \
                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o)),             \
                       _mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(i)), k))
#define MORVAINE_STORE16(o, v) _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), v)
    if (w == 32) {
        for (int row = 0; row < h; ++row, in += inPitch, out += outPitch) {
            const __m256i a = MORVAINE_KEYED16(out, in), b = MORVAINE_KEYED16(out + 16, in + 16);
            MORVAINE_STORE16(out, a);
            MORVAINE_STORE16(out + 16, b);
        }
        return;
    }
    for (int row = 0; row < h; ++row, in += inPitch, out += outPitch) {
        const __m256i tail = MORVAINE_KEYED16(out + w - 16, in + w - 16);
        int i = 0;
        for (; i + 16 <= w; i += 16) MORVAINE_STORE16(out + i, MORVAINE_KEYED16(out + i, in + i));
        if (i < w) MORVAINE_STORE16(out + w - 16, tail);
    }
#undef MORVAINE_KEYED16
#undef MORVAINE_STORE16
}

// Opaque rows of a map tile.
__attribute__((target("avx2"))) void TileRowsWide(uint16_t* out, size_t outPitch, const uint16_t* in, size_t inPitch,
                                                  int h) {
    for (int row = 0; row < h; ++row, in += inPitch, out += outPitch) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + 16));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16), b);
    }
}
#endif

DrawnBoxes* watching = nullptr;

bool Inside(const Rect& r, const Rect& in) {
    return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
}

Rect Union(const Rect& a, const Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The gap along a row that still joins two boxes: the space between words.
constexpr int kJoinGap = 8;

[[gnu::noinline]] void AddDrawn(DrawnBoxes& d, const Rect& r) {
    if (d.count > 0) {
        Rect& last = d.box[d.count - 1];
        const bool near = r.x <= last.x + last.w + kJoinGap && last.x <= r.x + r.w + kJoinGap &&
                          r.y <= last.y + last.h && last.y <= r.y + r.h;
        if (near || d.count == DrawnBoxes::kMax) {
            last = Union(last, r);
            return;
        }
    }
    d.box[d.count++] = r;
}

// Called with the clipped box of every write.
inline void Drawn(const Surface& s, int x, int y, int w, int h) {
    if (watching && watching->target == &s) {
        const Rect r{x, y, w, h};
        if (!Inside(r, watching->skip)) AddDrawn(*watching, r);
    }
}

}  // namespace

void WatchDrawing(DrawnBoxes* boxes) { watching = boxes; }

void NoteDrawn(const Surface& s, int x, int y, int w, int h) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(s.w, x + w), y1 = std::min(s.h, y + h);
    if (x0 < x1 && y0 < y1) Drawn(s, x0, y0, x1 - x0, y1 - y0);
}

uint32_t NextSurfaceStamp() { return ++lastStamp; }

void MarkDrawn(Surface& s, int x, int y, int w, int h) {
    NoteDrawn(s, x, y, w, h);
    s.version = NextSurfaceStamp();
}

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
    NoteDrawn(s, 0, 0, s.w, s.h);
    s.version = NextSurfaceStamp();
}

void BlendRect(Surface& s, const Rect& r, int32_t rgb, int percent) {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(s.w, r.x + r.w), y1 = std::min(s.h, r.y + r.h);
    if (x0 >= x1 || y0 >= y1) return;
    Drawn(s, x0, y0, x1 - x0, y1 - y0);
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
    Drawn(dst, x, y, w, h);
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
    NoteDrawn(s, 0, 0, s.w, s.h);
    s.version = NextSurfaceStamp();
}

PicClass ClassifyPic(const Surface& s, PicShape& shape) {
    if (shape.cls != kUnclassed && shape.version == s.version && shape.key == s.key &&
        shape.hasKey == static_cast<uint8_t>(s.hasKey))
        return static_cast<PicClass>(shape.cls);
    size_t keyed = 0;
    int x0 = s.w, y0 = s.h, x1 = 0, y1 = 0;
    if (s.hasKey) {
        for (int y = 0; y < s.h; ++y) {
            const uint16_t* row = s.pixels.data() + static_cast<size_t>(y) * s.w;
            int first = -1, last = -1;
            for (int x = 0; x < s.w; ++x) {
                if (row[x] == s.key) {
                    ++keyed;
                } else {
                    if (first < 0) first = x;
                    last = x;
                }
            }
            if (first < 0) continue;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last + 1);
            y0 = std::min(y0, y);
            y1 = y + 1;
        }
    } else {
        x0 = y0 = 0, x1 = s.w, y1 = s.h;
    }
    shape.version = s.version;
    shape.key = s.key;
    shape.hasKey = static_cast<uint8_t>(s.hasKey);
    shape.cls = keyed == 0 ? kOpaque : keyed == s.pixels.size() ? kBlank : kMixed;
    shape.x0 = static_cast<int16_t>(std::min(x0, x1));
    shape.y0 = static_cast<int16_t>(std::min(y0, y1));
    shape.x1 = static_cast<int16_t>(x1);
    shape.y1 = static_cast<int16_t>(y1);
    return static_cast<PicClass>(shape.cls);
}

namespace {

// The source rectangle (sx, sy, w, h), inside src, at (x, y) on dst,
// clipped to dst.
void CopyRegion(Surface& dst, int x, int y, const Surface& src, int sx, int sy, int w, int h, PicClass cls,
                bool keyed) {
    if (x < 0) { sx -= x; w += x; x = 0; }
    if (y < 0) { sy -= y; h += y; y = 0; }
    w = std::min(w, dst.w - x);
    h = std::min(h, dst.h - y);
    if (w <= 0 || h <= 0) return;
    Drawn(dst, x, y, w, h);
    const bool useKey = keyed && src.hasKey && cls != kOpaque;
    // The pitches are read once: the row stores could alias the records.
    const size_t inPitch = static_cast<size_t>(src.w), outPitch = static_cast<size_t>(dst.w);
    const uint16_t* in = src.pixels.data() + sy * inPitch + sx;
    uint16_t* out = dst.pixels.data() + y * outPitch + x;
    if (useKey) {
#if defined(MORVAINE_WIDE_COPIES)
        if (w >= 16 && WideCopies()) {
            KeyedRowsWide(out, outPitch, in, inPitch, w, h, src.key);
            dst.version = NextSurfaceStamp();
            return;
        }
#endif
#if defined(__SSE2__)
        if (w == kTileSize && src.w == kTileSize) {
            // A whole tile row is four blocks of eight: no loop, no tail.
            const __m128i k = _mm_set1_epi16(static_cast<short>(src.key));
            for (int row = 0; row < h; ++row, in += kTileSize, out += outPitch) {
                KeyedBlock(out, in, k);
                KeyedBlock(out + 8, in + 8, k);
                KeyedBlock(out + 16, in + 16, k);
                KeyedBlock(out + 24, in + 24, k);
            }
            dst.version = NextSurfaceStamp();
            return;
        }
#endif
        const uint16_t key = src.key;
        for (int row = 0; row < h; ++row, in += inPitch, out += outPitch) KeyedRow(out, in, w, key);
    } else if (w == src.w && w == dst.w) {
        std::memcpy(out, in, static_cast<size_t>(w) * h * sizeof(uint16_t));  // whole screens
    } else if (w == kTileSize) {
#if defined(MORVAINE_WIDE_COPIES)
        if (WideCopies()) {
            TileRowsWide(out, outPitch, in, inPitch, h);
            dst.version = NextSurfaceStamp();
            return;
        }
#endif
        for (int row = 0; row < h; ++row, in += inPitch, out += outPitch)
            std::memcpy(out, in, kTileSize * sizeof(uint16_t));  // a tile row, copied inline
#if defined(__SSE2__)
    } else if (w >= 4 && w < kTileSize) {
        // Frame pieces and bar strips: short rows in blocks, the last one
        // overlapping, rather than a call of the library's copy per row.
        for (int row = 0; row < h; ++row, in += inPitch, out += outPitch) {
            if (w >= 8) {
                for (int i = 0; i + 8 <= w; i += 8)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + w - 8),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + w - 8)));
            } else {
                const __m128i head = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
                const __m128i tail = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + w - 4));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out), head);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + w - 4), tail);
            }
        }
#endif
    } else {
        for (int row = 0; row < h; ++row, in += inPitch, out += outPitch)
            std::memcpy(out, in, static_cast<size_t>(w) * sizeof(uint16_t));
    }
    dst.version = NextSurfaceStamp();
}

}  // namespace

void UseWideCopies(bool allowed) {
#if defined(MORVAINE_WIDE_COPIES)
    wideAllowed = allowed;
#else
    (void)allowed;
#endif
}

void CopyPic(Surface& dst, int x, int y, const Surface& src, PicClass cls, int w, int h, bool keyed) {
    if (cls == kBlank && keyed) return;
    CopyRegion(dst, x, y, src, 0, 0, std::min(w, src.w), std::min(h, src.h), cls, keyed);
}

void CopyShaped(Surface& dst, int x, int y, const Surface& src, PicShape& shape, int w, int h, bool keyed) {
    const PicClass cls = ClassifyPic(src, shape);
    if (!keyed || !src.hasKey || cls != kMixed) {
        CopyPic(dst, x, y, src, cls, w, h, keyed);
        return;
    }
    // Whole tile rows keep their unrolled copy; other pictures lose their
    // key columns as well as their key rows.
    const int x0 = src.w == kTileSize ? 0 : shape.x0;
    w = std::min(w, src.w);
    if (src.w != kTileSize) w = std::min(w, static_cast<int>(shape.x1));
    h = std::min({h, src.h, static_cast<int>(shape.y1)});
    CopyRegion(dst, x + x0, y + shape.y0, src, x0, shape.y0, w - x0, h - shape.y0, cls, true);
}

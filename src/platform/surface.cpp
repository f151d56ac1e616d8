#include "platform/surface.h"

#include <algorithm>

namespace {
// One counter for all surfaces, so a stamp never repeats across a flip.
uint32_t lastStamp = 0;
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
            // Branch-free so the compiler can copy many pixels at a time.
            for (int i = 0; i < w; ++i) {
                const uint16_t v = in[i];
                out[i] = v == key ? out[i] : v;
            }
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

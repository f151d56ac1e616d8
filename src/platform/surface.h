#pragma once
// Off-screen pixel buffers in the 16-bit display format (RGB565) and the
// rectangle copies every picture of the game is drawn with.
#include <cstdint>
#include <vector>

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Surface {
    int w = 0, h = 0;
    std::vector<uint16_t> pixels;  // row-major, w * h
    bool hasKey = false;           // source colour key set
    uint16_t key = 0;              // native value treated as transparent
    uint32_t version = 0;          // bumped by every change, so hosts present only what changed
    int locks = 0;
};

// A colour as the rules write it: 0x00BBGGRR; -1 is the invalid colour.
constexpr int32_t RGB(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }
constexpr int32_t kInvalidColour = -1;
constexpr int32_t kKeyColour = RGB(126, 102, 102);

constexpr uint16_t PackRgb565(int r, int g, int b) {
    return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3));
}
inline uint16_t ColourToNative(int32_t rgb) { return PackRgb565(rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255); }
// 565 back to 8 bits a channel, with the low bits replicated.
void NativeToRgb(uint16_t p, uint8_t& r, uint8_t& g, uint8_t& b);

uint32_t NextSurfaceStamp();
void CreateSurface(Surface& s, int w, int h);
void ReleaseSurface(Surface& s);
bool SurfaceExists(const Surface& s);
void FillSurface(Surface& s, uint16_t value);
// Every pixel of r (clipped to the surface) moved percent of the way to rgb.
void BlendRect(Surface& s, const Rect& r, int32_t rgb, int percent);

// Native value of rgb on this surface, or of its top-left pixel for the invalid colour.
uint16_t MatchColour(Surface& s, int32_t rgb);
void SetSurfaceKey(Surface& s, int32_t rgb);

// Unscaled copy of src's rectangle r to (x, y) on dst. Keyed copies leave the
// target alone where the source holds its key. Clipped to both surfaces.
void Blit(Surface& dst, int x, int y, const Surface& src, const Rect& r, bool keyed);
// Whole-surface copy.
void BlitAll(Surface& dst, int x, int y, const Surface& src, bool keyed);

// Whether the copies may use the processor's wide vectors where it has
// them (the default); off, they take the paths of an older processor.
void UseWideCopies(bool allowed);

// The fast copy of the play screen, for pictures drawn many times a frame.
// Each picture is classed once per version (all key: nothing to draw; no
// key pixel: plain row copies; mixed: keyed rows); a PicShape remembers it,
// with the box around its pixels that are not key (x1, y1 past its end).
enum PicClass : uint8_t { kUnclassed = 0, kBlank, kMixed, kOpaque };
struct PicShape {
    uint32_t version = 0;
    uint16_t key = 0;
    uint8_t hasKey = 0;
    uint8_t cls = kUnclassed;
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
PicClass ClassifyPic(const Surface& s, PicShape& shape);
// The top-left w x h of src at (x, y) on dst, clipped to dst; cls as
// ClassifyPic gave it (kMixed when unknown).
void CopyPic(Surface& dst, int x, int y, const Surface& src, PicClass cls, int w, int h, bool keyed);
// CopyPic with the picture classed through shape; a keyed copy touches only
// the box of its pixels that are not key.
void CopyShaped(Surface& dst, int x, int y, const Surface& src, PicShape& shape, int w, int h, bool keyed);

// Direct pixel access; pixels are row-major with pitch w. While the surface
// is watched, an unlock counts as drawing over all of it.
uint16_t* LockSurface(Surface& s);
void UnlockSurface(Surface& s);

// The boxes drawn onto one surface while it is watched, so a screen kept
// between frames can put back only what was drawn over it. Every copy,
// fill and blend onto the target adds the box it wrote, unless the box lies
// inside skip. A box next to the last one along its rows joins it, and a
// full list grows its last box: the list always covers all that was drawn.
struct DrawnBoxes {
    static constexpr int kMax = 64;
    const Surface* target = nullptr;
    Rect skip;
    int count = 0;
    Rect box[kMax];
};
// Start watching boxes->target (nullptr ends the watch).
void WatchDrawing(DrawnBoxes* boxes);
// For code that writes pixels itself: the box it wrote on s.
void NoteDrawn(const Surface& s, int x, int y, int w, int h);
// After pixels of the box were written by hand: noted as drawn and the
// surface stamped anew.
void MarkDrawn(Surface& s, int x, int y, int w, int h);

// Plain RGBA images and the few operations the art builder needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline Rgba Col(int r, int g, int b, int a = 255) {
    auto c = [](int v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); };
    return Rgba{c(r), c(g), c(b), c(a)};
}

// The transparent colour of keyed pictures.
inline Rgba KeyColour() { return Col(126, 102, 102); }

struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int width, int height, Rgba fill = Rgba{}) : w(width), h(height), px((size_t)width * height, fill) {}
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba& At(int x, int y) { return px[(size_t)y * w + x]; }
    const Rgba& At(int x, int y) const { return px[(size_t)y * w + x]; }
    Rgba Get(int x, int y) const { return Inside(x, y) ? At(x, y) : Rgba{}; }
    void Set(int x, int y, Rgba c) {
        if (Inside(x, y)) At(x, y) = c;
    }
};

// Alpha blend c over the pixel (x, y).
void Blend(Image& img, int x, int y, Rgba c);
// Copy src onto dst at (x, y); alpha-blended when blend is true, raw otherwise.
void Blit(Image& dst, const Image& src, int x, int y, bool blend = true);
Image Crop(const Image& src, int x, int y, int w, int h);
void FillRect(Image& img, int x, int y, int w, int h, Rgba c);
void BlendRect(Image& img, int x, int y, int w, int h, Rgba c);
// Smallest rectangle holding every pixel with alpha above threshold; returns false for an empty image.
bool AlphaBounds(const Image& img, int& x0, int& y0, int& x1, int& y1, int threshold = 0);
Image FlipX(const Image& img);
// Nearest-neighbour scaling by a whole factor.
Image ScaleInt(const Image& img, int k);
// Area-averaged (premultiplied) resampling to an arbitrary size.
Image Resample(const Image& img, int w, int h);
// Rotation about the centre by deg degrees (counter-clockwise), bilinear, canvas grown to fit.
Image Rotate(const Image& img, double deg);
// Fit the opaque part of src into a w x h box, keeping the aspect; never enlarges beyond maxUp.
Image FitInto(const Image& src, int w, int h, double maxUp = 1.0, int margin = 0);
// Replace partial alpha by all or nothing (keyed pictures have no translucency).
void HardenAlpha(Image& img, int threshold = 110);
// A one-pixel dark outline around the opaque part (reads well on any ground).
void Outline(Image& img, Rgba c);
// Multiply colours towards a tint (amount 0..1).
void Tint(Image& img, Rgba c, double amount);
void Darken(Image& img, double k);

// Flatten onto the key colour: transparent pixels become the key, opaque ones never equal it.
Image Keyed(const Image& img);
// Flatten onto an opaque colour.
Image Flatten(const Image& img, Rgba bg);

bool LoadPng(const std::string& path, Image& out);
bool SavePng(const std::string& path, const Image& img);
// 24-bit uncompressed bottom-up BMP with a BITMAPINFOHEADER.
bool SaveBmp(const std::string& path, const Image& img);

}  // namespace art

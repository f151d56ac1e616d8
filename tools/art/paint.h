// Small painting kit for the pictures drawn by our own code.
#pragma once

#include <string>

#include "image.h"

namespace art {

// Hash noise in [0, 1).
double Hash(int x, int y, int seed);
// Smooth value noise and its fractal sum, both in about [0, 1].
double ValueNoise(double x, double y, int seed);
double Fbm(double x, double y, int seed, int octaves = 4);

Rgba Mix(Rgba a, Rgba b, double t);
Rgba Shade(Rgba c, double k);  // k < 1 darker, k > 1 lighter

// Antialiased shapes (alpha-blended).
void Disc(Image& img, double cx, double cy, double r, Rgba c);
void Ring(Image& img, double cx, double cy, double r, double width, Rgba c);
void Line(Image& img, double x0, double y0, double x1, double y1, double width, Rgba c);
void Polygon(Image& img, const double* xy, int points, Rgba c);
void RoundRect(Image& img, int x, int y, int w, int h, int r, Rgba c);
// Raised or sunken edge of a rectangle.
void Bevel(Image& img, int x, int y, int w, int h, Rgba light, Rgba dark, int width = 1);
void Frame(Image& img, int x, int y, int w, int h, Rgba c, int width = 1);

// Textures.
// veins: thin dark cracks; leave them out of pieces that are repeated side by side.
Image StoneTexture(int w, int h, int seed, Rgba base, double contrast = 0.18, bool veins = true);
Image ParchmentTexture(int w, int h, int seed);
Image WoodTexture(int w, int h, int seed, Rgba base, bool vertical);
// Stone blocks laid in courses.
Image BrickTexture(int w, int h, int seed, Rgba base, int bw, int bh);

// Text helpers with the game's fonts.
void TextSmall(Image& img, int x, int y, const std::string& s, Rgba c);
void TextBig(Image& img, int x, int y, const std::string& s, Rgba c);
void TextSmallCentred(Image& img, int cx, int y, const std::string& s, Rgba c);
// Large title lettering: the big font enlarged k times with a gradient, outline and shadow.
void TitleText(Image& img, int cx, int y, const std::string& s, int k, Rgba top, Rgba bottom, Rgba outline);

}  // namespace art

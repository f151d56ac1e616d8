// Turning one manifest entry into the picture of one cell.
#pragma once

#include <string>

#include "image.h"
#include "manifest.h"
#include "sheets.h"

namespace art {

// Picture i of the entry (0 for its first number), sized to the place; false with err set on failure.
bool Render(const ManifestEntry& e, int i, const CellPlace& place, Image& out, std::string& err);
// Pictures painted by our own code, by name (drawn.cpp). arg is the entry's argument plus i.
bool Drawn(const std::string& name, int arg, int w, int h, Image& out);
// The glyph of picture n of the big or the small font, on its own background.
Image Glyph(bool big, int n);

}  // namespace art

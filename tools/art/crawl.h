// Pictures taken from the packed tile sheets of the crawl-tiles-data package.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "image.h"

namespace art {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Directory of the tile sheets; MORVAINE_CRAWL_TILES overrides the Debian path.
std::string CrawlDir();
// A loaded sheet, cached for the run; nullptr when the file cannot be read.
const Image* CrawlSheet(const std::string& file);
// The connected opaque areas of a packed sheet, in reading order.
std::vector<Rect> FindSprites(const Image& sheet, int minArea = 12);
// Sprites of a packed sheet between rows y0 and y1 found by their coloured bodies, so that drop
// shadows and outlines touching a neighbour do not join them; no box grows beyond maxSide.
std::vector<Rect> FindBodies(const Image& sheet, int y0, int y1, int maxSide = 34);

}  // namespace art

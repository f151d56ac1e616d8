// The manifest: for every picture, where it comes from. One entry a line:
//   SET FIRST[-LAST] KIND ARGS... [# note]
// KIND is one of
//   cells FILE N [STEP]          32 x 32 cells of a tile sheet on a 32-pixel grid: the Nth non-empty
//                                cell (empty cells and the sheets' question-mark cells are not counted),
//                                counting from 0 row by row, then every STEPth one after it
//   sprite FILE X Y W H [FX...]  one sprite cut from a packed tile sheet by its box
//   drawn NAME [ARG]             painted by our own code; ARG grows by one along a range
//   font big|small               the glyph rows of the two fonts
// FX: flip, attack, ghost, shade, tiny, pair, exact, up=K, rot=DEG, tint=RRGGBB:AMOUNT%
#pragma once

#include <string>
#include <vector>

namespace art {

struct ManifestEntry {
    int line = 0;
    std::string set;
    int first = 0, last = 0;
    std::string kind;
    std::vector<std::string> args;
    std::string note;
};

// Reads the manifest; false with a message on stderr for a malformed line.
bool ReadManifest(const std::string& path, std::vector<ManifestEntry>& out);

}  // namespace art

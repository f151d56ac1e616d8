// Where every picture of every sprite set sits on the seventeen sheets.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace art {

enum class Key { None, Colour, Corner };

struct SheetDef {
    const char* name;  // file name without ".bmp"
    int w, h;
};

struct CellPlace {
    int sheet = -1;  // index into Sheets()
    int x = 0, y = 0, w = 0, h = 0;
    Key key = Key::None;
};

struct SetDef {
    const char* name;
    int count;
};

const std::vector<SheetDef>& Sheets();
const std::vector<SetDef>& Sets();
int FindSet(const std::string& name);
int FindSheet(const std::string& name);
// Place of picture n of a set; false when n is outside the set.
bool PlaceOf(int set, int n, CellPlace& out);

}  // namespace art

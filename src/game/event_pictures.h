#pragma once
// What an event shows in its map cell, worked out from its words and the
// flags each time the view draws the cell, and the beam puzzle whose
// success test runs while the beam is drawn.
#include <cstdint>

struct Event;

// The character notices what hides behind this Perception requirement
// (a trap, a secret door), or sees truly.
bool SeesHidden(int reqPerception);

// What a cell's event shows: a map tile or a monster figure, or nothing.
struct CellPicture {
    enum Kind : int8_t { kNone = 0, kTile, kFigure };
    Kind kind = kNone;
    int16_t pic = 0;
};
// The pictures with the state changes that come with looking (door and
// chest defaults, the beam's success test, crushing). The first group is
// drawn right after the cell's top layer (doors, keepers, fire, holes,
// beams ...), the second after the beacon mark (traps, chests, switches,
// toggle walls, the secret-door mark); the second needs the cell's screen
// position for the crushing splat.
CellPicture EventPictureFirstPic(int x, int y);
CellPicture EventPictureSecondPic(int x, int y, int screenX, int screenY);
// One picture at its screen place, keyed and kept inside the window.
void DrawCellPicture(const CellPicture& c, int screenX, int screenY);

// The top-layer picture of map cell (x, y), which must be on the map: the
// picture of loot lying there changes once it is all taken.
int16_t TopLayerPicture(int x, int y);
// The DOOR picture for a status and required strength with or without a
// wall below; 0 for a status that has no picture.
int DoorPicture(int status, int reqStrength, bool wallBelow);
// The SIMPLE DOOR picture (0 = nothing).
int SimpleDoorPicture(int open, int pic, bool wallBelow);
// The beam's picture from its orientation and the two gem flags' values.
int BeamPicture(int orientation, int g1, int g2);
// One step of the special-order tracker: the next state from state s and
// beam picture p.
int BeamOrderStep(int s, int p);

// The flag that holds the special-order tracker's state.
constexpr int kBeamOrderFlag = 2442;

// The occupancy grid: what stands on each cell of the current level
// (monsters, pushable blocks, boats) and which event owns it. Saved games
// keep a copy; the rules build it from the level's events.
#pragma once

#include <cstdint>

namespace Occupant {
constexpr int16_t Free = -1;
constexpr int16_t Extension = 1;   // another cell of a multi-cell monster
constexpr int16_t Monster = 806;   // anchor (top-left) cell of a monster
constexpr int16_t Block = 802;     // pushable block
constexpr int16_t Boat = 805;
}  // namespace Occupant

struct OccupancyCell {
    int16_t kind;
    int16_t eventX;
    int16_t eventY;
};
static_assert(sizeof(OccupancyCell) == 6);

constexpr int kOccupancySize = 50;

// Indexed [x][y].
extern OccupancyCell gOccupancy[kOccupancySize][kOccupancySize];

// Every cell free.
void ClearOccupancy();
// The cell, or nullptr outside the map.
OccupancyCell* OccupancyAt(int x, int y);

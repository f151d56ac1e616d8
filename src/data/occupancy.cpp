/*
 * Holds the occupancy grid, which starts as zeros and not as Free (-1), so it must be cleared or
 * filled before use.
 */
#include "data/occupancy.h"

OccupancyCell gOccupancy[kOccupancySize][kOccupancySize];

void ClearOccupancy()
{
    for (auto& column : gOccupancy)
        for (auto& c : column) c = {Occupant::Free, -1, -1};
}

OccupancyCell* OccupancyAt(int x, int y)
{
    if (x < 0 || x >= kOccupancySize || y < 0 || y >= kOccupancySize) return nullptr;
    return &gOccupancy[x][y];
}

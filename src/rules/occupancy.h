// Building the occupancy grid from the level's events, and the footprints
// of monsters.
#pragma once

#include "data/occupancy.h"

// Rebuild the grid from the events of the current level.
void BuildOccupancy();

// Footprint of a monster picture: width and height in cells (1 or 2).
void MonsterFootprint(int pic, int& w, int& h);
// Footprint of a monster number (1 x 1 for a number out of range).
void MonsterNumberFootprint(int monsterNumber, int& w, int& h);

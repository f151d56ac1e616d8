#pragma once
// The random dungeon generator's core: rooms and corridors carved into a
// grid of bottom tiles, with the openings that carry doors. No screen; the
// editor's dialog copies the result into the level.
#include <cstdint>
#include <string>
#include <vector>

#include "data/level.h"

// The rock a generation starts from; a cell still holding it is unused.
constexpr int16_t kDungeonRock = 16;

struct DungeonSettings {
    int rooms = 40;        // 20..100
    int16_t floor = 8;
    int16_t wall = 44;
    int mode = 1;          // 0 random, 1 corridors first
    int symmetryRoom = 0;  // 0 none, else the feature count at which the west half is mirrored
    int symmetry = 0;      // 0 top rows, 1 bottom rows, 2 all rows
    bool mirrorDoors = true;
    uint32_t seed = 1;
};

struct DungeonRoom {
    int x, y, w, h;  // interior
    int openX = -1, openY = -1;  // the opening to the room it grew from (none for the first)
};

struct DungeonMap {
    int16_t tile[kMapSize][kMapSize];
    bool door[kMapSize][kMapSize];
    std::vector<DungeonRoom> rooms;
    int features = 0;  // placed after the first room
    int startX = -1, startY = -1;  // a cell of the first room
    bool stopped = false;
};

// The editor dialog's settings, kept for the program run (the seed is the
// last dungeon's, so it can be made again).
extern DungeonSettings gDungeonSettings;
void ResetDungeonSettings();

// Empty when the settings can be generated, else why not (a floor equal to
// the wall, or either equal to the rock, could not be walked).
std::string DungeonSettingsProblem(const DungeonSettings& s);

// Generate into `map`. `stop` (may be null) is asked now and then; true
// ends the generation and keeps what was carved. False when the settings
// are refused (nothing is written then).
bool GenerateDungeon(const DungeonSettings& s, DungeonMap& map, bool (*stop)() = nullptr);

// Replace the level in memory with the dungeon: the bottom layer, wall
// access on wall cells and open elsewhere, a simple door on each opening.
void ApplyDungeon(const DungeonMap& map, int16_t wall);

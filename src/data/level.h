// The level block: the one level in memory and its files. Cells are (x, y), x west to east, y north to
// south; every per-cell array is indexed [x][y].
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "events/event.h"

constexpr int kMapSize = 50;
// The play screen's window onto the map, cells across and down: what the
// character sees, what a spell may aim at and where monsters act.
constexpr int kViewCells = 13;
constexpr int kZoneCount = 6;
constexpr int kTextCount = 50;
constexpr int kTextLines = 12;
constexpr int kTextLineSize = 26;
constexpr int kScriptCount = 7;
constexpr int kScriptLines = 200;
constexpr int kScriptOperands = 5;
constexpr int kLevelSize = 147808;

namespace Access {
constexpr int16_t Exit = 814, Open = 815, Overhang = 816, Blocked = 817, Wall = 818, Water = 819;
}
// A bump reaches the event of a cell only where the character cannot walk.
constexpr bool BumpReaches(int access) { return access == Access::Blocked || access == Access::Wall; }

// Edges, in the order of the exit arrays.
namespace Edge {
constexpr int North = 0, South = 1, East = 2, West = 3;
}

namespace Temperature {
constexpr int16_t VeryCold = 0, VeryHot = 1, Normal = 2;
}

// One script: a title and 200 lines of opcode, text and five operands.
struct Script {
    char title[58];
    int16_t opcode[kScriptLines];
    char text[kScriptLines][57];
    int16_t operand[kScriptLines][kScriptOperands];
};
static_assert(sizeof(Script) == 13858);
static_assert(offsetof(Script, opcode) == 58);
static_assert(offsetof(Script, text) == 458);
static_assert(offsetof(Script, operand) == 11858);

struct Level {
    char zoneNames[kZoneCount][26];
    int16_t bottomLayer[kMapSize][kMapSize];
    int16_t topLayer[kMapSize][kMapSize];
    int16_t accessLayer[kMapSize][kMapSize];
    int16_t restLayer[kMapSize][kMapSize];
    int16_t zoneLayer[kMapSize][kMapSize];
    // 0 = no event in the cell, anything else = the cell has one (held in
    // gLevelEvents). In the file only zero / non-zero matters.
    uint32_t eventGrid[kMapSize][kMapSize];
    char texts[kTextCount][kTextLines][kTextLineSize];
    Script scripts[kScriptCount];
    int16_t exitLevel[4];
    int16_t altExitLevel[4];
    int16_t exitFlag[4];
    int16_t exitOp[4];
    int16_t exitValue[4];
    int16_t temperature;
    int16_t midiTrack;
    int16_t unused;
};
static_assert(sizeof(Level) == kLevelSize);
static_assert(offsetof(Level, zoneNames) == 0);
static_assert(offsetof(Level, bottomLayer) == 156);
static_assert(offsetof(Level, topLayer) == 5156);
static_assert(offsetof(Level, accessLayer) == 10156);
static_assert(offsetof(Level, restLayer) == 15156);
static_assert(offsetof(Level, zoneLayer) == 20156);
static_assert(offsetof(Level, eventGrid) == 25156);
static_assert(offsetof(Level, texts) == 35156);
static_assert(offsetof(Level, scripts) == 50756);
static_assert(offsetof(Level, exitLevel) == 147762);
static_assert(offsetof(Level, altExitLevel) == 147770);
static_assert(offsetof(Level, exitFlag) == 147778);
static_assert(offsetof(Level, exitOp) == 147786);
static_assert(offsetof(Level, exitValue) == 147794);
static_assert(offsetof(Level, temperature) == 147802);
static_assert(offsetof(Level, midiTrack) == 147804);
static_assert(offsetof(Level, unused) == 147806);

// The current level and the events of its cells. A cell's record in
// gLevelEvents is meaningful only while its eventGrid slot is non-zero.
extern Level gLevel;
extern Event gLevelEvents[kMapSize][kMapSize];

// Zero the block and every event (as at program start).
void ResetLevel();

// Inline: the play screen asks these of every cell it draws.
inline bool InMap(int x, int y) { return x >= 0 && x < kMapSize && y >= 0 && y < kMapSize; }
// The cell's event, or nullptr when the cell is outside the map or empty.
inline Event* EventAt(int x, int y) {
    if (!InMap(x, y) || gLevel.eventGrid[x][y] == 0) return nullptr;
    return &gLevelEvents[x][y];
}
// Put ev into the cell (replacing any event there). False outside the map.
bool SetEventAt(int x, int y, const Event& ev);
// Remove the cell's event.
void RemoveEvent(int x, int y);
// The condition of the event in cell (x, y); false when the cell has none.
bool EventActive(int x, int y);
// Access code of a cell; outside the map counts as a wall.
int16_t AccessAt(int x, int y);
// Line of text number `text` (0..49), read up to its buffer end; "" when
// either number is out of range.
std::string LevelTextLine(int text, int line);

// "LevelData/Level<n>.dat", relative to the data root.
std::string LevelFileName(int number);
std::string LevelPath(int number);
bool LevelExists(int number);

// A level image that stands in for the file of level `number` (the editor's
// playtest plays the level in memory, unsaved edits and all): LoadLevel
// and LevelExists take it instead of the file until it is cleared.
// ResetLevel clears it too.
void SetLevelStandIn(int number, const std::string& image);
void ClearLevelStandIn();

// Load level `number`. Missing file: "  Level does not exist!" (unless
// quiet), returns 0. A file whose size does not match its event grid is
// refused with a message naming it. On any failure the level in memory is
// unchanged.
bool LoadLevel(int number, bool quiet);
// The same from a memory image; `name` names it in messages.
bool LoadLevelFromMemory(const void* data, size_t size, const std::string& name);
// A level read apart from the one in memory (reports scan the world so).
struct LevelRecord {
    Level block;
    Event events[kMapSize][kMapSize];  // meaningful where block.eventGrid is non-zero
};
// Read level `number` into `out` without a message; false when its file is
// missing or damaged (the damage goes to the log).
bool ReadLevelRecord(int number, LevelRecord& out);
// The file image of the current level (block, then events row by row).
std::string LevelImage();
// Write the current level to `path` (atomically). Failures are reported.
bool SaveLevelFile(const std::string& path);
// Release every event and empty every slot.
void ClearEvents();
// An empty level with groundTile everywhere. Does not release events.
void NewLevel(int16_t groundTile);

// Destination of leaving by edge d with its flag-controlled alternative;
// -1 no exit, 0 closed edge.
int ExitDestination(int edge);

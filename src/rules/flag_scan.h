#pragma once
// The flag reports' core: which flags the levels use, which they share by
// mistake, which events lack a text, and where a flag, item, event type or
// tile is used. Each report reads the level files into its own record and
// takes the level being edited from memory in place of its file, so the
// level in memory is never touched.
#include <string>
#include <vector>

#include "data/level.h"

// The levels a report reads.
struct ScanRange {
    int first = 1, last = 100;
    int except = -1;  // a level to leave out; -1 none
    // The level in memory and its number: scanned in place of that file.
    int editedNumber = 0;
    const Level* edited = nullptr;
    const Event (*editedEvents)[kMapSize] = nullptr;
};

// Flags the program itself reads or writes.
const std::vector<int>& BuiltInFlags();

// "Free = s" or "Free = s - e" for every run of unused flags 1..4999.
std::vector<std::string> FreeFlagEntries(const ScanRange& range);
// One line for each flag used twice where one use was meant.
std::vector<std::string> FlagConflicts(const ScanRange& range, bool items);
// An event whose text, when it shows, is missing: -1 where the game would
// say "MISSING TEXT MESSAGE!", or a number naming no text or an empty one.
bool TextMissing(const Level& level, const Event& ev);
std::vector<std::string> MissingTexts(const ScanRange& range);
std::vector<std::string> FindFlagUses(const ScanRange& range, int flag);
std::vector<std::string> FindItemUses(const ScanRange& range, int item);
std::vector<std::string> FindEventUses(const ScanRange& range, int type);
// Cells of either picture layer showing `tile` (each layer counts).
int CountTileUses(const ScanRange& range, int tile);

// The cell a report line names ("Lvl=3, X=4, Y=5"; the later one of a
// conflict), when it names one: script lines and free runs name none.
bool ReportLineCell(const std::string& line, int& level, int& x, int& y);

// The uses of `flag` on one level (the check and the cheat menu).
std::vector<std::string> FlagUsesOnLevel(int number, const Level& level, const Event (*events)[kMapSize], int flag);

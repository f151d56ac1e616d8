#pragma once
// What a level points at beyond the line or cell it is written in: the
// marks its scripts go to and the levels its exits, portals and teleports
// lead to. The world compiler warns about these and the editor's level check
// lists them, from the same functions.
#include <functional>
#include <string>
#include <vector>

#include "data/level.h"

// True when text t of the level has no letter on any of its lines.
bool TextBlank(const Level& level, int t);

// A script line that goes nowhere: a go-to to a mark its script lacks, a CSC
// to a script that does not exist, a USE with no choice.
struct ScriptSlip {
    int script = 0, line = 0;
    std::string text;
};
// The slips of script `n` of `level`, in line order.
std::vector<ScriptSlip> ScriptSlips(const Level& level, int n);

// One place that sends the character to another level.
struct LevelLink {
    int dest = 0;
    std::string what;  // "the north exit", "the portal at (3, 4)", "TEL in script 2 line 7"
    int x = -1, y = -1;  // the event's cell, -1 for exits and scripts
    int script = -1, line = -1;
};
// Every link of the level whose destination is a level number above 0 (0 and
// -1 mean none); `events` is read where the block's event grid is non-zero.
std::vector<LevelLink> LevelLinks(const Level& level, const Event (*events)[kMapSize]);

#pragma once
// The editor's level check: the problems of one level that the editor lets
// an author make and play then trips over (jumps to marks that are not
// there, exits to missing levels, empty texts, numbers past their tables,
// monsters sharing or lacking a status flag, big monsters inside walls,
// flag operations that hold a comparison and so never change their flag,
// chests and devices a bump cannot reach, chests with no picture).
// Plain functions on a level record, so tests and the module checks call
// them without a screen.
#include <functional>
#include <string>
#include <vector>

#include "data/level.h"

struct LevelProblem {
    int x = -1, y = -1;  // the cell to look at; -1 when there is none (an exit, an unused script)
    std::string text;
};

// "x,y: text", or "-: text" without a cell.
std::string ProblemLine(const LevelProblem& p);

// Every problem of `level`, whose events are read where its event grid is
// non-zero: exits first, then the cells row by row, then the scripts.
// `levelExists` says whether a destination level is there. The monster table
// (gMonsters) gives the size of each monster.
std::vector<LevelProblem> CheckLevel(const Level& level, const Event (*events)[kMapSize],
                                     const std::function<bool(int)>& levelExists);

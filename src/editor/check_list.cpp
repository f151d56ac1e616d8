/*
 * Runs the level check on gLevel and gLevelEvents, lists the problems and turns the chosen one
 * into a cell to jump to.
 */
#include "editor/check_list.h"

#include <string>
#include <vector>

#include "data/level.h"
#include "editor/result_list.h"
#include "platform/widgets.h"
#include "rules/level_check.h"

CellJump LevelCheckScreen(int number) {
    // The level being checked counts as existing whatever LevelExists says, so links to itself are
    // accepted.
    const std::vector<LevelProblem> problems =
        CheckLevel(gLevel, gLevelEvents, [number](int n) { return n == number || LevelExists(n); });
    std::vector<std::string> lines;
    for (const LevelProblem& p : problems) lines.push_back(ProblemLine(p).substr(0, 95));
    const std::string note = problems.empty() ? "No problems found."
                             : std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems") +
                                   ": click one, or choose with Up and Down and press Enter, to go to its cell.";
    const int chosen = PickFromList("LEVEL CHECK: LEVEL " + std::to_string(number), lines,
                                    ListLayout{30, 80, 12, 390, 0, 1}, note, kBlack,
                                    [&](int k) { return problems[k].x >= 0; });
    if (chosen < 0) return CellJump{};
    return CellJump{number, problems[chosen].x, problems[chosen].y};
}

#include "game/travel.h"

#include <string>

#include "data/game_state.h"
#include "data/level.h"
#include "data/report.h"
#include "game/view.h"
#include "platform/audio.h"
#include "rules/occupancy.h"

bool TeleportTo(int level, int x, int y, bool skipSolidCheck)
{
    if (!InMap(x, y)) {
        ReportProblem("Teleport to a cell outside the map (" + std::to_string(x) + ", " +
                      std::to_string(y) + ") ignored");
        return false;
    }
    Character& pc = gGame.pc;
    // Before anything moves: a world without the level would otherwise put
    // the character at those coordinates of this one, maybe into rock.
    if (!LevelExists(level)) {
        ComposeGameScreen();
        DataMessage(180, 180, "ERROR: Level not found!", "");
        return false;
    }
    if (level != pc.level) {
        // A damaged file has been reported and this level is still loaded.
        if (!LoadLevel(level, false)) return false;
        pc.level = static_cast<int16_t>(level);
        BuildOccupancy();
        PlayLevelTune();
    }
    pc.x = static_cast<int16_t>(x);
    pc.y = static_cast<int16_t>(y);
    if (!skipSolidCheck) {
        int16_t code = AccessAt(pc.x, pc.y);
        if (code == Access::Blocked || code == Access::Wall) {
            // Composed (twice, as the box has always stood over it), not shown.
            ComposeGameScreen();
            ComposeGameScreen();
            DataMessage(250, 190, "You have teleported into", "a solid space!");
            pc.hp = 0;
        }
    }
    return true;
}

EdgeExit ExitThroughEdge(int edge)
{
    if (edge < 0 || edge > 3) return EdgeExit::None;
    int16_t code = gLevel.exitLevel[edge];
    if (code == -1) return EdgeExit::None;
    if (code == 0) return EdgeExit::Closed;
    Character& pc = gGame.pc;
    int x = pc.x, y = pc.y;
    bool onEdge = (edge == Edge::North && y == 0) || (edge == Edge::South && y == kMapSize - 1) ||
                  (edge == Edge::East && x == kMapSize - 1) || (edge == Edge::West && x == 0);
    if (!onEdge || AccessAt(x, y) != Access::Exit) return EdgeExit::None;
    int dest = ExitDestination(edge);
    // Load first: a missing destination leaves the character where it was.
    if (!LoadLevel(dest, false)) return EdgeExit::Missing;
    if (edge == Edge::North || edge == Edge::South)
        pc.y = static_cast<int16_t>(kMapSize - 1 - y);
    else
        pc.x = static_cast<int16_t>(kMapSize - 1 - x);
    pc.level = static_cast<int16_t>(dest);
    BuildOccupancy();
    PlayLevelTune();
    return EdgeExit::Taken;
}

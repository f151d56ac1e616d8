/*
 * Builds a playable state in order: the character is reset, given its values and placed, then the
 * level is loaded and the occupancy built.
 */
#include "game/quick_start.h"

#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/report.h"
#include "game/screen_hooks.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/widgets.h"
#include "rules/creation.h"
#include "rules/occupancy.h"

void InstallPlayHooks() { UseScreenDataHooks(); }

bool StartFreshGame(int level, int x, int y) {
    ResetNewCharacter();
    Character& pc = gGame.pc;
    SetFixedString(pc.name, "Tester");
    pc.sex = 0;
    ApplyFinishingValues();
    pc.level = static_cast<int16_t>(level);
    pc.x = static_cast<int16_t>(x);
    pc.y = static_cast<int16_t>(y);
    gGame.saveSlot = 0;
    // On failure the character's name, position and save slot have already been overwritten.
    if (!LoadLevel(level, false)) return false;
    BuildOccupancy();
    return true;
}

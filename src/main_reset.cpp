/*
 * Restores the program-wide state by calling each module's own reset in turn, then clearing by
 * hand the few globals that are plain fields. The audio device state and the two screen surfaces
 * are not among them.
 */
#include "main_reset.h"

#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/occupancy.h"
#include "data/report.h"
#include "data/settings.h"
#include "editor/cheat_menu.h"
#include "editor/editor_view.h"
#include "editor/flag_reports.h"
#include "events/script.h"
#include "events/services.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "rules/combat.h"
#include "rules/items.h"
#include "rules/random.h"

void ResetProgramState() {
    ResetLevel();
    ResetGameState();
    ResetDatabases();
    ClearOccupancy();
    ResetDataHooks();
    ResetGameSpeed();
    ResetDeathCause();
    ResetItemRules();
    SeedRandom(1);
    ResetScriptScenes();
    ResetServiceScenes();
    ResetSight();
    ForgetKeptScreens();
    // Cleared singly: a whole new DisplayState would also drop both surfaces and their version
    // stamps.
    display.skipRedraw = false;
    display.quitProgram = false;
    // With both function pointers null, PlayLevelTune can still stop a tune but starts none.
    levelTuneSource = LevelTuneSource{};
    ResetWorldEditor();
    ResetCheatMenu();
    ResetFlagReports();
}

#pragma once
// The level's scripts: conversations and scripted scenes, shown on the big
// scroll in place of the map view.

#include <cstdint>

#include "data/script_ops.h"

// Lines a run may execute without waiting for the player before it is
// stopped as a loop: fifty times a whole script.
constexpr int kScriptLoopBudget = 10000;

// The interpreter's state while one script runs; nothing of it outlives
// the run.
struct ScriptRun {
    int script = 0;  // 0..6
    int line = 0;    // 0..199
    int row = 90;    // screen y of the last printed line
    int x = 0, y = 0;             // the cell of the event whose script runs
    int sinceWait = 0;            // lines since the player last answered
    bool stopped = false;
    bool selectModule = false;    // stopped by SEM: the module screen follows
};

// Run script `script` (0..6) of the current level for the event in (x, y).
void RunScript(int script, int x, int y);

// The pieces of a run, for tests and the benchmark.
// Redraw the scroll with the current script's title and rule; row 90.
void ClearScriptWindow(ScriptRun& run);
// Execute lines from run.line on until the run stops or passes line 199.
void ExecuteScript(ScriptRun& run);
// Hand over one item promised to cell (x, y) of this level; 1 when given.
bool GivePendingItem(ScriptRun& run);

// The module screen and the closing sequence belong to the front end, which
// installs them here; until then SEM and WIN only stop the run.
struct ScriptScenes {
    void (*selectModule)() = nullptr;
    void (*endOfGame)() = nullptr;
};
extern ScriptScenes scriptScenes;
void ResetScriptScenes();

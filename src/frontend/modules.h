#pragma once
// The module selection screen and the closing sequence of the main quest.

constexpr int kModuleRows = 8;
constexpr int kModuleLastTop = 12;  // kModuleCount - kModuleRows

// Where choosing module m would start the character; false when the module
// is empty or its start lies outside the map.
struct ModuleStart {
    int map = 0, x = 0, y = 0;
    bool special = false;  // a story start that replaces the module's own
};
bool ModuleStartOf(int module, ModuleStart& start);
// The module's completion mark is set (only modules 0..2 have one).
bool ModuleCompleted(int module);

// The screen for first row `top` and module `selected`, flipped.
void DrawModuleList(int top, int selected);
// Pick a module and go to its start; may load another level.
void SelectModule();
// The closing text rising over the victory picture, with its own tune,
// until Escape. Changes nothing in the game.
void EndOfGame();
// Let scripts reach the two screens above (SEM and WIN).
void InstallScriptScenes();

#pragma once
// The shell's own dialogs.
#include <cstdint>

// The picture chooser over MapTiles; page (0..3) is the caller's, kept
// between calls. Returns the chosen tile, or `tile` on Cancel.
int16_t TilePicker(int16_t tile, int& page);
// Mode 0 saves, 1 loads level `number` (0..64, changed in the dialog).
// True when the level was saved or loaded.
bool LevelFileDialog(int mode, int& number);
void ExitsEditor();
void ClearDialog(int16_t tile);
void OverviewMap(int& x0, int& y0);

// With unsaved edits, ask before they are thrown away: true when the
// caller may go on (nothing changed, or the author said Yes).
bool ConfirmDiscard();
// Save the level as `number`: asks before overwriting (keeping the old file
// as .bak) and writes the world text source when the world has one.
bool EditorSaveLevel(int number);

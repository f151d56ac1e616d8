#pragma once
// Playtest from the cursor: the level in memory, unsaved edits and all,
// played by a fresh test character from one cell, with saving off.

// Play from cell (x, y) of the level in memory until the player leaves
// (Ctrl+Q, Escape, the options' Quit) or the character dies. Afterwards the
// level, the game record, the occupancy and the hooks are exactly as they
// were. False, with nothing played, when the cell is off the map or the
// level cannot be started.
bool Playtest(int x, int y);

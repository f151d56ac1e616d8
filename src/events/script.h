#pragma once
// The level's scripts: conversations and scripted scenes.

// Run script `script` (0..6) of the current level for the event in (x, y).
void RunScript(int script, int x, int y);

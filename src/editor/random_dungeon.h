#pragma once
// The random dungeon generator of the world editor.
#include "rules/dungeon.h"

// The dialog's settings, kept for the program run (the seed of the last
// dungeon made, so it can be made again).
extern DungeonSettings gDungeonSettings;
void ResetDungeonDialog();

// The dialog; the caller makes the visit one undo step.
void RandomDungeon();

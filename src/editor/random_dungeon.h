#pragma once
// The random dungeon generator of the world editor.
#include "rules/dungeon.h"

// The dialog; the caller makes the visit one undo step.
void RandomDungeon();

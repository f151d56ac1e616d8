#pragma once
// The editor's level check: the problems of the level in memory in pages
// (the checks themselves are rules/level_check).
#include "editor/editor_view.h"

// The check of the level in memory, numbered `number`. A problem chosen by
// a click or Enter gives the cell to jump to; Quit gives no cell.
CellJump LevelCheckScreen(int number);

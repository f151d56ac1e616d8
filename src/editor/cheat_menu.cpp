#include "editor/cheat_menu.h"

// Placeholder until the cheat page is written.
void CheatMenu() {}

#include "rules/monsters.h"

// Placeholder: monsters stand still until their moves are written.
void MonstersTurn() {}

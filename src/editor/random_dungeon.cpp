#include "editor/random_dungeon.h"

// Placeholder until the generator is built: returns at once.
void RandomDungeon() {}

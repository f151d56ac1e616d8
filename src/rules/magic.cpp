#include "rules/magic.h"

// Placeholder until wands are written.
void UseWand() {}

// Placeholder until scrolls and the devices are written: nothing happens and
// the item is kept.
int UseMagicItem(int, bool&) { return 0; }

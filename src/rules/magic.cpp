#include "rules/magic.h"

// Placeholder until wands are written.
void UseWand() {}

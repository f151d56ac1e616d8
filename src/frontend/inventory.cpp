#include "frontend/inventory.h"

// Placeholder until the inventory screen is written: nothing opens, no time passes.
int InventoryScreen(int) { return 0; }

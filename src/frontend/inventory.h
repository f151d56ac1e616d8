#pragma once
// The inventory screen: the backpack, the figure with its slots, and the
// character sheet.

// The inventory screen on its statistics (0) or item (1) page. 1 when a
// turn passed while it was open.
int InventoryScreen(int page);

// The screen's page composed on the back buffer, nothing held (benchmarks, shots).
void ComposeInventoryScreen(int page);

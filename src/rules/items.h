#pragma once
// Items the character owns: what is carried and worn, and the inventory.

// 1 when a backpack cell holds an item of that number (worn items do not count).
int IsCarrying(int item);
// 1 when an equipment slot holds an item of that number.
int IsWearing(int item);

// The inventory screen on its statistics (0) or item (1) page. 1 when a
// turn passed while it was open.
int InventoryScreen(int page);

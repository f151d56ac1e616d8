#pragma once
// Scrolls, wands and their effects.

// Use the wand in the wand slot (the caller ends the turn).
void UseWand();

// A scroll, the shrinking device or the flute used from the inventory
// (backpack entry `entry`, held). 1 when the item is used up (the caller
// frees it); closeInventory is set when the inventory must close.
int UseMagicItem(int entry, bool& closeInventory);

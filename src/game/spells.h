#pragma once
// Casting, as the player sees it: the scrolls, the wand in hand with its
// target cursor, the shrinking device with its initiation sequence and the
// flute. The numbers are in rules/magic.
struct WandSpell;

// The wand in the wand slot, from the game screen (the caller ends the turn).
void UseWand();
// The wand cursor over the 13 x 13 view; 1 when the spell was cast (and its
// mana spent), 0 when cancelled.
int TargetWand(const WandSpell& w);
// The spell on view cell (i, j) and the area around it.
void CastWand(const WandSpell& w, int i, int j);

// A scroll used from the inventory (backpack entry `entry`).
void CastScroll(int entry, bool& usedUp, bool& closeInventory);
// The teleport cursor; 1 when the character was moved.
int TargetTeleport();
// The beacon scroll; 1 when it returned the character to the beacon.
int UseBeacon();
// The node puzzle of the shrinking device.
void InitiationPuzzle();

// A scroll, the shrinking device or the flute used from the inventory. 1
// when the item was used up (the entry is then free); closeInventory is
// set when the screen must close.
int UseMagicItem(int entry, bool& closeInventory);

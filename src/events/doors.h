#pragma once
// Doors, locks, chests, cracked walls, floor items and traps.

// Touch handlers (the cell was solid and its event active).
void DoorEvent(int type, int x, int y);
void SimpleDoorEvent(int type, int x, int y);
void CrackEvent(int type, int x, int y);
void ChestEvent(int type, int x, int y, int dx, int dy);
// mode 1: the six items of an ITEMS event; mode 0: the one ITEM.
void FloorItemsEvent(int type, int x, int y, int dx, int dy, int mode);

// The screen on which the items of the event in (x, y) are taken: one slot
// (mode 0) or six (mode 1). The slots' base flag is the word at byte
// 20 + 2 * shift of the record and item k the triple at 22 + 2 * (3k + shift):
// shift 0 for ITEM, ITEMS, DIG and SEARCH, 5 for a CHEST. An item lies there
// while its flag is a flag number holding 0 and its number is 1..299; taking
// it sets the flag to -1. Gold goes to the purse, a key to the key ring,
// anything else to the backpack; what does not fit stays. D, Escape or the
// "Done" button end it.
void InvestigateScreen(int x, int y, int type, int mode, int shift);
// 1 when nothing is left to take by the same rule (a CHEST's slots for a
// chest, the ITEMS / ITEM layout otherwise).
int IsFloorEmpty(int type, int x, int y, int mode);

// Step handler. 1 when an armed trap went off.
int TrapStep(int type, int x, int y);

// The word of the door menu for a required strength (" Wooden" .. " Vault").
const char* DoorMaterial(int reqStrength);
// Trap and cave-in damage before resistance: damage less a random part of half of
// it; 0 for damage below 1, the whole damage when half of it is below 1.
int HazardDamage(int damage);
// "Acid" .. "Fall"; "None" for a type outside 0..6.
const char* TrapDamageName(int damageType);

#pragma once
// Doors, locks, chests, cracked walls, floor items and traps.

// Touch handlers (the cell was solid and its event active).
void DoorEvent(int type, int x, int y);
void SimpleDoorEvent(int type, int x, int y);
void CrackEvent(int type, int x, int y);
void ChestEvent(int type, int x, int y, int dx, int dy);
// mode 1: the six items of an ITEMS event; mode 0: the one ITEM.
void FloorItemsEvent(int type, int x, int y, int dx, int dy, int mode);

// Step handler. 1 when an armed trap went off.
int TrapStep(int type, int x, int y);

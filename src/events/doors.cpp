#include "events/doors.h"

// Placeholders: each handler returns at once and changes nothing until the
// doors and chests are written.
void DoorEvent(int, int, int) {}
void SimpleDoorEvent(int, int, int) {}
void CrackEvent(int, int, int) {}
void ChestEvent(int, int, int, int, int) {}
void FloorItemsEvent(int, int, int, int, int, int) {}
int TrapStep(int, int, int) { return 0; }

// Restoring a saved game: the record read, the level it stands on loaded,
// the occupancy from the save and the doors that must stand open.
#pragma once

// Read the slot's save file and rebuild the world around it. A missing or
// wrong-size file is refused with a message and nothing changes.
bool LoadGame(int slot);
// Open every simple door that a monster or the character stands in.
void OpenOccupiedDoors();

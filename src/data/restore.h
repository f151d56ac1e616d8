// Saving and restoring a game. A save file is the game record, then the
// doors of the level in play, so a restore finds each simple door open or
// shut as it was left; saves from before the doors were kept are the record
// alone and still load, with the doors as the level file has them.
#pragma once

#include <string>

// Take the lowest free slot for the new character, write its save, then
// mark the slot used and write the index. 0 when no slot or a write failed
// (the index is left as it was and no new file remains).
bool SaveNewCharacter();
// Save onto `slot` under the slot name `name`: the file, then the index.
// A slot that was free is either used with its file or still free.
bool SaveGameAs(int slot, const std::string& name);
// Copy occupancy into savedOccupancy and write the slot's save file;
// "     - Game Saved! -" when showMessage and it worked. A read-only save
// file is not replaced.
bool SaveGame(bool showMessage, int slot);

// Read the slot's save file and rebuild the world around it. A missing or
// wrong-size file is refused with a message and nothing changes.
bool LoadGame(int slot);
// Open every simple door that a monster or the character stands in.
void OpenOccupiedDoors();

// The restore and save screens: the nine slots, load, save and delete.
#pragma once

// The main menu's Restore Character: true when a game was loaded.
bool RestoreCharacter();
// The options menu's Save Game: name a slot and write the game to it.
void SaveCharacter();

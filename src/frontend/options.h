#pragma once
// Changing the settings: the per-game ones kept in GameState (hardness,
// combat speed, music, footsteps) in the Game Options menu of the game
// screen, and the game speed on its page of the main menu.
#include <cstdint>

#include "data/settings.h"

// Reads the file; when it cannot be opened (or is not two bytes) uses the
// default and writes it. A value outside 0..100 is held within that range.
void LoadGameSpeed();
// Writes the file atomically; when it cannot be created, shows the
// missing-directories page (if the data is missing) and returns false.
bool SaveGameSpeed();
// The main menu's Game Speed page.
void GameSpeedScreen();

// Per-game setting names, as the menus show them.
extern const char kHardnessNames[5][12];     // "Easy" .. "Hellish"
extern const char kCombatSpeedNames[5][11];  // "Very Slow" .. "Fast"

// The game loop's options menu. True when the player chose to quit the
// game (the game loop then ends), false otherwise.
bool GameOptions();

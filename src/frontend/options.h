#pragma once
// Settings: the per-game ones kept in GameState (hardness, combat speed,
// music, footsteps), changed in the Game Options menu of the game screen,
// and the one program-wide setting, the game speed, kept in its own file.
#include <cstdint>

// Pause after every game turn: 0 (fast) .. 100 (slow); a turn waits
// gameSpeed x 2 ms, the editor's map scroll gameSpeed ms a step.
constexpr int16_t kDefaultGameSpeed = 50;
constexpr int16_t kMaxGameSpeed = 100;
extern int16_t gameSpeed;
void ResetGameSpeed();

// Two bytes, little-endian, no header.
extern const char* const kGameSpeedFile;  // "GameData/GameSpeed.dat"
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

// The side-panel pages of the game screen for scroll views 3, 4, 5 and 6;
// the game-screen redraw calls them, onto the back buffer.
void DrawOptionsPanel();
void DrawHardnessPanel();
void DrawAudioPanel();
void DrawCombatSpeedPanel();

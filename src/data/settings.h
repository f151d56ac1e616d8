#pragma once
// The one program-wide setting, the game speed, kept in its own file. The
// per-game settings (hardness, combat speed, music, footsteps) are fields
// of the character.
#include <cstdint>

// Pause after every game turn: 0 (fast) .. 100 (slow); a turn waits
// gameSpeed x 2 ms, the editor's map scroll gameSpeed ms a step.
constexpr int16_t kDefaultGameSpeed = 50;
constexpr int16_t kMaxGameSpeed = 100;
extern int16_t gameSpeed;
void ResetGameSpeed();
// v held within 0..100.
int16_t ClampGameSpeed(int v);

// Two bytes, little-endian, no header.
extern const char* const kGameSpeedFile;  // "GameData/GameSpeed.dat"
// Reads the file into gameSpeed (held within 0..100). False when it cannot
// be opened or is not two bytes; gameSpeed is then the default.
bool ReadGameSpeedFile();
// Writes gameSpeed atomically; false when the GameData folder is missing,
// the write failed or saving is off (a playtest).
bool WriteGameSpeedFile();

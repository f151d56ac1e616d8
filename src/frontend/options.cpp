#include "frontend/options.h"

int16_t gameSpeed = kDefaultGameSpeed;
const char* const kGameSpeedFile = "GameData/GameSpeed.dat";

const char kHardnessNames[5][12] = {"Easy", "Fair", "Normal", "Challenging", "Hellish"};
const char kCombatSpeedNames[5][11] = {"Very Slow", "Slow", "Normal", "Quick", "Fast"};

void ResetGameSpeed() { gameSpeed = kDefaultGameSpeed; }

int HardnessCombatBonus(int hardness) {
    if (hardness < 0 || hardness > 4) return 0;
    return 4 - 2 * hardness;
}

uint32_t CombatMessagePause(int combatSpeed) {
    if (combatSpeed < 0) combatSpeed = 0;
    if (combatSpeed > 4) combatSpeed = 4;
    return static_cast<uint32_t>(5 - combatSpeed) * 300;
}

void LoadGameSpeed() {}
bool SaveGameSpeed() { return true; }
void GameSpeedScreen() {}
bool GameOptions() { return false; }
void DrawOptionsPanel() {}
void DrawHardnessPanel() {}
void DrawAudioPanel() {}
void DrawCombatSpeedPanel() {}

/*
 * Holds the game speed in one global and moves it to and from a two-byte file. Reading tries the
 * user data folder, then the world's own data, and clamps what it finds; writing goes to the user
 * data path alone.
 */
#include "data/settings.h"

#include <filesystem>
#include <string>

#include "data/file_io.h"
#include "data/game_state.h"

int16_t gameSpeed = kDefaultGameSpeed;
const char* const kGameSpeedFile = "GameData/GameSpeed.dat";

void ResetGameSpeed() { gameSpeed = kDefaultGameSpeed; }

int16_t ClampGameSpeed(int v) { return static_cast<int16_t>(v < 0 ? 0 : v > kMaxGameSpeed ? kMaxGameSpeed : v); }

bool ReadGameSpeedFile() {
    std::string bytes;
    RemoveStaleTemporaries(UserDataPath(kGameSpeedFile));
    ReadStatus st = ReadWholeFile(UserDataPath(kGameSpeedFile), bytes, 16);
    // The player's own setting first, then the one the world came with.
    if (st == ReadStatus::Missing && !UserDataRoot().empty())
        st = ReadWholeFile(DataPath(kGameSpeedFile), bytes, 16);
    if (st == ReadStatus::Ok && bytes.size() == 2) {
        // The low byte comes first and the sign is kept: bytes FF FF read as -1, which clamps to
        // 0, not to 100.
        int v = static_cast<int16_t>(static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8));
        gameSpeed = ClampGameSpeed(v);
        return true;
    }
    gameSpeed = kDefaultGameSpeed;
    return false;
}

bool WriteGameSpeedFile() {
    if (SavingOff()) return false;  // a playtest keeps the player's setting
    std::error_code ec;
    if (!std::filesystem::is_directory(DataPath("GameData"), ec)) return false;
    const uint16_t v = static_cast<uint16_t>(gameSpeed);
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    return WriteFileAtomic(UserDataPath(kGameSpeedFile), bytes, 2);
}

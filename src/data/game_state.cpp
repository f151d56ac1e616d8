#include "data/game_state.h"

#include <cstring>

#include "data/file_io.h"
#include "data/report.h"

GameState gGame;
SaveIndex gSaveIndex;

const char* const kStatNames[Stat::Count] = {"Combat",    "Strength",   "Stamina",  "Agility",
                                             "Dexterity", "Perception", "Intellect"};

const char* const kSaveListFile = "SaveGames/SaveList.dat";

namespace {

bool ValidSlot(int slot) { return slot >= 0 && slot < kSaveSlots; }

// A fresh index, with every slot whose save file is present and whole
// marked used again, so that losing the index never loses a game.
void RebuildIndexFromSaves()
{
    std::memset(&gSaveIndex, 0, sizeof gSaveIndex);
    for (int slot = 0; slot < kSaveSlots; ++slot) {
        std::string image;
        if (ReadWholeFile(SavePath(slot), image, kGameStateSize) != ReadStatus::Ok) continue;
        if (image.size() != static_cast<size_t>(kGameStateSize)) continue;
        gSaveIndex.used[slot] = 1;
        SetFixedString(gSaveIndex.slotName[slot], FixedString(image.data(), sizeof(Character::name)));
    }
}

std::string GameImage(const GameState& g)
{
    std::string image(sizeof(GameState), '\0');
    std::memcpy(image.data(), &g, sizeof g);
    ZeroStringTail(reinterpret_cast<GameState*>(image.data())->pc.name);
    return image;
}

}  // namespace

void ResetGameState()
{
    std::memset(&gGame, 0, sizeof gGame);
    std::memset(&gSaveIndex, 0, sizeof gSaveIndex);
}

std::string SaveFileName(int slot) { return "SaveGames/save" + std::to_string(slot) + ".sav"; }

std::string SavePath(int slot) { return DataPath(SaveFileName(slot)); }

bool LoadSaveList()
{
    std::string image;
    switch (ReadWholeFile(DataPath(kSaveListFile), image, kSaveIndexSize)) {
    case ReadStatus::Ok:
        if (image.size() == static_cast<size_t>(kSaveIndexSize)) {
            std::memcpy(&gSaveIndex, image.data(), kSaveIndexSize);
            return true;
        }
        break;
    case ReadStatus::Missing:
        RebuildIndexFromSaves();
        SaveSaveList();
        return true;
    case ReadStatus::TooLarge:
    case ReadStatus::Error: break;
    }
    ReportProblem(std::string("Save index ") + kSaveListFile +
                  " is damaged; the slots were rebuilt from the save files");
    RebuildIndexFromSaves();
    return false;
}

bool SaveSaveList()
{
    SaveIndex copy = gSaveIndex;
    for (auto& name : copy.slotName) ZeroStringTail(name);
    copy.pad = 0;
    return WriteFileAtomic(DataPath(kSaveListFile), &copy, sizeof copy);
}

int UsedSaveSlots()
{
    int n = 0;
    for (int i = 0; i < kSaveSlots; ++i)
        if (gSaveIndex.used[i] == 1) ++n;
    return n;
}

int FirstFreeSaveSlot()
{
    for (int i = 0; i < kSaveSlots; ++i)
        if (gSaveIndex.used[i] != 1) return i;
    return -1;
}

bool SaveNewCharacter()
{
    LoadSaveList();
    int slot = FirstFreeSaveSlot();
    if (slot < 0) {
        ReportProblem("No free save game slot");
        return false;
    }
    gGame.saveSlot = static_cast<int16_t>(slot);
    // The slot is marked used only once its game is on disk.
    if (!SaveGame(false, slot)) return false;
    SaveIndex before = gSaveIndex;
    gSaveIndex.used[slot] = 1;
    SetFixedString(gSaveIndex.slotName[slot], FixedString(gGame.pc.name));
    if (!SaveSaveList()) {
        gSaveIndex = before;
        return false;
    }
    return true;
}

bool SaveGame(bool showMessage, int slot)
{
    if (!ValidSlot(slot)) {
        ReportProblem("Save slot " + std::to_string(slot) + " does not exist; game not saved");
        return false;
    }
    std::memcpy(gGame.savedOccupancy, gOccupancy, sizeof gGame.savedOccupancy);
    if (!WriteFileAtomic(SavePath(slot), GameImage(gGame))) return false;
    if (showMessage) DataMessage(160, 155, "     - Game Saved! -", "");
    return true;
}

bool ReadGameState(const void* data, size_t size, const std::string& name, GameState& out)
{
    if (size != static_cast<size_t>(kGameStateSize)) {
        ReportProblem("Save file " + name + " is damaged (" + std::to_string(size) + " bytes, " +
                      std::to_string(kGameStateSize) + " expected); not loaded");
        return false;
    }
    std::memcpy(&out, data, sizeof out);
    // The grid has the map's size.
    if (out.pc.x < 0 || out.pc.x >= kOccupancySize || out.pc.y < 0 || out.pc.y >= kOccupancySize) {
        ReportProblem("Save file " + name + " is damaged (position off the map); not loaded");
        return false;
    }
    return true;
}

bool DeleteSave(int& slot, int& usedCount)
{
    if (!ValidSlot(slot)) return false;
    if (!DataAskYesNo(200, 200, "Really Delete Character?")) return false;
    SaveIndex before = gSaveIndex;
    gSaveIndex.used[slot] = 0;
    SetFixedString(gSaveIndex.slotName[slot], "empty");
    // Index first: a slot never claims a file that is gone.
    if (!SaveSaveList()) {
        gSaveIndex = before;
        return false;
    }
    DeleteFile(SavePath(slot));
    slot = -1;
    --usedCount;
    return true;
}

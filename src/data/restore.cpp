/*
 * Saves and restores the game in numbered slots. A save file is the game record followed by a
 * block with the state of each simple door, and a separate index holds the used slots and their
 * names. SaveNewCharacter and SaveGameAs go through WriteSlot, which calls SaveGame and then
 * updates the index; SaveGame alone leaves the index as it is. LoadGame checks the image and loads
 * the level before it replaces gGame, then puts back occupancy and doors in that order.
 */
#include "data/restore.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/report.h"
#include "events/event.h"

namespace {

// The door block after the record: a tag, then a byte for each cell, [x][y].
constexpr char kDoorsTag[4] = {'D', 'O', 'O', 'R'};
constexpr char kNoDoor = 0, kShut = 1, kOpen = 2;
// 4 tag bytes and 2500 cells make 2504; a change to the map size changes the file format.
static_assert(kSavedDoorsSize == sizeof kDoorsTag + kMapSize * kMapSize);

std::string DoorsImage()
{
    // Starts as no door everywhere. Cell (2, 3) has its byte at 4 + 2 * 50 + 3 = 107, and
    // ApplyDoorsImage must use the same formula.
    std::string image(kSavedDoorsSize, kNoDoor);
    std::memcpy(image.data(), kDoorsTag, sizeof kDoorsTag);
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) {
            const Event* ev = EventAt(x, y);
            if (ev && ev->type == EventType::SimpleDoor)
                image[sizeof kDoorsTag + static_cast<size_t>(x * kMapSize + y)] = ev->simpleDoor.open ? kOpen : kShut;
        }
    return image;
}

bool SoundDoorsImage(const char* data)
{
    if (std::memcmp(data, kDoorsTag, sizeof kDoorsTag) != 0) return false;
    for (size_t i = sizeof kDoorsTag; i < static_cast<size_t>(kSavedDoorsSize); ++i)
        if (data[i] != kNoDoor && data[i] != kShut && data[i] != kOpen) return false;
    return true;
}

// A cell that holds no simple door now (the level was edited since) is left alone.
void ApplyDoorsImage(const char* data)
{
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) {
            const char state = data[sizeof kDoorsTag + static_cast<size_t>(x * kMapSize + y)];
            Event* ev = EventAt(x, y);
            if (state != kNoDoor && ev && ev->type == EventType::SimpleDoor) ev->simpleDoor.open = state == kOpen ? 1 : 0;
        }
}

// Write the slot's file and then the index with the slot marked used under
// `name`. Both are there afterwards or, for a slot that was free, neither.
bool WriteSlot(int slot, const std::string& name)
{
    // Taken before the slot is marked used, since it decides later whether a failed index write
    // may delete the save file.
    bool wasUsed = gSaveIndex.used[slot] == 1;
    if (!SaveGame(false, slot)) return false;
    SaveIndex before = gSaveIndex;
    gSaveIndex.used[slot] = 1;
    SetFixedString(gSaveIndex.slotName[slot], name);
    std::string why;
    SaveIndex copy = SaveIndexImage();
    if (WriteFileQuietly(UserDataPath(kSaveListFile), &copy, sizeof copy, why)) return true;
    // The index in memory goes back to what it was, since the changed one never reached the file.
    gSaveIndex = before;
    if (wasUsed) {
        // The game itself is saved; only the new slot name is lost.
        ReportProblem("Could not write the save index " + UserDataPath(kSaveListFile) + ": " + why +
                      ". The game was saved, under the slot's old name.");
        return true;
    }
    DeleteFile(SavePath(slot));
    ReportProblem("Could not write the save index " + UserDataPath(kSaveListFile) + ": " + why +
                  ". The game was not saved and the slot is still free.");
    return false;
}

}  // namespace

bool SaveNewCharacter()
{
    LoadSaveList();
    int slot = FirstFreeSaveSlot();
    if (slot < 0) {
        ReportProblem("No free save game slot");
        return false;
    }
    // Set before the write, because SaveGame builds the file from gGame.
    gGame.saveSlot = static_cast<int16_t>(slot);
    return WriteSlot(slot, FixedString(gGame.pc.name));
}

bool SaveGameAs(int slot, const std::string& name)
{
    // WriteSlot indexes gSaveIndex with the slot unchecked, so a bad one must not get there.
    if (!ValidSaveSlot(slot)) return SaveGame(false, slot);  // reports it
    return WriteSlot(slot, name);
}

bool SaveGame(bool showMessage, int slot)
{
    if (SavingOff()) {
        TellSavingOff();
        return false;
    }
    if (!ValidSaveSlot(slot)) {
        ReportProblem("Save slot " + std::to_string(slot) + " does not exist; game not saved");
        return false;
    }
    const std::string path = SavePath(slot);
    if (IsReadOnlyFile(path)) {
        ReportProblem("The save file " + path +
                      " is read-only. The game was not saved; the file is kept as it is.");
        return false;
    }
    // The record carries occupancy in savedOccupancy, so the live grid is copied in before
    // GameImage runs.
    std::memcpy(gGame.savedOccupancy, gOccupancy, sizeof gGame.savedOccupancy);
    bool existed = FileExists(path);
    std::string why;
    const std::string image = GameImage(gGame) + DoorsImage();
    if (!WriteFileQuietly(path, image.data(), image.size(), why)) {
        ReportProblem("Could not save the game to " + path + ": " + why +
                      (existed ? ". The game was not saved; the old save in this slot is kept."
                               : ". The game was not saved."));
        return false;
    }
    if (showMessage) DataMessage(160, 155, "     - Game Saved! -", "");
    return true;
}

// Opens each simple door whose cell is marked as a monster's or holds the character. LoadGame
// needs it even with no saved door block, when doors stand as the level file has them and may be
// shut on someone. EventAt returns null for a position outside the map.
void OpenOccupiedDoors()
{
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) {
            Event* ev = EventAt(x, y);
            if (ev && ev->type == EventType::SimpleDoor && gOccupancy[x][y].kind == Occupant::Monster)
                ev->simpleDoor.open = 1;
        }
    Event* own = EventAt(gGame.pc.x, gGame.pc.y);
    if (own && own->type == EventType::SimpleDoor) own->simpleDoor.open = 1;
}

bool LoadGame(int slot)
{
    if (!ValidSaveSlot(slot)) return false;
    std::string rel = SavePath(slot);
    std::string image;
    switch (ReadWholeFile(rel, image, kSaveFileSize)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing:
        ReportProblem("The save file " + rel + " is missing; nothing was restored.");
        return false;
    case ReadStatus::TooLarge:
        ReportProblem("The save file " + rel + " is damaged (too large); nothing was restored.");
        return false;
    case ReadStatus::Error:
        ReportProblem("The save file " + rel + " could not be read (" + std::strerror(errno) +
                      "); nothing was restored.");
        return false;
    }
    auto incoming = std::make_unique<GameState>();
    if (!ReadGameState(image.data(), image.size(), rel, *incoming)) return false;
    // The size tells the two forms apart: a shorter image that ReadGameState accepts has no door
    // block, and its doors start as the level file has them.
    const bool hasDoors = image.size() == static_cast<size_t>(kSaveFileSize);
    if (hasDoors && !SoundDoorsImage(image.data() + kGameStateSize)) {
        ReportProblem("The save file " + rel + " is damaged (its doors); nothing was restored.");
        return false;
    }
    // The level must load before the game is replaced, so a missing level
    // leaves the game in memory as it was.
    if (!LoadLevel(incoming->pc.level, true)) {
        ReportProblem("The save file " + rel + " stands on level " + std::to_string(incoming->pc.level) +
                      ", which could not be loaded. Nothing was restored; the save is kept.");
        return false;
    }
    gGame = *incoming;
    // The record may name another slot, since SaveGameAs writes gGame without changing saveSlot.
    gGame.saveSlot = static_cast<int16_t>(slot);
    std::memcpy(gOccupancy, gGame.savedOccupancy, sizeof gOccupancy);
    // The level file has the doors as built; the save, as they were left.
    if (hasDoors) ApplyDoorsImage(image.data() + kGameStateSize);
    // Comes last: it reads the occupancy just restored and overrides what the saved doors said.
    OpenOccupiedDoors();
    return true;
}

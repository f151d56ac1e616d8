/*
 * Holds the running game's record and the save index, and keeps that index in step with the save
 * files on disk. The files are the authority: LoadSaveList reads the index, compares each slot
 * with its file, and corrects and rewrites the index where they disagree. Index writes go out as a
 * cleaned copy through SaveSaveList, which refuses while saving is off. ReadGameState checks a
 * save image before the caller may use it, and DeleteSave changes the index before it touches the
 * file.
 */
#include "data/game_state.h"

#include <cerrno>
#include <cstring>

#include "data/file_io.h"
#include "data/report.h"

GameState gGame;
SaveIndex gSaveIndex;

const char* const kStatNames[Stat::Count] = {"Combat",    "Strength",   "Stamina",  "Agility",
                                             "Dexterity", "Perception", "Intellect"};
const char* const kAlignmentNames[Alignment::Count] = {"Lawful", "Good", "Neutral", "Chaotic", "Evil"};
const char* const kSexNames[2] = {"Male", "Female"};
const char* const kMedalNames[3] = {"None", "Good", "Evil"};

const char* const kSaveListFile = "SaveGames/SaveList.dat";

namespace {

// The damaged-index report is shown once, not at every screen that reads it.
bool gIndexProblemShown = false;
// A playtest runs: nothing of the player's is written.
bool gSavingOff = false;

// A save file with its door block, or one from before the block.
bool SaveImageSize(size_t size)
{
    // Accepts exactly 190336 bytes (the record alone) or 192840 (the record plus 2504 bytes of
    // doors).
    return size == static_cast<size_t>(kGameStateSize) || size == static_cast<size_t>(kSaveFileSize);
}

// The character's name in a whole save file; false when the file is missing.
// A file that is there but not whole still counts (named so).
bool NameInSaveFile(int slot, std::string& name)
{
    std::string image;
    // The cap is the larger valid size, so anything longer comes back as TooLarge and is named as
    // damaged.
    switch (ReadWholeFile(SavePath(slot), image, kSaveFileSize)) {
    case ReadStatus::Missing: return false;
    case ReadStatus::Ok:
        if (SaveImageSize(image.size())) {
            // The character is the record's first member and the name its first field, so the name
            // sits at byte 0 of the image.
            name = FixedString(image.data(), sizeof(Character::name));
            return true;
        }
        break;
    case ReadStatus::TooLarge:
    case ReadStatus::Error: break;
    }
    name = "Damaged save";
    return true;
}

// Needs a terminator within the 31 bytes and only characters 32 to 126 before it; an empty name
// passes.
bool PrintableName(const char (&name)[31])
{
    size_t len = ::strnlen(name, sizeof name);
    if (len == sizeof name) return false;
    for (size_t i = 0; i < len; ++i)
        if (static_cast<unsigned char>(name[i]) < 32 || static_cast<unsigned char>(name[i]) > 126) return false;
    return true;
}

// Make the index agree with the save files present: every file claims its
// slot (so a new character never overwrites it), a slot without a file is
// free, and a used slot keeps its own name when that name is sound. True
// when nothing had to change.
bool MatchIndexToSaves()
{
    bool sound = true;
    for (int slot = 0; slot < kSaveSlots; ++slot) {
        int32_t& used = gSaveIndex.used[slot];
        char(&label)[31] = gSaveIndex.slotName[slot];
        std::string fileName;
        bool present = NameInSaveFile(slot, fileName);
        // A label is trusted only when the slot was marked exactly 1. With used = 0 or 2 and a
        // file present, the label is taken from the file and the slot becomes 1.
        bool goodName = used == 1 && PrintableName(label);
        if (used != 0 && used != 1) sound = false;
        if (present && !goodName) {
            sound = false;
            SetFixedString(label, fileName);
        } else if (!present && used != 0) {
            sound = false;
            SetFixedString(label, "");
        }
        used = present ? 1 : 0;
    }
    return sound;
}

void RebuildIndexFromSaves()
{
    // With all slots zeroed no old label can survive, so each file present supplies its own name.
    std::memset(&gSaveIndex, 0, sizeof gSaveIndex);
    MatchIndexToSaves();
}

void ReportIndexProblem(const std::string& text)
{
    if (gIndexProblemShown) return;
    gIndexProblemShown = true;
    ReportProblem(text);
}

void RemoveStaleSaveTemporaries()
{
    RemoveStaleTemporaries(UserDataPath(kSaveListFile));
    for (int slot = 0; slot < kSaveSlots; ++slot) RemoveStaleTemporaries(SavePath(slot));
}

}  // namespace

std::string GameImage(const GameState& g)
{
    std::string image(sizeof(GameState), '\0');
    std::memcpy(image.data(), &g, sizeof g);
    // Cleaned in the copy, so g stays unchanged and leftover bytes behind a shorter name don't
    // reach the file.
    ZeroStringTail(reinterpret_cast<GameState*>(image.data())->pc.name);
    return image;
}

SaveIndex SaveIndexImage()
{
    SaveIndex copy = gSaveIndex;
    for (auto& name : copy.slotName) ZeroStringTail(name);
    copy.pad = 0;
    return copy;
}

void ResetGameState()
{
    std::memset(&gGame, 0, sizeof gGame);
    std::memset(&gSaveIndex, 0, sizeof gSaveIndex);
    gIndexProblemShown = false;
    gSavingOff = false;
}

void SetSavingOff(bool off) { gSavingOff = off; }

bool SavingOff() { return gSavingOff; }

void TellSavingOff() { DataMessage(160, 155, "  Saving is off during", "  a playtest: not saved."); }

std::string SaveFileName(int slot) { return "SaveGames/save" + std::to_string(slot) + ".sav"; }

std::string SavePath(int slot) { return UserDataPath(SaveFileName(slot)); }

bool LoadSaveList()
{
    // Removing temporaries changes the player's folder, so a playtest skips it.
    if (!gSavingOff) RemoveStaleSaveTemporaries();
    std::string image;
    const std::string name = UserDataPath(kSaveListFile);
    switch (ReadWholeFile(UserDataPath(kSaveListFile), image, kSaveIndexSize)) {
    case ReadStatus::Ok:
        if (image.size() == static_cast<size_t>(kSaveIndexSize)) {
            std::memcpy(&gSaveIndex, image.data(), kSaveIndexSize);
            if (MatchIndexToSaves()) return true;
            // SaveSaveList fails while saving is off, or after WriteFileAtomic has reported the
            // error, so no rebuilt message follows. The corrected index stays in memory.
            if (!SaveSaveList()) return false;
            ReportIndexProblem("The save index " + name +
                               " did not match the save files; it was rebuilt from them and no save was lost.");
            return false;
        }
        break;
    // No index is normal on a first start, so this counts as success even if the new file cannot
    // be written.
    case ReadStatus::Missing:
        RebuildIndexFromSaves();
        SaveSaveList();
        return true;
    case ReadStatus::TooLarge: break;
    case ReadStatus::Error: {
        // Read before the rebuild, whose own file calls would overwrite errno.
        std::string why = std::strerror(errno);
        RebuildIndexFromSaves();
        ReportIndexProblem("The save index " + name + " could not be read (" + why +
                           "). The slots were taken from the save files; the index file was left as it is.");
        return false;
    }
    }
    // Reached when the index has the wrong size, shorter or longer; its contents are not used at
    // all.
    RebuildIndexFromSaves();
    if (!SaveSaveList()) return false;
    ReportIndexProblem("The save index " + name +
                       " was damaged; it was rebuilt from the save files and no save was lost.");
    return false;
}

bool SaveSaveList()
{
    if (gSavingOff) return false;
    SaveIndex copy = SaveIndexImage();
    return WriteFileAtomic(UserDataPath(kSaveListFile), &copy, sizeof copy);
}

int UsedSaveSlots()
{
    int n = 0;
    for (int i = 0; i < kSaveSlots; ++i)
        if (gSaveIndex.used[i] == 1) ++n;
    return n;
}

bool ValidSaveSlot(int slot) { return slot >= 0 && slot < kSaveSlots; }

int FirstFreeSaveSlot()
{
    // Anything other than 1 counts as free, the complement of the test in UsedSaveSlots.
    for (int i = 0; i < kSaveSlots; ++i)
        if (gSaveIndex.used[i] != 1) return i;
    return -1;
}

bool ReadGameState(const void* data, size_t size, const std::string& name, GameState& out)
{
    if (!SaveImageSize(size)) {
        ReportProblem("The save file " + name + " is damaged (" + std::to_string(size) + " bytes, " +
                      std::to_string(kSaveFileSize) + " expected); nothing was restored.");
        return false;
    }
    // Only the record is copied; a door block behind it is left to the caller. From here out is
    // overwritten even if the position test then fails, so use it only when the result is true.
    std::memcpy(&out, data, sizeof out);
    // The grid has the map's size.
    if (out.pc.x < 0 || out.pc.x >= kOccupancySize || out.pc.y < 0 || out.pc.y >= kOccupancySize) {
        ReportProblem("The save file " + name + " is damaged (position off the map); nothing was restored.");
        return false;
    }
    return true;
}

bool DeleteSave(int& slot, int& usedCount)
{
    if (!ValidSaveSlot(slot)) return false;
    if (gSavingOff) {
        TellSavingOff();
        return false;
    }
    if (!DataAskYesNo(200, 200, "Really Delete Character?")) return false;
    // The copy lets a failed index write undo the change, so memory still matches the index on
    // disk.
    SaveIndex before = gSaveIndex;
    gSaveIndex.used[slot] = 0;
    SetFixedString(gSaveIndex.slotName[slot], "empty");
    // Index first: a slot never claims a file that is gone.
    if (!SaveSaveList()) {
        gSaveIndex = before;
        return false;
    }
    // If the file can't be removed, DeleteFile reports it and the next LoadSaveList finds the file
    // and claims the slot again.
    DeleteFile(SavePath(slot));
    // slot is the caller's own variable, so it is cleared only after SavePath has used it.
    slot = -1;
    --usedCount;
    return true;
}

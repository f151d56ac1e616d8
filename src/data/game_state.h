// The record of one played game (the character first), the save index and
// the saved games. The backpack rules live in rules/items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/database.h"
#include "data/occupancy.h"

constexpr int kGameStateSize = 190336;
// A save file is the record, then the door block (data/restore); saves
// from before the block are the record alone and still load.
constexpr int kSavedDoorsSize = 2504;
constexpr int kSaveFileSize = kGameStateSize + kSavedDoorsSize;
constexpr int kSaveIndexSize = 316;
constexpr int kSaveSlots = 9;
constexpr int kBackpackEntries = 253;
constexpr int kBackpackCols = 9;
constexpr int kBackpackRows = 9;
constexpr int kEquipSlots = 11;
constexpr int kKeySlots = 25;
constexpr int kPendingItems = 20;
constexpr int kAutomapLevels = 65;
constexpr int kRuneCount = 40;
constexpr int kSlotOverflowEntry = 171;  // entries above this draw a warning

namespace Stat {
constexpr int Combat = 0, Strength = 1, Stamina = 2, Agility = 3, Dexterity = 4, Perception = 5,
              Intellect = 6;
constexpr int Count = 7;
}  // namespace Stat
// "Combat" .. "Intellect", as every page shows them.
extern const char* const kStatNames[Stat::Count];

namespace Alignment {
constexpr int Count = 5;
}
// "Lawful", "Good", "Neutral", "Chaotic", "Evil", as every page shows them.
extern const char* const kAlignmentNames[Alignment::Count];
// The character's sex (0, 1) and medal (0..2) as the pages name them.
extern const char* const kSexNames[2];
extern const char* const kMedalNames[3];

namespace Resist {
constexpr int Acid = 0, Cold = 1, Elect = 2, Fire = 3;
}

namespace EquipSlot {
constexpr int Armour = 0, Helm = 1, Gloves = 2, Boots = 3, Amulet = 4, Ring1 = 5, Ring2 = 6,
              Weapon = 7, Shield = 8, Wand = 9;
}

struct PendingItem {
    int16_t level, x, y, item, power, charges;
};
static_assert(sizeof(PendingItem) == 12);

struct Character {
    char name[16];
    int16_t sex;
    int16_t alignment;
    int16_t facing;
    int16_t charLevel;
    int16_t food;
    int16_t skillPoints;
    int32_t experience;
    int32_t savings;
    int32_t gold;
    int16_t damage;
    int16_t stats[Stat::Count];
    int16_t resist[4];
    int16_t reserved64;
    int16_t reserved66[2];
    int16_t walkSound;
    int16_t maxHp;
    int16_t hp;
    int16_t maxEnergy;
    int16_t energy;
    int16_t maxMana;
    int16_t mana;
    int16_t armour;
    int16_t level;
    int16_t x;
    int16_t y;
    int16_t hardness;
    int16_t combatSpeed;
    int32_t immuneParalysis;
    int32_t immunePetrify;
    int32_t music;
    int32_t waterWalking;
    int32_t blessed;
    int32_t diseased;
    int32_t heroism;
    int32_t invisible;
    int32_t hidden;
    int32_t exhausted;
    int32_t seriousInjury;
    int32_t trueSeeing;
    int16_t poison;
    int16_t energyDrain;
    int16_t invisibleTurns;
    int16_t blessTurns;
    int16_t heroismTurns;
    int16_t beacon[3];
    int16_t prayers;
    int16_t waterWalkingTurns;
    int16_t medal;
    int16_t coldProtection;
    int16_t heatProtection;
    int16_t reserved170;
    int32_t tiny;
    int16_t reserved176[3];
    ItemInstance backpack[kBackpackEntries];
    int16_t backpackGrid[kBackpackCols][kBackpackRows];  // [column][row]
    int16_t equipment[kEquipSlots];
    int16_t keys[kKeySlots];
    PendingItem pendingItems[kPendingItems];
    int16_t vaultPage1[kBackpackCols][kBackpackRows];
    int16_t vaultPage2[kBackpackCols][kBackpackRows];
    int16_t reserved2498[3];
};
static_assert(sizeof(Character) == 2504);
static_assert(offsetof(Character, name) == 0);
static_assert(offsetof(Character, sex) == 16);
static_assert(offsetof(Character, alignment) == 18);
static_assert(offsetof(Character, facing) == 20);
static_assert(offsetof(Character, charLevel) == 22);
static_assert(offsetof(Character, food) == 24);
static_assert(offsetof(Character, skillPoints) == 26);
static_assert(offsetof(Character, experience) == 28);
static_assert(offsetof(Character, savings) == 32);
static_assert(offsetof(Character, gold) == 36);
static_assert(offsetof(Character, damage) == 40);
static_assert(offsetof(Character, stats) == 42);
static_assert(offsetof(Character, resist) == 56);
static_assert(offsetof(Character, reserved64) == 64);
static_assert(offsetof(Character, reserved66) == 66);
static_assert(offsetof(Character, walkSound) == 70);
static_assert(offsetof(Character, maxHp) == 72);
static_assert(offsetof(Character, hp) == 74);
static_assert(offsetof(Character, maxEnergy) == 76);
static_assert(offsetof(Character, energy) == 78);
static_assert(offsetof(Character, maxMana) == 80);
static_assert(offsetof(Character, mana) == 82);
static_assert(offsetof(Character, armour) == 84);
static_assert(offsetof(Character, level) == 86);
static_assert(offsetof(Character, x) == 88);
static_assert(offsetof(Character, y) == 90);
static_assert(offsetof(Character, hardness) == 92);
static_assert(offsetof(Character, combatSpeed) == 94);
static_assert(offsetof(Character, immuneParalysis) == 96);
static_assert(offsetof(Character, immunePetrify) == 100);
static_assert(offsetof(Character, music) == 104);
static_assert(offsetof(Character, waterWalking) == 108);
static_assert(offsetof(Character, blessed) == 112);
static_assert(offsetof(Character, diseased) == 116);
static_assert(offsetof(Character, heroism) == 120);
static_assert(offsetof(Character, invisible) == 124);
static_assert(offsetof(Character, hidden) == 128);
static_assert(offsetof(Character, exhausted) == 132);
static_assert(offsetof(Character, seriousInjury) == 136);
static_assert(offsetof(Character, trueSeeing) == 140);
static_assert(offsetof(Character, poison) == 144);
static_assert(offsetof(Character, energyDrain) == 146);
static_assert(offsetof(Character, invisibleTurns) == 148);
static_assert(offsetof(Character, blessTurns) == 150);
static_assert(offsetof(Character, heroismTurns) == 152);
static_assert(offsetof(Character, beacon) == 154);
static_assert(offsetof(Character, prayers) == 160);
static_assert(offsetof(Character, waterWalkingTurns) == 162);
static_assert(offsetof(Character, medal) == 164);
static_assert(offsetof(Character, coldProtection) == 166);
static_assert(offsetof(Character, heatProtection) == 168);
static_assert(offsetof(Character, reserved170) == 170);
static_assert(offsetof(Character, tiny) == 172);
static_assert(offsetof(Character, reserved176) == 176);
static_assert(offsetof(Character, backpack) == 182);
static_assert(offsetof(Character, backpackGrid) == 1700);
static_assert(offsetof(Character, equipment) == 1862);
static_assert(offsetof(Character, keys) == 1884);
static_assert(offsetof(Character, pendingItems) == 1934);
static_assert(offsetof(Character, vaultPage1) == 2174);
static_assert(offsetof(Character, vaultPage2) == 2336);
static_assert(offsetof(Character, reserved2498) == 2498);

struct GameState {
    Character pc;
    int16_t flags[5000];
    int16_t questState[50];
    int32_t runes[kRuneCount];
    int32_t debt;
    int32_t spellsKnown[16];
    OccupancyCell savedOccupancy[50][50];  // [x][y]
    int16_t panelMode;
    uint8_t automap[kAutomapLevels][50][50];  // [level][x][y], 0x52 = seen
    int16_t saveSlot;
};
static_assert(sizeof(GameState) == kGameStateSize);
static_assert(offsetof(GameState, pc) == 0);
static_assert(offsetof(GameState, flags) == 2504);
static_assert(offsetof(GameState, questState) == 12504);
static_assert(offsetof(GameState, runes) == 12604);
static_assert(offsetof(GameState, debt) == 12764);
static_assert(offsetof(GameState, spellsKnown) == 12768);
static_assert(offsetof(GameState, savedOccupancy) == 12832);
static_assert(offsetof(GameState, panelMode) == 27832);
static_assert(offsetof(GameState, automap) == 27834);
static_assert(offsetof(GameState, saveSlot) == 190334);

constexpr uint8_t kAutomapSeen = 0x52;

struct SaveIndex {
    int32_t used[kSaveSlots];
    char slotName[kSaveSlots][31];
    char pad;
};
static_assert(sizeof(SaveIndex) == kSaveIndexSize);
static_assert(offsetof(SaveIndex, used) == 0);
static_assert(offsetof(SaveIndex, slotName) == 36);
static_assert(offsetof(SaveIndex, pad) == 315);

extern GameState gGame;
extern SaveIndex gSaveIndex;

// Zero the game state and the index (as at program start); saving is on.
void ResetGameState();

// While a playtest runs nothing of the player's may be written: saves, the
// save index and the game speed file all refuse, and SaveGame says so.
void SetSavingOff(bool off);
bool SavingOff();
// The message box that says why nothing was saved.
void TellSavingOff();

extern const char* const kSaveListFile;  // "SaveGames/SaveList.dat"
// "SaveGames/save<slot>.sav"
std::string SaveFileName(int slot);
std::string SavePath(int slot);
// 0..kSaveSlots-1.
bool ValidSaveSlot(int slot);

// Read the index and check it against the save files present (every file
// claims its slot, a slot without a file is free, names must be printable).
// A missing index is rebuilt from the files and written; a damaged one too,
// reported once. Stale temporaries of killed saves are removed first.
// False when the index had to be rebuilt or could not be read.
bool LoadSaveList();
// Write the index (atomically).
bool SaveSaveList();
// Number of used slots in gSaveIndex.
int UsedSaveSlots();
// Lowest free slot, or -1.
int FirstFreeSaveSlot();

// The bytes written for a record and for the index (string tails zeroed).
std::string GameImage(const GameState& g);
SaveIndex SaveIndexImage();
// Parse a save image (with or without its door block) into `out`; the size
// is checked. Reported on failure.
bool ReadGameState(const void* data, size_t size, const std::string& name, GameState& out);
// Ask, then delete the slot's file and free the slot; selection becomes -1
// and usedCount drops by one. 0 when refused or it failed.
bool DeleteSave(int& slot, int& usedCount);

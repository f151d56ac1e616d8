// The five game databases: items, monsters, modules, quest texts and the
// game intro. Each file is the raw image of a fixed array of fixed records.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

static_assert(std::endian::native == std::endian::little, "data files are little-endian images");

// One item as the character owns it: item number, power, charges.
struct ItemInstance {
    int16_t item;
    int16_t power;
    int16_t charges;
};
static_assert(sizeof(ItemInstance) == 6);

namespace ItemType {
constexpr int16_t Gem = 0, Ring = 1, Potion = 2, Amulet = 3, Boots = 4, Gloves = 5, Rope = 6,
                  Tool = 7, Scroll = 8, Key = 9, Keyring = 10, Wand = 11, Helm = 12, Weapon1H = 13,
                  Weapon2H = 14, Armour = 17, Shield = 18, Quest = 20, Spellbook = 21,
                  Energiser = 22, Gold = 23, Food = 24;
constexpr int Count = 25;
}  // namespace ItemType

struct ItemDef {
    char name[32];
    int16_t pic;
    int16_t type;
    int16_t req;
    int16_t mod;
    int16_t reserved;
};
static_assert(sizeof(ItemDef) == 42);
static_assert(offsetof(ItemDef, name) == 0);
static_assert(offsetof(ItemDef, pic) == 32);
static_assert(offsetof(ItemDef, type) == 34);
static_assert(offsetof(ItemDef, req) == 36);
static_assert(offsetof(ItemDef, mod) == 38);
static_assert(offsetof(ItemDef, reserved) == 40);

namespace MonsterType {
constexpr int Count = 16;
}
namespace AttackType {
constexpr int16_t None = 0, Melee = 1, Acid = 2, Cold = 3, Elect = 4, Fire = 5, Poison = 6,
                  Disease = 7, Drain = 8, Petrify = 9, Paralysis = 10;
constexpr int Count = 11;
}  // namespace AttackType

struct MonsterDef {
    char name[16];
    int16_t pic;
    int16_t type;
    int16_t armour;
    int16_t hitPoints;
    int16_t combat;
    int16_t toHit;
    int16_t resistAcid;
    int16_t resistCold;
    int16_t resistElect;
    int16_t resistFire;
    int16_t attackType;
    int16_t damage;
    int16_t awareness;
    int16_t reserved1;
    int16_t reserved2;
    int16_t padding;  // kept as read, so an unedited file round-trips
    int32_t opensDoors;
    int32_t waterMonster;
    int32_t walksThroughWalls;
    int32_t immuneSpell;
    int32_t immunePhysical;
};
static_assert(sizeof(MonsterDef) == 68);
static_assert(offsetof(MonsterDef, pic) == 16);
static_assert(offsetof(MonsterDef, type) == 18);
static_assert(offsetof(MonsterDef, armour) == 20);
static_assert(offsetof(MonsterDef, hitPoints) == 22);
static_assert(offsetof(MonsterDef, combat) == 24);
static_assert(offsetof(MonsterDef, toHit) == 26);
static_assert(offsetof(MonsterDef, resistAcid) == 28);
static_assert(offsetof(MonsterDef, resistCold) == 30);
static_assert(offsetof(MonsterDef, resistElect) == 32);
static_assert(offsetof(MonsterDef, resistFire) == 34);
static_assert(offsetof(MonsterDef, attackType) == 36);
static_assert(offsetof(MonsterDef, damage) == 38);
static_assert(offsetof(MonsterDef, awareness) == 40);
static_assert(offsetof(MonsterDef, reserved1) == 42);
static_assert(offsetof(MonsterDef, reserved2) == 44);
static_assert(offsetof(MonsterDef, padding) == 46);
static_assert(offsetof(MonsterDef, opensDoors) == 48);
static_assert(offsetof(MonsterDef, waterMonster) == 52);
static_assert(offsetof(MonsterDef, walksThroughWalls) == 56);
static_assert(offsetof(MonsterDef, immuneSpell) == 60);
static_assert(offsetof(MonsterDef, immunePhysical) == 64);

struct ModuleDef {
    char name[26];
    int16_t minLevel;
    int16_t maxLevel;
    int16_t startMap;
    int16_t startX;
    int16_t startY;
    char description[8][36];
};
static_assert(sizeof(ModuleDef) == 324);
static_assert(offsetof(ModuleDef, minLevel) == 26);
static_assert(offsetof(ModuleDef, maxLevel) == 28);
static_assert(offsetof(ModuleDef, startMap) == 30);
static_assert(offsetof(ModuleDef, startX) == 32);
static_assert(offsetof(ModuleDef, startY) == 34);
static_assert(offsetof(ModuleDef, description) == 36);

// Line 0 is the title, lines 1..4 the description.
struct QuestText {
    char line[5][57];
};
static_assert(sizeof(QuestText) == 285);

struct GameIntro {
    int16_t startMap;
    int16_t startX;
    int16_t startY;
    char text[48][40];
};
static_assert(sizeof(GameIntro) == 1926);
static_assert(offsetof(GameIntro, startX) == 2);
static_assert(offsetof(GameIntro, startY) == 4);
static_assert(offsetof(GameIntro, text) == 6);

constexpr int kItemCount = 300;
constexpr int kMonsterCount = 200;
constexpr int kModuleCount = 20;
constexpr int kQuestCount = 50;
constexpr int kTinyMonster = 147;

// Resident tables, indexed by number.
extern ItemDef gItems[kItemCount];
extern MonsterDef gMonsters[kMonsterCount];
extern ModuleDef gModules[kModuleCount];
extern QuestText gQuests[kQuestCount];
extern GameIntro gIntro;

// Checked lookups: a number out of range is "none" (nullptr).
const ItemDef* FindItem(int number);
const MonsterDef* FindMonster(int number);
const ModuleDef* FindModule(int number);
const QuestText* FindQuest(int number);

// Captions shown by the editors; an out-of-range code gives "".
const char* ItemTypeName(int type);
const char* MonsterTypeName(int type);
const char* AttackTypeName(int type);

// Loaders: read the file; a missing file is replaced by the defaults, which
// are written at once; a file of the wrong size is reported and left alone,
// and the table gets its defaults in memory. Return 1 when the file was read.
bool LoadItems();
bool LoadMonsters();
bool LoadModules();
bool LoadQuestTexts();
bool LoadGameIntro();
// All five in start-up order (monsters, items, modules, quests, intro).
void LoadDatabases();

// Same from a memory image (fuzzing, tests). Wrong size: reported, table
// untouched, returns 0.
bool LoadItemsFromMemory(const void* data, size_t size);
bool LoadMonstersFromMemory(const void* data, size_t size);
bool LoadModulesFromMemory(const void* data, size_t size);
bool LoadQuestTextsFromMemory(const void* data, size_t size);
bool LoadGameIntroFromMemory(const void* data, size_t size);

// Fill the table with defaults and write it.
void DefaultItems();
void DefaultMonsters();
void DefaultModules();
void DefaultQuestTexts();
void DefaultGameIntro();

// Fill the table with defaults only.
void FillDefaultItems();
void FillDefaultMonsters();
void FillDefaultModules();
void FillDefaultQuestTexts();
void FillDefaultGameIntro();

// Writers (atomic; text tails zeroed). Return 1 when the file is on disk.
bool SaveItems();
bool SaveMonsters();
bool SaveModules();
bool SaveQuestTexts();
bool SaveGameIntro();

// Relative file names (joined to the data root by the loaders).
extern const char* const kItemFile;
extern const char* const kMonsterFile;
extern const char* const kModuleFile;
extern const char* const kQuestFile;
extern const char* const kIntroFile;

// Zero every table (as at program start).
void ResetDatabases();

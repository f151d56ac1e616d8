/*
 * Keeps the items, monsters, modules, quest texts and game intro in global tables and moves them
 * to and from files that are plain images of those tables. A load reads the whole file, checks its
 * size and copies it in; if that fails the table gets defaults, which are written out only when
 * the file was missing. A save cleans a copy of each record and writes the image in one go. The
 * public functions mostly bind one table, its count, its file and its default filler to the shared
 * templates, and the lookups read whatever was loaded or filled last.
 */
#include "data/database.h"

#include <cstring>

#include "data/file_io.h"
#include "data/report.h"

// The layout in memory is the file format. Changing a record's size or a count makes existing
// files fail the size check in FromMemory.
ItemDef gItems[kItemCount];
MonsterDef gMonsters[kMonsterCount];
ModuleDef gModules[kModuleCount];
QuestText gQuests[kQuestCount];
GameIntro gIntro;

// Relative to the data root: DataPath completes them when a file is opened, while problem reports
// show them as they stand here.
const char* const kItemFile = "GameData/Item.dat";
const char* const kMonsterFile = "GameData/Monster.dat";
const char* const kModuleFile = "GameData/ModuleList.dat";
const char* const kQuestFile = "GameData/QuestText.dat";
const char* const kIntroFile = "GameData/GameIntro.dat";

namespace {

// Indexed by the type number, so the order must follow the ItemType constants. A list shorter than
// Count would end in null pointers, which ItemTypeName would hand out.
const char* const kItemTypeNames[ItemType::Count] = {
    "Gem",     "Ring",    "Potion", "Amulet", "Boots",   "Gloves", "Rope",      "Tool",     "Scroll",
    "Key",     "Keyring", "Wand",   "Helm",   "1H Weap", "2H Weap", "NA3",      "NA4",      "Armour",
    "Shield",  "NA5",     "Quest",  "Spellbook", "Energiser", "Gp", "Food"};

const char* const kMonsterTypeNames[MonsterType::Count] = {
    "Humanoid", "Animal",       "Insect",    "Giant",       "Undead",    "Dragon",
    "Lycanthrope", "Slime",     "Plant",     "Sea Creature", "Construct", "Fantastical",
    "Elemental", "Angel",       "Demon",     "Vampire"};

const char* const kAttackTypeNames[AttackType::Count] = {"None",   "Melee",   "Acid",   "Cold",
                                                         "Elect",  "Fire",    "Poison", "Disease",
                                                         "Drain",  "Petrify", "Paralysis"};

// Text tails zeroed in a copy about to be written.
void ZeroTails(ItemDef& d)
{
    ZeroStringTail(d.name);
    // Goes to disk as 0 whatever the table holds; the live record keeps its value, as Write passes
    // a copy.
    d.reserved = 0;
}
void ZeroTails(MonsterDef& d) { ZeroStringTail(d.name); }
void ZeroTails(ModuleDef& d)
{
    ZeroStringTail(d.name);
    for (auto& line : d.description) ZeroStringTail(line);
}
void ZeroTails(QuestText& d)
{
    for (auto& line : d.line) ZeroStringTail(line);
}
void ZeroTails(GameIntro& d)
{
    for (auto& line : d.text) ZeroStringTail(line);
}

// All or nothing: the size is compared before the table is touched, so a refused image leaves the
// former contents in place. Putting defaults there is left to the caller.
template <typename T>
bool FromMemory(T* table, size_t count, const void* data, size_t size, const char* file)
{
    size_t expected = sizeof(T) * count;
    if (size != expected) {
        ReportProblem("Database " + std::string(file) + " has the wrong size (" + std::to_string(size) +
                      " bytes, " + std::to_string(expected) + " expected); it is left as it is");
        return false;
    }
    std::memcpy(table, data, expected);
    return true;
}

// Builds the complete image in memory first, record i at byte i * sizeof(T), and returns whether
// the file was written.
template <typename T>
bool Write(const T* table, size_t count, const char* file)
{
    std::string image(sizeof(T) * count, '\0');
    for (size_t i = 0; i < count; ++i) {
        // A copy, so that cleaning the text tails does not alter the table in play.
        T rec = table[i];
        ZeroTails(rec);
        std::memcpy(image.data() + i * sizeof(T), &rec, sizeof(T));
    }
    return WriteFileAtomic(DataPath(file), image);
}

// Missing file: defaults written. Wrong size or unreadable: reported,
// defaults in memory only, the file is left alone.
template <typename T>
bool Load(T* table, size_t count, const char* file, void (*fill)(), void (*fillAndWrite)())
{
    std::string image;
    // The limit is one byte over the table's size. An image that arrives as Ok can therefore still
    // have the wrong length, and FromMemory decides.
    switch (ReadWholeFile(DataPath(file), image, sizeof(T) * count + 1)) {
    // False here means that the contents did not come from the file; the table is filled with
    // defaults all the same.
    case ReadStatus::Missing: fillAndWrite(); return false;
    case ReadStatus::Ok:
        // On a refusal FromMemory has already reported the sizes, so this only goes on to the
        // defaults.
        if (FromMemory(table, count, image.data(), image.size(), file)) return true;
        break;
    case ReadStatus::TooLarge:
        ReportProblem("Database " + std::string(file) + " has the wrong size (too large); it is left as it is");
        break;
    case ReadStatus::Error:
        ReportProblem("Database " + std::string(file) + " could not be read; it is left as it is");
        break;
    }
    // Uses fill and not fillAndWrite, because a file exists on these paths and its bytes must stay
    // for the user to recover.
    fill();
    return false;
}

}  // namespace

// The Find functions take any number and give null outside 0 to count - 1, so -1 for "none" needs
// no check beforehand. The pointer leads into the live table, so a later load or reset changes
// what it shows.
const ItemDef* FindItem(int n) { return n >= 0 && n < kItemCount ? &gItems[n] : nullptr; }
const MonsterDef* FindMonster(int n) { return n >= 0 && n < kMonsterCount ? &gMonsters[n] : nullptr; }
const ModuleDef* FindModule(int n) { return n >= 0 && n < kModuleCount ? &gModules[n] : nullptr; }
const QuestText* FindQuest(int n) { return n >= 0 && n < kQuestCount ? &gQuests[n] : nullptr; }

// A number out of range gives an empty string, not null, so the result can be printed directly.
const char* ItemTypeName(int t) { return t >= 0 && t < ItemType::Count ? kItemTypeNames[t] : ""; }
const char* MonsterTypeName(int t) { return t >= 0 && t < MonsterType::Count ? kMonsterTypeNames[t] : ""; }
const char* AttackTypeName(int t) { return t >= 0 && t < AttackType::Count ? kAttackTypeNames[t] : ""; }

void FillDefaultItems()
{
    std::memset(gItems, 0, sizeof gItems);
    for (auto& d : gItems) SetFixedString(d.name, "unnamed");
}

// Names stay empty, unlike those of default items. Only hit points and door opening differ from
// zero.
void FillDefaultMonsters()
{
    std::memset(gMonsters, 0, sizeof gMonsters);
    for (auto& d : gMonsters) {
        d.hitPoints = 5;
        d.opensDoors = 1;
    }
}

void FillDefaultModules()
{
    std::memset(gModules, 0, sizeof gModules);
    // An unused module still gets a usable range and start: levels 1 to 3, map 0, cell 5, 5.
    for (auto& d : gModules) {
        SetFixedString(d.name, "Empty");
        d.minLevel = 1;
        d.maxLevel = 3;
        d.startMap = 0;
        d.startX = d.startY = 5;
        for (auto& line : d.description) SetFixedString(line, "<<<>>>");
    }
}

void FillDefaultQuestTexts() { std::memset(gQuests, 0, sizeof gQuests); }

void FillDefaultGameIntro()
{
    std::memset(&gIntro, 0, sizeof gIntro);
    // Must follow the memset, which leaves 0, the map that default modules start on.
    gIntro.startMap = -1;
    gIntro.startX = gIntro.startY = 5;
}

// The Save functions return false if the file could not be written; the table in memory is
// unchanged either way.
bool SaveItems() { return Write(gItems, kItemCount, kItemFile); }
bool SaveMonsters() { return Write(gMonsters, kMonsterCount, kMonsterFile); }
bool SaveModules() { return Write(gModules, kModuleCount, kModuleFile); }
bool SaveQuestTexts() { return Write(gQuests, kQuestCount, kQuestFile); }
bool SaveGameIntro() { return Write(&gIntro, 1, kIntroFile); }

// The Default functions replace both the table and its file. Load calls them only when the file is
// missing. The table is filled even if the save fails.
void DefaultItems()
{
    FillDefaultItems();
    SaveItems();
}
void DefaultMonsters()
{
    FillDefaultMonsters();
    SaveMonsters();
}
void DefaultModules()
{
    FillDefaultModules();
    SaveModules();
}
void DefaultQuestTexts()
{
    FillDefaultQuestTexts();
    SaveQuestTexts();
}
void DefaultGameIntro()
{
    FillDefaultGameIntro();
    SaveGameIntro();
}

// The FromMemory loaders never open a file; the name passed on serves only the problem report.
bool LoadItemsFromMemory(const void* d, size_t n) { return FromMemory(gItems, kItemCount, d, n, kItemFile); }
bool LoadMonstersFromMemory(const void* d, size_t n)
{
    return FromMemory(gMonsters, kMonsterCount, d, n, kMonsterFile);
}
bool LoadModulesFromMemory(const void* d, size_t n)
{
    return FromMemory(gModules, kModuleCount, d, n, kModuleFile);
}
bool LoadQuestTextsFromMemory(const void* d, size_t n)
{
    return FromMemory(gQuests, kQuestCount, d, n, kQuestFile);
}
// The intro is a single record, handled as a table of one.
bool LoadGameIntroFromMemory(const void* d, size_t n) { return FromMemory(&gIntro, 1, d, n, kIntroFile); }

bool LoadItems() { return Load(gItems, kItemCount, kItemFile, FillDefaultItems, DefaultItems); }
bool LoadMonsters() { return Load(gMonsters, kMonsterCount, kMonsterFile, FillDefaultMonsters, DefaultMonsters); }
bool LoadModules() { return Load(gModules, kModuleCount, kModuleFile, FillDefaultModules, DefaultModules); }
bool LoadQuestTexts() { return Load(gQuests, kQuestCount, kQuestFile, FillDefaultQuestTexts, DefaultQuestTexts); }
bool LoadGameIntro() { return Load(&gIntro, 1, kIntroFile, FillDefaultGameIntro, DefaultGameIntro); }

// The results can be ignored, since each load ends with either the file's contents or defaults in
// its table.
void LoadDatabases()
{
    LoadMonsters();
    LoadItems();
    LoadModules();
    LoadQuestTexts();
    LoadGameIntro();
}

// Leaves zeros, not defaults: monsters have 0 hit points and the intro's startMap is 0 instead of
// -1. Load or fill the tables again before play needs them.
void ResetDatabases()
{
    std::memset(gItems, 0, sizeof gItems);
    std::memset(gMonsters, 0, sizeof gMonsters);
    std::memset(gModules, 0, sizeof gModules);
    std::memset(gQuests, 0, sizeof gQuests);
    std::memset(&gIntro, 0, sizeof gIntro);
}

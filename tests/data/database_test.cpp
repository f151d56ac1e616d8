/*
 * Tests the loading, saving and lookup of the item, monster, module, quest and intro tables in a
 * temporary data folder. Missing files must be created with defaults, files of the right size must
 * survive a load and save unchanged, and files of a wrong size must be reported and left as they
 * are. The tests read the files as raw bytes and overlay the table structs on them, so they pin
 * down the layout on disk as well as the values in memory.
 */
#include <cstring>
#include <random>

#include "data_fixture.h"

namespace {

class DatabaseTest : public DataTest {};

TEST_F(DatabaseTest, MissingFilesAreCreatedWithDefaults)
{
    LoadDatabases();
    // Each size is the record count times the record size: 300 items of 42 bytes, 200 monsters of
    // 68, 20 modules of 324, 50 quests of 5 lines of 57. The intro has 48 lines of 40 bytes and 6
    // bytes of numbers.
    EXPECT_EQ(ReadFile(Path("GameData/Item.dat")).size(), 12600u);
    EXPECT_EQ(ReadFile(Path("GameData/Monster.dat")).size(), 13600u);
    EXPECT_EQ(ReadFile(Path("GameData/ModuleList.dat")).size(), 6480u);
    EXPECT_EQ(ReadFile(Path("GameData/QuestText.dat")).size(), 14250u);
    EXPECT_EQ(ReadFile(Path("GameData/GameIntro.dat")).size(), 1926u);

    for (const auto& d : gItems) {
        EXPECT_EQ(FixedString(d.name), "unnamed");
        // The OR is 0 only when each of the fields is 0.
        EXPECT_EQ(d.pic | d.type | d.req | d.mod | d.reserved, 0);
    }
    for (const auto& m : gMonsters) {
        EXPECT_EQ(FixedString(m.name), "");
        EXPECT_EQ(m.hitPoints, 5);
        EXPECT_EQ(m.opensDoors, 1);
        EXPECT_EQ(m.armour | m.combat | m.damage | m.awareness | m.waterMonster | m.walksThroughWalls, 0);
    }
    for (const auto& m : gModules) {
        EXPECT_EQ(FixedString(m.name), "Empty");
        EXPECT_EQ(m.minLevel, 1);
        EXPECT_EQ(m.maxLevel, 3);
        EXPECT_EQ(m.startMap, 0);  // so no module can be chosen
        EXPECT_EQ(m.startX, 5);
        EXPECT_EQ(m.startY, 5);
        for (const auto& line : m.description) EXPECT_EQ(FixedString(line), "<<<>>>");
    }
    for (const auto& q : gQuests)
        for (const auto& line : q.line) EXPECT_EQ(FixedString(line), "");
    EXPECT_EQ(gIntro.startMap, -1);
    EXPECT_EQ(gIntro.startX, 5);
    EXPECT_EQ(FixedString(gIntro.text[47]), "");

    // Loaded again, the written files give the same tables.
    std::string items(reinterpret_cast<const char*>(gItems), sizeof gItems);
    // The tables are reset first, so the comparison can't pass on what memory still held.
    ResetDatabases();
    EXPECT_TRUE(LoadItems());
    // Compared inside EXPECT_TRUE, so a mismatch doesn't print the whole table.
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(gItems), sizeof gItems) == items);
    EXPECT_TRUE(DataCapture::problems.empty());
}

// A file with random numbers and clean strings round-trips byte for byte.
TEST_F(DatabaseTest, UneditedFilesRoundTripByteForByte)
{
    // The fixed seed gives the same files on each run.
    std::mt19937 rng(7);
    auto randomFile = [&](size_t size) {
        std::string s(size, '\0');
        for (auto& c : s) c = static_cast<char>(rng());
        return s;
    };
    auto cleanString = [&](char* buf, size_t n) {
        // The length is at most n - 1, so a terminator always fits; the rest is zeros, since the
        // writers zero the tails and other bytes there wouldn't come back. For n = 16 the length
        // is 0 to 15.
        size_t len = rng() % n;
        for (size_t i = 0; i < n; ++i) buf[i] = i < len ? static_cast<char>('a' + rng() % 26) : 0;
    };

    std::string items = randomFile(12600);
    for (int i = 0; i < kItemCount; ++i) {
        ItemDef* d = reinterpret_cast<ItemDef*>(items.data()) + i;
        cleanString(d->name, sizeof d->name);
        // The writer stores 0 here, so a random value would not round-trip.
        d->reserved = 0;
    }
    std::string monsters = randomFile(13600);
    for (int i = 0; i < kMonsterCount; ++i)
        cleanString((reinterpret_cast<MonsterDef*>(monsters.data()) + i)->name, 16);
    std::string modules = randomFile(6480);
    for (int i = 0; i < kModuleCount; ++i) {
        ModuleDef* d = reinterpret_cast<ModuleDef*>(modules.data()) + i;
        cleanString(d->name, sizeof d->name);
        for (auto& line : d->description) cleanString(line, sizeof line);
    }
    // Quest records hold nothing but text: 50 x 5 x 57 fills all 14250 bytes, so no random bytes
    // are needed.
    std::string quests(14250, '\0');
    for (int i = 0; i < kQuestCount; ++i)
        for (auto& line : (reinterpret_cast<QuestText*>(quests.data()) + i)->line) cleanString(line, 57);
    std::string intro = randomFile(1926);
    for (auto& line : reinterpret_cast<GameIntro*>(intro.data())->text) cleanString(line, 40);

    struct Case {
        const char* file;
        std::string* image;
        bool (*load)();
        bool (*save)();
    } cases[] = {
        {"GameData/Item.dat", &items, LoadItems, SaveItems},
        {"GameData/Monster.dat", &monsters, LoadMonsters, SaveMonsters},
        {"GameData/ModuleList.dat", &modules, LoadModules, SaveModules},
        {"GameData/QuestText.dat", &quests, LoadQuestTexts, SaveQuestTexts},
        {"GameData/GameIntro.dat", &intro, LoadGameIntro, SaveGameIntro},
    };
    for (const auto& c : cases) {
        WriteFile(Path(c.file), *c.image);
        ASSERT_TRUE(c.load()) << c.file;
        // With the input gone, the file compared below can only be the one that save wrote.
        std::filesystem::remove(Path(c.file));
        ASSERT_TRUE(c.save()) << c.file;
        EXPECT_TRUE(ReadFile(Path(c.file)) == *c.image) << c.file;
    }
}

TEST_F(DatabaseTest, WrongSizeIsReportedDefaultsUsedFileKept)
{
    struct Case {
        const char* file;
        size_t size;
        bool (*load)();
        void* table;
        size_t tableSize;
        bool (*isDefault)();
    } cases[] = {
        {"GameData/Item.dat", 12600, LoadItems, gItems, sizeof gItems,
         [] { return FixedString(gItems[299].name) == "unnamed" && gItems[5].pic == 0; }},
        {"GameData/Monster.dat", 13600, LoadMonsters, gMonsters, sizeof gMonsters,
         [] { return gMonsters[199].hitPoints == 5 && gMonsters[0].opensDoors == 1; }},
        {"GameData/ModuleList.dat", 6480, LoadModules, gModules, sizeof gModules,
         [] { return FixedString(gModules[19].name) == "Empty" && gModules[0].startMap == 0; }},
        {"GameData/QuestText.dat", 14250, LoadQuestTexts, gQuests, sizeof gQuests,
         [] { return FixedString(gQuests[49].line[4]).empty(); }},
        {"GameData/GameIntro.dat", 1926, LoadGameIntro, &gIntro, sizeof gIntro,
         [] { return gIntro.startMap == -1 && FixedString(gIntro.text[0]).empty(); }},
    };
    // The wrong sizes are empty, one byte short, one byte over and double.
    for (const auto& c : cases)
        for (size_t size : {size_t(0), c.size - 1, c.size + 1, c.size * 2}) {
            std::string junk(size, 'J');
            WriteFile(Path(c.file), junk);
            // Junk in the table proves that the failed load wrote the defaults itself; otherwise
            // values left from before could pass.
            std::memset(c.table, 'J', c.tableSize);
            DataCapture::problems.clear();
            EXPECT_FALSE(c.load()) << c.file << " " << size;
            EXPECT_TRUE(ProblemMentions(c.file)) << c.file << " " << size;
            EXPECT_TRUE(ReadFile(Path(c.file)) == junk) << c.file << " " << size;
            EXPECT_TRUE(c.isDefault()) << c.file << " " << size;
        }
}

TEST_F(DatabaseTest, WritersZeroStringTails)
{
    FillDefaultItems();
    std::memset(gItems[3].name, 'x', sizeof gItems[3].name);
    // The four bytes include the terminator, so the x's left after it are the tail that the writer
    // must zero.
    std::memcpy(gItems[3].name, "Axe", 4);
    gItems[3].reserved = 77;
    ASSERT_TRUE(SaveItems());
    std::string file = ReadFile(Path("GameData/Item.dat"));
    const ItemDef* d = reinterpret_cast<const ItemDef*>(file.data()) + 3;
    // The explicit length 4 keeps the terminator in the comparison.
    EXPECT_EQ(std::string(d->name, 4), std::string("Axe\0", 4));
    for (size_t i = 4; i < sizeof d->name; ++i) EXPECT_EQ(d->name[i], 0);
    EXPECT_EQ(d->reserved, 0);
    EXPECT_EQ(gItems[3].reserved, 77);  // memory is left alone
}

TEST_F(DatabaseTest, LookupsOutOfRangeAreNone)
{
    EXPECT_EQ(FindItem(-1), nullptr);
    EXPECT_EQ(FindItem(300), nullptr);
    EXPECT_EQ(FindItem(299), &gItems[299]);
    EXPECT_EQ(FindMonster(200), nullptr);
    EXPECT_EQ(FindModule(20), nullptr);
    EXPECT_EQ(FindQuest(50), nullptr);
    EXPECT_STREQ(ItemTypeName(14), "2H Weap");
    EXPECT_STREQ(ItemTypeName(25), "");
    EXPECT_STREQ(MonsterTypeName(15), "Vampire");
    EXPECT_STREQ(AttackTypeName(10), "Paralysis");
}

}  // namespace

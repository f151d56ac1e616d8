// The starter module as a whole: monsters grow stronger with the depth, the
// side quests pay, and the company gold under the dragon carries the heir
// home to pay off the debt into the ending. Shots of every level go to
// <build>/module-shots for a person to look at (docs/shots keeps a set).
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/database.h"
#include "data/level.h"
#include "data/world_fields.h"
#include "events/script.h"
#include "frontend/main_menu.h"
#include "game/game_loop.h"
#include "rules/progression.h"
#include "starter_world_fixture.h"

namespace playtest {
namespace {

class WorldModuleTest : public StarterWorldTest {
protected:
    void Play(int n, int x, int y, const std::string& replay) {
        Start(n, x, y);
        before();
        const std::string dir = std::string(MORVAINE_BINARY_DIR) + "/module-shots";
        std::filesystem::create_directories(dir);
        host = std::make_unique<ReplayHost>();
        host->SetShotsDir(dir);
        RunReplay(*host, replay, [] { GameLoop(); });
    }
    std::function<void()> before = [] {};
    static std::string Presses(const char* key, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += std::string("press ") + key + "\n";
        return s;
    }
};

// The levels in the order the main quest goes down them, and the mean of
// hit points times combat of the creatures placed on each.
TEST_F(WorldModuleTest, CreaturesGrowStrongerAlongTheMainQuest) {
    std::vector<double> strength;
    for (int n : {2, 3, 5, 6, 7}) {
        ASSERT_TRUE(LoadLevel(n, true));
        double sum = 0;
        int count = 0;
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y)
                if (const Event* ev = EventAt(x, y); ev && ev->type == EventType::Npc) {
                    const MonsterDef& m = gMonsters[ev->npc.monsterNumber];
                    sum += m.hitPoints * m.combat;
                    ++count;
                }
        ASSERT_GT(count, 0) << "level " << n << " has no creatures";
        strength.push_back(sum / count);
    }
    for (size_t i = 1; i < strength.size(); ++i)
        EXPECT_GT(strength[i], strength[i - 1]) << "step " << i << " of the way down is not harder";
}

// Oswy's pay for the Spider Queen, once she is dead.
TEST_F(WorldModuleTest, TheHermitPaysForTheSpiderQueen) {
    ASSERT_TRUE(LoadLevel(5, true));
    int gold = 0;
    before = [&] {
        SetQuestStage(3, 1);
        SetFlag(1510, 1);  // the Queen is dead
        gold = Pc().gold;
    };
    Play(5, 24, 5, "press Up\nwait 5\nshot hermit_paid\npress L\n");
    EXPECT_TRUE(Traced("Dead! The old devil is dead!"));
    EXPECT_EQ(Pc().gold, gold + 2000);
    EXPECT_EQ(QuestStage(3), 0);
    EXPECT_EQ(GetFlag(1509), 1);
    EXPECT_TRUE(IsCarrying(168));
}

// The humming caps of the glowing pool, pressed west to east, open the cache
// beside them; a wrong press starts the tune again.
TEST_F(WorldModuleTest, TheHummingCapsOpenTheirCache) {
    ASSERT_TRUE(LoadLevel(5, true));
    before = [] { SetFlag(1539, -1); };  // the howler of the pool room is gone
    Play(5, 30, 39, "press Up\npress P\npress Right\npress Up\npress P\npress Right\npress Up\npress P\n");
    EXPECT_EQ(GetFlag(1516), 3);
    EXPECT_TRUE(EventActive(31, 40));

    Play(5, 31, 39, "press Up\npress P\n");
    EXPECT_EQ(GetFlag(1516), 0);
    EXPECT_FALSE(EventActive(31, 40));
}

// Mother Greave takes the bell, pays, and blesses a good heir.
TEST_F(WorldModuleTest, TheWitchTakesTheBell) {
    ASSERT_TRUE(LoadLevel(6, true));
    before = [] {
        SetQuestStage(4, 1);
        GainItem(169, 0, 0);
    };
    Play(6, 40, 9, "press Up\nwait 5\nshot witch_paid\npress L\n");
    EXPECT_FALSE(IsCarrying(169));
    EXPECT_TRUE(IsCarrying(170));
    EXPECT_EQ(QuestStage(4), 0);
    EXPECT_EQ(Pc().alignment, 1);
    EXPECT_EQ(Pc().medal, 1);
}

// With the dragon dead, the hoard pays for everything still owed after the
// ledger: the heir is carried home, walks to Sesk and pays him off.
TEST_F(WorldModuleTest, TheDragonsGoldPaysOffTheDebtIntoTheEnding) {
    ASSERT_TRUE(LoadLevel(7, true));
    before = [] {
        SetFlag(1736, -1);  // the dragon is gone from the hall
        SetFlag(1710, 1);
        SetFlag(1020, 1);   // the ledger is handed over
        SetQuestStage(0, 2);
        SetQuestStage(5, 1);
        gGame.debt = 95000;
    };
    std::string replay = "press Down\nwait 5\nshot hoard\npress 1\nwait 5\n";
    replay += Presses("Down", 5);  // through Sesk's door (a press to open it) to his table
    for (int i = 0; i < 9; ++i) replay += "press Down\npress 2\npress L\n";
    for (int i = 0; i < 4; ++i) replay += "press Down\npress 1\npress L\n";
    replay += "press Down\npress 1\nwait 5\nshot debt_paid\npress 1\nwait 30000\nshot ending\nwait 30000\npress Escape\nwait 5\n";
    Play(7, 25, 41, replay);
    EXPECT_EQ(QuestStage(5), 0) << "the strongbox quest is done";
    EXPECT_EQ(gGame.debt, 0);
    EXPECT_EQ(QuestStage(0), 0) << "the main quest is done";
    EXPECT_EQ(GetFlag(1081), 1);
    EXPECT_TRUE(Traced("tune Music/Ostrel-tune16"));
    EXPECT_TRUE(Traced("\"     Pess <escape> to finish\""));
    EXPECT_GE(Pc().gold, 5000 - 1) << "gold to spare";
}

// The module's own replay, won from the title with a new character of
// average points and no cheat: the town's quests and gear, the mine with the
// Rat Matron and the rope, home to be paid and trained, the Drowned Foreman
// and the ledger, home again to Sesk and Maud, down past the old workings,
// the Spider Queen for Oswy, the knight's training on the moor, the Pale
// Sister (with the wand) for Mother Greave's bell, the Cave Dragon, and the
// hoard paid over Sesk's table into the ending.
TEST_F(WorldModuleTest, TheModuleReplayWinsFromTheTitle) {
    std::ifstream in(std::string(MORVAINE_SOURCE_DIR) + "/tests/module/module.replay");
    ASSERT_TRUE(in);
    std::stringstream script;
    script << in.rdbuf();
    host = std::make_unique<ReplayHost>();
    RunReplay(*host, script.str(), [] { MainMenu(); });
    EXPECT_EQ(FixedString(Pc().name), "Wenna");
    EXPECT_GT(Pc().hp, 0);
    EXPECT_FALSE(Traced("You have been slain."));
    EXPECT_EQ(gGame.debt, 0);
    EXPECT_EQ(QuestStage(0), 0) << "the main quest is done";
    EXPECT_EQ(GetFlag(1081), 1) << "Sesk closed his book";
    EXPECT_EQ(GetFlag(1710), 1) << "the dragon is dead";
    for (int done : {1, 2, 3, 4, 5}) EXPECT_EQ(QuestStage(done), 0) << "quest " << done;
    EXPECT_EQ(GetFlag(1000), 1) << "Maud has her lantern";
    EXPECT_EQ(GetFlag(1021), 2) << "Brannock paid";
    EXPECT_EQ(GetFlag(1080), 1) << "the riddle is answered";
    EXPECT_EQ(GetFlag(1509), 1) << "Oswy paid";
    EXPECT_EQ(GetFlag(1508), 1) << "the ledger's last page was read";
    EXPECT_EQ(GetFlag(1609), 1) << "Mother Greave has her bell";
    EXPECT_EQ(Pc().medal, 1) << "and blessed a good heir";
    EXPECT_EQ(Pc().charLevel, 8);
    EXPECT_GT(Pc().gold, 0) << "gold to spare";
    for (const char* kill : {"Rat Matron slain!", "Drowned Foreman slain!", "Spider Queen slain!", "Cave Dragon slain!"})
        EXPECT_TRUE(Traced(kill)) << kill;
    EXPECT_TRUE(Traced("Paid. Every last coin."));
    EXPECT_TRUE(Traced("tune Music/Ostrel-tune16")) << "the ending's tune";
    EXPECT_TRUE(Traced("Thank you for playing!")) << "the ending's text";
}

// A chest or a heap keeps one flag per slot, from its item flag on: a slot
// that holds an item must not share its flag with anything else in the world
// (flags are the whole world's), or taking the item flips a door, a fire or
// another item with it.
TEST_F(WorldModuleTest, NoItemSlotSharesItsFlag) {
    std::map<int, std::vector<std::string>> users;  // flag -> who else uses it
    std::vector<std::pair<int, std::string>> slots;
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(LoadLevel(n, true));
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y) {
                const Event* ev = EventAt(x, y);
                if (!ev) continue;
                const std::string where = "level " + std::to_string(n) + " " + std::to_string(x) + "," + std::to_string(y);
                const bool heap = ev->type == EventType::Chest || ev->type == EventType::Items;
                if (heap) {
                    const int base = ev->type == EventType::Chest ? ev->chest.itemFlag : ev->items.itemFlag;
                    const ItemInstance* items = ev->type == EventType::Chest ? ev->chest.item : ev->items.item;
                    for (int k = 0; k < 6; ++k)
                        if (items[k].item > 0) slots.push_back({base + k, where});
                }
                const WorldEventType* t = FindWorldEventType(ev->type);
                if (!t) continue;
                for (const WorldField& f : t->fields) {
                    const bool flag = f.name.size() > 4 && f.name.compare(f.name.size() - 4, 4, "Flag") == 0;
                    if (!flag || (heap && f.name == "itemFlag") || f.kind != WorldFieldKind::Int16) continue;
                    for (int i = 0; i < f.count; ++i) {
                        int16_t v;
                        std::memcpy(&v, reinterpret_cast<const char*>(ev) + f.offset + 2 * i, 2);
                        if (v > 0) users[v].push_back(where + " " + f.name);
                    }
                }
            }
        for (int s = 0; s < kScriptCount; ++s)
            for (int l = 0; l < kScriptLines; ++l) {
                const int op = gLevel.scripts[s].opcode[l];
                if (op == Op::Iff || op == Op::Sef)
                    users[gLevel.scripts[s].operand[l][0]].push_back("level " + std::to_string(n) + " script " +
                                                                    std::to_string(s));
            }
    }
    std::map<int, std::string> slotOwner;
    for (const auto& [flag, where] : slots) {
        EXPECT_EQ(slotOwner.count(flag), 0u) << "the item slots of " << where << " and " << slotOwner[flag]
                                             << " share flag " << flag;
        slotOwner[flag] = where;
        for (const std::string& other : users[flag])
            ADD_FAILURE() << "the item slot flag " << flag << " of " << where << " is also " << other;
    }
}

// Every event that only answers a bump stands on a cell a bump reaches.
TEST_F(WorldModuleTest, EveryBumpedEventStandsWhereABumpReachesIt) {
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(LoadLevel(n, true));
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y) {
                const Event* ev = EventAt(x, y);
                if (!ev || !AnswersOnlyBump(ev->type)) continue;
                EXPECT_TRUE(BumpReaches(gLevel.accessLayer[x][y]))
                    << "the " << FindWorldEventType(ev->type)->name << " at " << x << "," << y << " of level " << n;
            }
    }
}

// One look at every level from where the player first arrives.
TEST_F(WorldModuleTest, EveryLevelHasAPicture) {
    const std::map<int, std::pair<int, int>> arrivals = {{1, {24, 40}}, {2, {24, 45}}, {3, {24, 44}}, {4, {6, 10}},
                                                         {5, {5, 5}},   {6, {4, 25}},  {7, {25, 6}}};
    for (const auto& [n, at] : arrivals) {
        Play(n, at.first, at.second, "wait 5\nshot level" + std::to_string(n) + "\n");
        EXPECT_EQ(Pc().level, n);
    }
}

}  // namespace
}  // namespace playtest

// Wands in the starter world, through the game loop: a fresh character with
// the mine chest's Wand of Sparks kills a cave bat in the entry hall and
// saves; a fireball over the same hall. The shots go to
// <build>/module-shots for a person to look at (docs/shots keeps one).
#include <cstring>
#include <filesystem>
#include <memory>

#include "game/game_loop.h"
#include "game/spells.h"
#include "rules/combat.h"
#include "rules/magic.h"
#include "starter_world_fixture.h"

namespace playtest {
namespace {

class WorldMagicTest : public StarterWorldTest {
protected:
    static constexpr int kMine = 2;
    void SetUp() override {
        StarterWorldTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(LevelExists(kMine));
        Start(kMine, 24, 46);
        Pc().stats[Stat::Intellect] = 10;
        Pc().maxMana = Pc().mana = 20;
    }
    void PlayWithShots(const std::string& script) {
        host = std::make_unique<ReplayHost>();
        const std::string dir = std::string(MORVAINE_BINARY_DIR) + "/module-shots";
        std::filesystem::create_directories(dir);
        host->SetShotsDir(dir);
        RunReplay(*host, script, [] { GameLoop(); });
    }
    // The wand worn from a backpack entry; that entry.
    static int WearWand(int item, int charges) {
        for (int e = 0; e < kBackpackEntries; ++e)
            if (Pc().backpack[e].item == -1) {
                Pc().backpack[e] = {static_cast<int16_t>(item), 0, static_cast<int16_t>(charges)};
                Pc().equipment[EquipSlot::Wand] = static_cast<int16_t>(e);
                return e;
            }
        return -1;
    }
    static const NpcWords& Bat(int x, int y) {
        const Event* ev = EventAt(x, y);
        EXPECT_TRUE(ev && ev->type == EventType::Npc) << "a bat at " << x << "," << y;
        static const NpcWords none{};
        return ev ? ev->npc : none;
    }
};

TEST_F(WorldMagicTest, AWandOfSparksKillsACaveBatAndTheSaveShowsWhatItCost) {
    const NpcWords bat = Bat(22, 44);
    ASSERT_EQ(FixedString(gMonsters[bat.monsterNumber].name), "Cave Bat");
    ASSERT_LE(Flag(bat.statusFlag), 10) << "one spark kills it";
    const int entry = WearWand(57, 6);
    const int32_t xp = Pc().experience;
    const int batXp = MonsterXp(bat.monsterNumber);
    gGame.saveSlot = 4;
    PlayWithShots("press W\nshot magic_wand_cursor\npress A\nwait 3000\npress Ctrl+F\npress Enter\n");

    EXPECT_TRUE(Traced("text 465 120 \"Casting Magic Missile:\""));
    EXPECT_EQ(Flag(bat.statusFlag), -1) << "the first target is the hall's west bat";
    EXPECT_EQ(Flag(1250), 1) << "the bat's kill flag";
    std::string file;
    ASSERT_EQ(ReadWholeFile(SaveFileName(4), file, 1 << 20), ReadStatus::Ok);
    ASSERT_EQ(file.size(), static_cast<size_t>(kSaveFileSize));
    GameState saved;
    std::memcpy(&saved, file.data(), sizeof saved);
    EXPECT_EQ(saved.pc.backpack[entry].item, 57);
    EXPECT_EQ(saved.pc.backpack[entry].charges, 5);
    EXPECT_EQ(saved.pc.mana, 18);
    EXPECT_EQ(saved.pc.experience, xp + batXp);
    EXPECT_EQ(saved.flags[bat.statusFlag], -1);
}

TEST_F(WorldMagicTest, AFireballOverTheEntryHall) {
    const NpcWords bat = Bat(22, 44);
    WearWand(55, 3);
    // The cursor with its corner markers, then the flames on all nine cells
    // with what they did on the panel.
    PlayWithShots("press W\nshot magic_fireball_cursor\nshot magic_fireball 11\npress A\nwait 3000\nquit\n");
    EXPECT_TRUE(Traced("sound sound/Fire.WAV"));
    EXPECT_EQ(Flag(bat.statusFlag), -1) << "Intellect 10 against a cave bat";
    EXPECT_EQ(Pc().mana, 15);
}

// Where a player earns the magic: each scroll, a wand, both devices, the
// flute's holy place, a fire and a USE SPELL place somewhere in the levels
// (the shops sell the rest).
TEST_F(WorldMagicTest, TheWorldHoldsItsMagic) {
    bool found[300] = {};
    bool fluteText = false, fire = false, useSpell = false;
    for (int n = 1; n <= 7; ++n) {
        auto level = std::make_unique<LevelRecord>();
        ASSERT_TRUE(ReadLevelRecord(n, *level)) << n;
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y) {
                if (!level->block.eventGrid[x][y]) continue;
                const Event& ev = level->events[x][y];
                if (ev.type == EventType::Item && ev.item.item > 0 && ev.item.item < 300) found[ev.item.item] = true;
                if (ev.type == EventType::Chest)
                    for (const ItemInstance& it : ev.chest.item)
                        if (it.item > 0 && it.item < 300) found[it.item] = true;
                fluteText |= ev.type == EventType::Text && ev.text.fluteEffect == 1;
                fire |= ev.type == EventType::Fire;
                useSpell |= ev.type == EventType::UseSpell;
            }
    }
    for (int item : {MagicItem::Teleport, MagicItem::Recall, MagicItem::ShrinkingDevice, MagicItem::Flute, int16_t{57}})
        EXPECT_TRUE(found[item]) << "item " << item << " lies nowhere";
    EXPECT_TRUE(fluteText);
    EXPECT_TRUE(fire);
    EXPECT_TRUE(useSpell);
}

// The other two cursors with the world's art, for a person to look at.
TEST_F(WorldMagicTest, TheFarStepCursorAndTheInitiationSequence) {
    int entry = -1;
    for (int e = 0; e < kBackpackEntries && entry < 0; ++e)
        if (Pc().backpack[e].item == -1) entry = e;
    ASSERT_GE(entry, 0);
    Pc().backpack[entry] = {MagicItem::Teleport, 0, 0};
    Pc().mana = 20;
    bool close = false;
    host = std::make_unique<ReplayHost>();
    host->SetShotsDir(std::string(MORVAINE_BINARY_DIR) + "/module-shots");
    RunReplay(*host, "press Up\nshot magic_teleport_cursor\npress A\nwait 3000\n",
              [&] { UseMagicItem(entry, close); });
    EXPECT_EQ(Pc().y, 41) << "the view stops at row 37: the cursor starts on row 42, one up";
    EXPECT_EQ(Pc().mana, 0);

    Pc().backpack[entry] = {MagicItem::ShrinkingDevice, 0, 0};
    host = std::make_unique<ReplayHost>();
    host->SetShotsDir(std::string(MORVAINE_BINARY_DIR) + "/module-shots");
    RunReplay(*host, "press Enter\npress Right\npress Enter\nshot magic_initiation\npress Q\n",
              [&] { UseMagicItem(entry, close); });
    EXPECT_EQ(Pc().tiny, 0);
}

}  // namespace
}  // namespace playtest

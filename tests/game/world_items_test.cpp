// The gear a new character finds in the starter town: where it lies, that its
// pictures fit its kind, and that it can be worn and used through the game loop;
// and the world's caches that open on a flag, as a player sees them.
#include <filesystem>

#include "data/map_tiles.h"
#include "game/backpack_grid.h"
#include "game/event_pictures.h"
#include "game/game_loop.h"
#include "play_fixture.h"
#include "rules/items.h"

namespace playtest {
namespace {


class WorldItemsTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        if (!UseStarterWorld()) GTEST_SKIP() << "the starter world is not built";
    }
    // The items an event on level 1 holds.
    static std::vector<ItemInstance> Holds(int x, int y) {
        std::vector<ItemInstance> out;
        const Event* ev = EventAt(x, y);
        if (!ev) return out;
        const ItemInstance* items = ev->type == EventType::Chest ? ev->chest.item : ev->items.item;
        for (int i = 0; i < 6; ++i)
            if (items[i].item > 0) out.push_back(items[i]);
        return out;
    }
};

// The picture range each kind of item is drawn from.
bool PictureFits(int type, int pic) {
    auto in = [pic](int lo, int hi) { return pic >= lo && pic <= hi; };
    switch (type) {
    case ItemType::Ring: return in(9, 15);
    case ItemType::Potion: return in(16, 24);
    case ItemType::Boots: return in(33, 36);
    case ItemType::Gloves: return in(37, 40);
    case ItemType::Helm: return in(135, 138);
    case ItemType::Weapon1H: case ItemType::Weapon2H: return in(139, 187);
    case ItemType::Armour: return in(188, 205);
    case ItemType::Shield: return in(208, 212);
    case ItemType::Food: case ItemType::Gold: return in(45, 63);
    case ItemType::Scroll: case ItemType::Quest: return !in(125, 213);  // small things, not staves or armour
    default: return true;
    }
}

TEST_F(WorldItemsTest, EveryItemLyingInTheWorldIsDrawnWithAFittingPicture) {
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(LoadLevel(level, false));
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y) {
                const Event* ev = EventAt(x, y);
                if (!ev) continue;
                std::vector<int> items;
                if (ev->type == EventType::Chest || ev->type == EventType::Items)
                    for (const ItemInstance& it : ev->type == EventType::Chest ? ev->chest.item : ev->items.item)
                        items.push_back(it.item);
                if (ev->type == EventType::Item) items.push_back(ev->item.item);
                for (int item : items) {
                    if (item <= 0) continue;
                    const ItemDef* def = FindItem(item);
                    ASSERT_NE(def, nullptr) << "level " << level << " " << x << "," << y;
                    EXPECT_TRUE(PictureFits(def->type, def->pic))
                        << ItemName(item) << " on level " << level << " drawn with picture " << def->pic;
                }
            }
    }
}

// Loot that only opens on a flag shows its picture from the start and says
// why it is shut when bumped; once it is taken the picture goes. The two
// drawers of the town's puzzles stand in house walls under the roof, where a
// top-layer picture would cut a hole in it: they show nothing.
TEST_F(WorldItemsTest, ACacheShutUntilAFlagShowsItsLootAndSaysWhyItIsShut) {
    int caches = 0;
    for (int level = 1; level <= 7; ++level) {
        ASSERT_TRUE(LoadLevel(level, false));
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y) {
                const Event* ev = EventAt(x, y);
                if (!ev || (ev->type != EventType::Item && ev->type != EventType::Items) || ev->condFlag == -1)
                    continue;
                const int16_t top = gLevel.topLayer[x][y];
                if (level == 1 && MapTile::IsRoof(top)) continue;
                SCOPED_TRACE("level " + std::to_string(level) + " " + std::to_string(x) + "," + std::to_string(y));
                ++caches;
                EXPECT_NE(MapTile::TakenPicture(top), top) << "no picture that goes once taken: " << top;
                EXPECT_GE(ev->elseText, 0) << "a bump while shut says nothing";
                EXPECT_EQ(TopLayerPicture(x, y), top) << "shut, not taken";
                const bool one = ev->type == EventType::Item;
                const int flag = one ? ev->item.itemFlag : ev->items.itemFlag;
                for (int k = 0; k < (one ? 1 : 6); ++k) SetFlag(flag + k, 1);
                EXPECT_EQ(TopLayerPicture(x, y), MapTile::TakenPicture(top));
            }
    }
    EXPECT_GE(caches, 2) << "the ice wall's purse and the hollows' cache";
}

TEST_F(WorldItemsTest, TheTownHoldsGearThatANewCharacterCanWearAndUse) {
    Start(1, 10, 40);
    // The cottage floor, through the game loop: bump, investigate, take all six.
    const std::vector<ItemInstance> cottage = Holds(10, 41);
    ASSERT_EQ(cottage.size(), 6u);
    std::string take = "press Down\npress I\n";
    for (int i = 0; i < 6; ++i) take += "press 1\n";
    Run(take + "press Escape\nwait 5\n", [] { GameLoop(); });
    for (const ItemInstance& it : cottage) EXPECT_TRUE(IsCarrying(it.item)) << ItemName(it.item);

    // The grain chest's gear, as its screen would give it.
    int kinds = static_cast<int>(cottage.size());
    for (const ItemInstance& it : Holds(44, 24)) {
        const ItemDef* def = FindItem(it.item);
        ASSERT_NE(def, nullptr) << it.item;
        if (def->type == ItemType::Gold) continue;
        ASSERT_TRUE(GainItem(it.item, it.power, it.charges)) << ItemName(it.item);
        ++kinds;
    }
    EXPECT_GE(kinds, 10) << "a weapon, five armour pieces, a ring and potions";

    // Everything wearable goes on with a new character's statistics.
    int worn = 0;
    for (int slot : {EquipSlot::Armour, EquipSlot::Helm, EquipSlot::Gloves, EquipSlot::Boots, EquipSlot::Ring1,
                     EquipSlot::Weapon, EquipSlot::Shield})
        for (int e = 0; e < kBackpackEntries; ++e)
            if (EntryAt(e) && CanWear(slot, e) == WearRefusal::None) {
                ++worn;
                break;
            }
    EXPECT_EQ(worn, 7);

    // Through the game loop: open, lift the armour (at column 1 of row 0, after
    // the keyring), put it on, and leave; the side panel shows the new armour.
    const int16_t before = Pc().armour;
    int col = -1, row = -1;
    for (int e = 0; e < kBackpackEntries; ++e)
        if (const ItemDef* d = EntryDef(e); d && d->type == ItemType::Armour) {
            ASSERT_TRUE(EntryOrigin(Pc().backpackGrid, e, col, row));
        }
    ASSERT_GE(col, 0);
    const std::string lift = "click " + std::to_string(345 + 31 * col) + " " + std::to_string(113 + 31 * row) + "\n";
    Run("press I\n" + lift + "click 140 165\npress Escape\nwait 5\n", [] { GameLoop(); });
    EXPECT_GT(Pc().armour, before);
    EXPECT_GE(SlotEntry(EquipSlot::Armour), 0);
    EXPECT_TRUE(Traced("text 473 34 \"" + std::to_string(Pc().armour) + "\""));

    // The potions heal.
    int drunk = 0;
    for (int e = 0; e < kBackpackEntries; ++e)
        if (const ItemDef* d = EntryDef(e); d && d->type == ItemType::Potion) {
            Pc().hp = 1;
            bool close = false;
            ClearGridCells(e);
            EXPECT_EQ(UseItem(e, close), 1);
            EXPECT_GT(Pc().hp, 1);
            ++drunk;
        }
    EXPECT_GE(drunk, 2);
}

}  // namespace
}  // namespace playtest

#include "frontend/inventory.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "../game/play_fixture.h"
#include "data/file_io.h"
#include "game/backpack_grid.h"
#include "game/game_loop.h"
#include "game/item_info.h"
#include "platform/widgets.h"
#include "rules/items.h"

namespace playtest {
namespace {

// Screen positions of a backpack cell and of a slot, for clicks.
std::string CellClick(int col, int row, const char* how = "click")
{
    // Clicks land 5 pixels inside a cell of the grid drawn at (340, 108), with cells 31 pixels
    // apart. Cell (2, 1) becomes "click 407 144".
    return std::string(how) + " " + std::to_string(345 + 31 * col) + " " + std::to_string(113 + 31 * row) + "\n";
}
std::string SlotClick(int slot)
{
    return "click " + std::to_string(kSlots[slot].x + 5) + " " + std::to_string(kSlots[slot].y + 5) + "\n";
}

constexpr int kArmour = 115, kSword = 68, kSpear = 74, kShield = 118, kLedger = 165, kPotion = 17;

class InventoryTest : public PlayTest {
protected:
    // The defaults are filled first so that Def can overwrite single items, and the totals are
    // recalculated last because they derive from the statistics. With nothing worn, Agility 8
    // gives 8 / 4 = 2 armour and Strength 12 gives 12 / 4 = 3 damage.
    void SetUp() override
    {
        PlayTest::SetUp();
        FillDefaultItems();
        Def(kArmour, "Leather Armour", 195, ItemType::Armour, 5, 3);
        Def(kSword, "Short Sword", 147, ItemType::Weapon1H, 5, 4);
        Def(kSpear, "Boar Spear", 165, ItemType::Weapon2H, 7, 6);
        Def(kShield, "Wooden Shield", 208, ItemType::Shield, 3, 1);
        Def(kLedger, "Ledger", 127, ItemType::Quest, 0, 0);
        Def(kPotion, "Healing Draught", 21, ItemType::Potion, 0, 10);
        Def(282, "Iron Keyring", 44, ItemType::Keyring, 0, 0);
        StartHere(1, 10, 10);
        EmptyBackpack();
        Character& pc = Pc();
        pc.stats[Stat::Strength] = 12;
        pc.stats[Stat::Combat] = 10;
        pc.stats[Stat::Agility] = 8;
        pc.stats[Stat::Stamina] = 10;
        RecalcStat(Stat::Stamina);
        RecalcArmour();
        RecalcStat(Stat::Strength);
    }
    // Only these five fields change. The rest of the record, such as what the item's price is
    // worked out from, stays as FillDefaultItems left it.
    static void Def(int n, const char* name, int pic, int type, int req, int mod)
    {
        ItemDef& d = gItems[n];
        SetFixedString(d.name, name);
        d.pic = static_cast<int16_t>(pic);
        d.type = static_cast<int16_t>(type);
        d.req = static_cast<int16_t>(req);
        d.mod = static_cast<int16_t>(mod);
    }
    static void EmptyBackpack()
    {
        Character& pc = Pc();
        for (auto& e : pc.backpack) e = {-1, -1, -1};
        // Bytes of 0xFF make every signed number -1, the mark of an empty cell or slot.
        std::memset(pc.backpackGrid, 0xFF, sizeof pc.backpackGrid);
        std::memset(pc.equipment, 0xFF, sizeof pc.equipment);
    }
    // The screen's answer to the game loop: 1 when the visit cost a turn, 0 when it did not.
    int screenResult = -1;
    bool Inventory(const std::string& script, int page = 1)
    {
        // True means the screen closed before the script ran out; false means it was still open
        // when the replay ended.
        return Run(script, [&] { screenResult = InventoryScreen(page); });
    }
};

TEST_F(InventoryTest, GridLiftAndPutDown)
{
    ASSERT_TRUE(GiveItem(kArmour, 0, 0));  // 2 x 4 at (0, 0)
    ASSERT_TRUE(GiveItem(kPotion, 0, 0));  // 1 x 1 at (2, 0)
    GridView pack = BackpackView(340, 108);
    HeldItem held;

    // Lifting from any of its cells takes the whole item.
    ASSERT_TRUE(GridClick(pack, 1, 3, held));
    EXPECT_EQ(held.entry, 0);
    EXPECT_EQ(held.col, 0);
    EXPECT_EQ(held.row, 0);
    EXPECT_TRUE(ItemFits(0, 0, 2, 4));

    // Refused: over the potion, past the right edge, past the bottom.
    for (auto [c, r] : {std::pair{1, 0}, {8, 0}, {0, 6}}) {
        EXPECT_FALSE(GridClick(pack, c, r, held)) << c << "," << r;
        EXPECT_EQ(held.entry, 0);
    }
    ASSERT_TRUE(GridClick(pack, 7, 5, held));
    EXPECT_TRUE(held.Empty());
    EXPECT_EQ(GridEntry(7, 5), 0);
    EXPECT_EQ(GridEntry(8, 8), 0);
    EXPECT_EQ(GridEntry(0, 0), -1);

    // Clicks across cell edges: the line after a cell counts for it, so no
    // pixel inside the grid is dead (587 is the line inside a shield in
    // columns 7 and 8); outside the grid nothing is hit.
    struct Edge {
        int x, y, col, row;  // col -1: no cell
    } edges[] = {
        {340, 108, 0, 0},
        {339, 108, -1, 0},
        {340 + 31 * 2 + 29, 108, 2, 0},
        {340 + 31 * 2 + 30, 108, 2, 0},
        {340 + 31 * 3, 108, 3, 0},
        {583, 120, 7, 0},
        {587, 120, 7, 0},
        {588, 120, 8, 0},
        {590, 120, 8, 0},
        {400, 108 + 31 + 30, 1, 1},
        {400, 108 + 62, 1, 2},
        {340 + 31 * 9 - 1, 108 + 31 * 9 - 1, 8, 8},
        {340 + 31 * 9, 108, -1, 0},
        {400, 108 + 31 * 9, -1, 0},
        {400, 107, -1, 0},
    };
    for (const Edge& e : edges) {
        int col = -1, row = -1;
        EXPECT_EQ(GridCellAt(pack, e.x, e.y, col, row), e.col >= 0) << e.x << "," << e.y;
        if (e.col >= 0) {
            EXPECT_TRUE(col == e.col && row == e.row) << e.x << "," << e.y << " -> " << col << "," << row;
        }
    }

    // The held picture stays inside 638 x 478.
    int x, y;
    HeldItemPosition(kArmour, 630, 470, x, y);
    EXPECT_EQ(x, 638 - 61);
    EXPECT_EQ(y, 478 - 123);
    HeldItemPosition(kPotion, 100, 200, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
}

TEST_F(InventoryTest, TheNameLineFollowsThePointerAndTheHand)
{
    ASSERT_TRUE(GiveItem(kPotion, 0, 0));  // at (0, 0)
    ASSERT_TRUE(GiveItem(kSword, 2, 0));   // at (1, 0)
    const auto named = [&](const std::string& name) { return Traced("text 14 412 \"" + name + "\""); };
    // Pointing at a cell names its item, as the panel's first line does; an empty cell gives the hint.
    Inventory("move 500 300\nwait 5\n" + CellClick(1, 0, "move") + "wait 5\npress Q\n");
    EXPECT_TRUE(named("Hold the right button on an item for more."));
    EXPECT_TRUE(named("Short Sword + 2"));
    EXPECT_FALSE(named("Healing Draught"));
    // In hand it stays named wherever the cursor goes.
    Inventory(CellClick(0, 0) + "move 20 450\nwait 5\n" + CellClick(0, 0) + "press Q\n");
    EXPECT_TRUE(named("Healing Draught"));    // An empty slot says what it is for.
    Inventory(SlotClick(EquipSlot::Ring2).replace(0, 5, "move ") + "wait 5\npress Q\n");
    EXPECT_TRUE(named("Ring slot"));
}

TEST_F(InventoryTest, HeldItemGoesBackWhereItCameFrom)
{
    ASSERT_TRUE(GiveItem(kArmour, 0, 0));
    ASSERT_TRUE(GiveItem(kSword, 0, 0));  // 1 x 2 at (2, 0)
    // Lifted from the grid, then the replay ends (the program quits) while it is held.
    Inventory(CellClick(2, 1) + "move 500 300\n");
    EXPECT_EQ(GridEntry(2, 0), 1);
    EXPECT_EQ(GridEntry(2, 1), 1);

    // Taken off a slot: the first place that fits.
    EmptyBackpack();
    ASSERT_TRUE(GiveItem(kArmour, 0, 0));
    // WearHeld expects an item that has already left the grid. Clearing its cells while keeping
    // entry 0 puts it in the same state as one lifted by a click.
    ClearGridCells(0);
    int entry = 0;
    ASSERT_EQ(WearHeld(EquipSlot::Armour, entry), WearRefusal::None);
    Inventory(SlotClick(EquipSlot::Armour));
    EXPECT_EQ(SlotEntry(EquipSlot::Armour), -1);
    EXPECT_EQ(GridEntry(0, 0), 0);
    // Taking the armour off must also take its 3 out of the total, leaving the 2 from Agility.
    EXPECT_EQ(Pc().armour, 8 / 4);
}

TEST_F(InventoryTest, WearThroughTheGameLoopThenQuickSave)
{
    ASSERT_TRUE(GiveItem(kArmour, 1, 0));  // (0, 0), amount 3 + 1
    ASSERT_TRUE(GiveItem(kSword, 2, 0));   // (2, 0), amount 4 + 2
    const std::string script = "press I\n" + CellClick(0, 0) + SlotClick(EquipSlot::Armour) + CellClick(2, 0) +
                               SlotClick(EquipSlot::Weapon) + "shot inv\npress S\npress Escape\nwait 5\npress Ctrl+F\n" +
                               "press Enter\nwait 5\n";
    Run(script, [] { GameLoop(); });
    EXPECT_EQ(SlotEntry(EquipSlot::Armour), 0);
    EXPECT_EQ(SlotEntry(EquipSlot::Weapon), 1);
    // The item's modifier and power both count: armour is 2 + 3 + 1 = 6, and damage is 3 + 4 + 2 =
    // 9. The panel texts and the save must show the same totals.
    EXPECT_EQ(Pc().armour, 8 / 4 + 4);
    EXPECT_EQ(Pc().damage, 12 / 4 + 6);
    EXPECT_TRUE(Traced("text 473 34 \"6\"")) << "the side panel's armour";
    EXPECT_TRUE(Traced("\"Armour: 6\""));
    EXPECT_TRUE(Traced("\"Damage: 9\""));
    EXPECT_TRUE(Traced("sound sound/WaterWalk.WAV"));

    // The quick save holds the worn items and their totals.
    std::string image;
    ASSERT_EQ(ReadWholeFile(SavePath(0), image, kSaveFileSize), ReadStatus::Ok);
    // The copy below reads a whole GameState from the buffer, so the size is confirmed first.
    ASSERT_EQ(image.size(), static_cast<size_t>(kSaveFileSize));
    GameState saved;
    std::memcpy(&saved, image.data(), sizeof saved);
    EXPECT_EQ(saved.pc.equipment[EquipSlot::Armour], 0);
    EXPECT_EQ(saved.pc.equipment[EquipSlot::Weapon], 1);
    // A worn item leaves the grid but keeps its backpack entry, so the cell is empty while the
    // slot names entry 0.
    EXPECT_EQ(saved.pc.backpackGrid[0][0], -1);
    EXPECT_EQ(saved.pc.armour, 6);
    EXPECT_EQ(saved.pc.damage, 9);
}

TEST_F(InventoryTest, RefusalsLeaveTheItemHeld)
{
    ASSERT_TRUE(GiveItem(kSpear, 0, 0));
    ASSERT_TRUE(GiveItem(kShield, 0, 0));
    Def(50, "Wand", 130, ItemType::Wand, 30, 0);
    ASSERT_TRUE(GiveItem(50, 0, 3));
    // Spear (1 x 4 at 0,0) into the weapon slot; then the shield (2 x 2 at 1,0) is
    // refused and stays on the cursor, so Escape cannot close; the wand (1 x 2
    // at 3,0) is refused with its message.
    Inventory(CellClick(0, 0) + SlotClick(EquipSlot::Weapon) + CellClick(1, 0) + SlotClick(EquipSlot::Shield) +
              "press Escape\n" + CellClick(1, 0) + CellClick(3, 0) + SlotClick(EquipSlot::Wand) + "press Enter\n" +
              CellClick(3, 0) + "press Escape\n");
    EXPECT_EQ(screenResult, 0);
    EXPECT_EQ(SlotEntry(EquipSlot::Weapon), 0);
    EXPECT_EQ(SlotEntry(EquipSlot::Shield), -1);
    EXPECT_EQ(SlotEntry(EquipSlot::Wand), -1);
    EXPECT_TRUE(Traced("\"Require higher intellect!\""));
    EXPECT_TRUE(IsCarrying(kShield));
    EXPECT_TRUE(IsCarrying(50));
    EXPECT_TRUE(Traced("text 14 428 \"Both hands hold the Boar Spear.\""));
}

// A slot that does not take the item says why, under the name line.
TEST_F(InventoryTest, RefusedSlotsSayWhy)
{
    Def(50, "Wand of Sparks", 130, ItemType::Wand, 0, 0);
    Def(kArmour, "Plate Armour", 195, ItemType::Armour, 20, 3);
    ASSERT_TRUE(GiveItem(50, 0, 3));       // 1 x 2 at (0, 0)
    ASSERT_TRUE(GiveItem(kPotion, 0, 0));  // at (1, 0)
    ASSERT_TRUE(GiveItem(kArmour, 0, 0));  // 2 x 4 at (2, 0)
    struct Case { int col, slot; const char* said; } cases[] = {
        {0, EquipSlot::Ring1, "Wand of Sparks goes in the wand slot."},
        {1, EquipSlot::Weapon, "Healing Draught is not worn."},
        {2, EquipSlot::Armour, "Plate Armour needs 20 Strength."},
    };
    for (const Case& c : cases) {
        Inventory(CellClick(c.col, 0) + SlotClick(c.slot) + "wait 5\n" + CellClick(c.col, 0) + "press Q\n");
        EXPECT_TRUE(Traced(std::string("text 14 428 \"") + c.said + "\"")) << c.said;
        EXPECT_EQ(SlotEntry(c.slot), -1);
    }
}

TEST_F(InventoryTest, DroppingQuestItemsNeedsTheTick)
{
    ASSERT_TRUE(GiveItem(kLedger, 0, 0));
    ASSERT_TRUE(GiveItem(kPotion, 0, 0));
    // Without the tick the ledger cannot go; with it, No keeps it and Yes drops it.
    Inventory(CellClick(0, 0) + "click 445 80\nclick 460 440\nclick 445 80\nclick 320 295\n" +
              "click 445 80\nclick 245 295\n" + CellClick(1, 0) + "click 445 80\nclick 245 295\npress Escape\n");
    // The first try, without the tick, asks nothing. The question then comes three times: No for
    // the ledger, which stays in hand, Yes for the ledger, and Yes for the potion.
    EXPECT_EQ(CountTrace("\"Loose Item Forever?\""), 3);
    EXPECT_FALSE(InventoryHas(kLedger));
    EXPECT_FALSE(InventoryHas(kPotion));
    EXPECT_TRUE(Traced("sound sound/Drop.WAV"));
    EXPECT_TRUE(gDropQuestItems);
}

TEST_F(InventoryTest, UsingAPotionAndTheStatsPage)
{
    ASSERT_TRUE(GiveItem(kPotion, 0, 0));
    Pc().hp = 1;
    Pc().skillPoints = 2;
    // Drink it; then on the Stats page spend a point on Stamina (key 2); Inv from Stats costs a turn.
    Inventory(CellClick(0, 0) + "press D\npress S\npress 2\nclick 345 405\nclick 445 405\npress Escape\n", 1);
    // The draught's modifier of 10 is added to the 1 hp.
    EXPECT_EQ(Pc().hp, 11);
    EXPECT_FALSE(InventoryHas(kPotion));
    EXPECT_TRUE(Traced("sound sound/Drink.WAV"));
    EXPECT_EQ(Pc().skillPoints, 1);
    // Spending the point must also refresh what depends on Stamina, here 200 energy for each
    // point.
    EXPECT_EQ(Pc().maxEnergy, Pc().stats[Stat::Stamina] * 200);
    EXPECT_EQ(screenResult, 1);

    // Opened on the Stats page and left from it: no turn.
    Inventory("press Escape\n", 0);
    EXPECT_EQ(screenResult, 0);
}

TEST_F(InventoryTest, UsingFoodSaysRationsAreEatenAtRest)
{
    Def(51, "Loaf of Bread", 46, ItemType::Food, 0, 0);
    ASSERT_TRUE(GiveItem(51, 0, 0));
    Pc().food = 0;
    // The loaf stays in hand after the message, so it has to be put back in its cell before Escape
    // works.
    Inventory(CellClick(0, 0) + "press D\npress Enter\n" + CellClick(0, 0) + "press Escape\n");
    EXPECT_TRUE(Traced("\"You eat from your rations\""));
    EXPECT_TRUE(InventoryHas(51));
    EXPECT_EQ(Pc().food, 0);
    EXPECT_EQ(screenResult, 0);
}

TEST_F(InventoryTest, ScrollsAndDevicesAreCastFromTheUseButton)
{
    // The spell follows the item number, not the name given here: 47 casts heroism and 42 casts
    // teleport.
    Def(47, "Scroll of Valour", 65, ItemType::Scroll, 0, 0);
    Def(42, "Scroll of Far Step", 65, ItemType::Scroll, 0, 0);
    Def(277, "Reed Flute", 62, ItemType::Tool, 0, 0);
    Pc().maxMana = Pc().mana = 30;

    // Heroism is used up and closes the screen by itself.
    ASSERT_TRUE(GiveItem(47, 0, 0));
    EXPECT_TRUE(Inventory(CellClick(0, 0) + "press D\n"));
    EXPECT_FALSE(InventoryHas(47));
    EXPECT_EQ(Pc().heroism, 1);
    EXPECT_EQ(Pc().mana, 25);

    // A cancelled teleport comes back to the inventory with the scroll in hand.
    EmptyBackpack();
    ASSERT_TRUE(GiveItem(42, 0, 0));
    EXPECT_TRUE(Inventory(CellClick(0, 0) + "press D\npress C\n" + CellClick(0, 0) + "press Escape\n"));
    EXPECT_TRUE(Traced("\"Casting Teleport:\""));
    EXPECT_TRUE(InventoryHas(42));
    // Cancelling costs nothing: mana is still the 25 left after heroism took 5 from 30.
    EXPECT_EQ(Pc().mana, 25);

    // The flute plays and the screen stays open.
    std::filesystem::create_directories(root / "Music");
    std::ofstream(root / "Music" / "Ostrel-tune17.MID") << "MThd";
    EmptyBackpack();
    ASSERT_TRUE(GiveItem(277, 0, 0));
    // Unlike the scroll of heroism, the flute neither closes the screen nor is used up, so the
    // script runs out first and the result is false.
    EXPECT_FALSE(Inventory(CellClick(0, 0) + "press D\n")) << "still open when the replay ends";
    EXPECT_TRUE(InventoryHas(277));
    EXPECT_TRUE(Traced("tune Music/Ostrel-tune17"));
}

TEST_F(InventoryTest, SummoningAnItem)
{
    // N takes the item number and P its power, each typed and confirmed with Enter. The first
    // Escape leaves the summoning and the second closes the inventory.
    Inventory("press Ctrl+U\npress N\ntype 17\npress Enter\npress P\ntype 3\npress Enter\npress S\npress Escape\n"
              "press Escape\n");
    ASSERT_TRUE(InventoryHas(kPotion));
    EXPECT_EQ(Pc().backpack[0].power, 3);
    EXPECT_TRUE(Traced("sound sound/Cheat.WAV"));
}

TEST_F(InventoryTest, ASaveWithBadNumbersOpensWithoutHarm)
{
    Character& pc = Pc();
    // The numbers cover several kinds of damage: entries outside the backpack in cells and slots,
    // a slot naming a free entry, an item number with no definition, and bad keys. Entry 7 is
    // named by both a cell and a slot.
    pc.backpackGrid[0][0] = 400;
    pc.backpackGrid[5][5] = -300;
    pc.equipment[EquipSlot::Armour] = 400;
    pc.equipment[EquipSlot::Weapon] = 3;  // a free entry
    pc.backpack[7] = {4999, 2, 2};
    pc.backpackGrid[4][4] = 7;
    pc.equipment[EquipSlot::Helm] = 7;  // also named by a slot
    pc.keys[0] = 4999;
    pc.keys[1] = -5;
    Def(282, "Iron Keyring", 44, ItemType::Keyring, 0, 0);
    ASSERT_TRUE(GiveItem(282, 0, 0));
    // Open, look at everything, lift the unknown item and drop it.
    Inventory(CellClick(0, 0, "rclick") + CellClick(4, 4, "rclick") + CellClick(0, 1, "rclick") +
              SlotClick(EquipSlot::Armour) + "press S\npress I\n" + CellClick(4, 4) + "click 445 80\nclick 245 295\n" +
              "press Escape\n");
    // Going to Stats and back to the inventory costs a turn, so the result is 1 here.
    EXPECT_EQ(screenResult, 1);
    // Dropping the unknown item must free its entry as well as its cell, or the backpack would go
    // on holding it.
    EXPECT_EQ(pc.backpack[7].item, -1);
    EXPECT_EQ(GridEntry(4, 4), -1);
    EXPECT_TRUE(Traced("\"Keys in your possession:\""));
}

TEST_F(InventoryTest, InformationPanelLines)
{
    Def(46, "Wand of Unmaking", 130, ItemType::Wand, 14, 0);
    Def(32, "Whole Self", 32, ItemType::Amulet, 0, 1);
    Def(23, "Unseeing", 22, ItemType::Potion, 0, 0);
    Def(13, "Free Limbs", 13, ItemType::Ring, 0, 0);
    // Joins the panel's lines with bars so that one comparison covers their text, order and
    // number. A red line, a requirement the character does not meet, gets "(red)" after it.
    auto texts = [](int item, int power, int charges) {
        std::string all;
        InfoPanel panel;
        // The casts are needed because braces do not allow an int variable to narrow to int16_t.
        ItemInfoLines({static_cast<int16_t>(item), static_cast<int16_t>(power), static_cast<int16_t>(charges)}, panel);
        for (const InfoLine& l : panel)
            all += l.text + (l.colour == kRed ? "(red)" : "") + "|";
        return all;
    };
    // Power adds to the modifier, so the spear's 6 + 2 shows as damage 8. The amulet's 1 + 7 shows
    // as 8 on all statistics.
    EXPECT_EQ(texts(kSpear, 2, 0), "Boar Spear + 2|Type: Two Handed Weapon|Req: 7 Combat + Strength|Damage: 8|"
                                   "Value: 840 gp|");
    EXPECT_EQ(texts(kLedger, 0, 0), "Ledger|Type: Quest Item|Value:  N/A|");
    // The wand shows its charges but not its power of 3, which the spear and the amulet do put
    // after their names.
    EXPECT_EQ(texts(46, 3, 22), "Wand of Unmaking|Req: 14 Intellect(red)|Damage: Instant Kill|Charges: 22|"
                                "Value: 33000 gp|");
    EXPECT_EQ(texts(32, 7, 0), "Whole Self + 7|All Stats + 8|Value: 35000 gp|");
    EXPECT_EQ(texts(23, 0, 0), "Unseeing|Invisibility|Value: 800 gp|");
    EXPECT_EQ(texts(13, 0, 0), "Free Limbs|Immune to Paralysis|Value: 1000 gp|");
    // An item number with no definition must still give a readable panel, with a question mark for
    // its name and no value.
    EXPECT_EQ(texts(4999, 1, 1), "?|Value: 0 gp|");
}

}  // namespace
}  // namespace playtest

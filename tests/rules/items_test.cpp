#include "rules/items.h"

#include <cstring>

#include "data/data_fixture.h"

namespace {

class ItemsTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        FillDefaultItems();
        ResetItemRules();
        EmptyBackpack();
        Character& pc = gGame.pc;
        pc.charLevel = 1;
        pc.stats[Stat::Combat] = 10;
        pc.stats[Stat::Strength] = 12;
        pc.stats[Stat::Stamina] = 10;
        pc.stats[Stat::Agility] = 9;
        pc.stats[Stat::Intellect] = 8;
        pc.heatProtection = 1;
        for (int s : {Stat::Strength, Stat::Stamina, Stat::Agility, Stat::Intellect}) RecalcStat(s);
        pc.hp = pc.maxHp;
        pc.energy = pc.maxEnergy;
        pc.mana = pc.maxMana;
    }
    static void EmptyBackpack()
    {
        Character& pc = gGame.pc;
        for (auto& e : pc.backpack) e = {-1, -1, -1};
        std::memset(pc.backpackGrid, 0xFF, sizeof pc.backpackGrid);
        std::memset(pc.equipment, 0xFF, sizeof pc.equipment);
        std::memset(pc.keys, 0xFF, sizeof pc.keys);
        std::memset(pc.vaultPage1, 0xFF, sizeof pc.vaultPage1);
        std::memset(pc.vaultPage2, 0xFF, sizeof pc.vaultPage2);
    }
    // Item n gets picture pic (and optionally a type, requirement and mod).
    static int Def(int n, int pic, int type = ItemType::Gem, int req = 0, int mod = 0)
    {
        gItems[n].pic = static_cast<int16_t>(pic);
        gItems[n].type = static_cast<int16_t>(type);
        gItems[n].req = static_cast<int16_t>(req);
        gItems[n].mod = static_cast<int16_t>(mod);
        return n;
    }
    static int ItemWithPic(int n, int pic) { return Def(n, pic); }
    static int Cell(int col, int row) { return gGame.pc.backpackGrid[col][row]; }
    // Fill cells with a real entry (entry 200 holds a gem) so they count as taken.
    static void Block(int col, int row)
    {
        gGame.pc.backpack[200] = {0, 0, 0};
        gGame.pc.backpackGrid[col][row] = 200;
    }
    // Give the item and lift it off the grid: the held entry.
    static int Held(int item, int power = 0, int charges = 0)
    {
        int entry = 0;
        while (entry < kBackpackEntries && gGame.pc.backpack[entry].item != -1) ++entry;
        EXPECT_TRUE(GiveItem(item, power, charges)) << item;
        ClearGridCells(entry);
        return entry;
    }
    // Wear the item in the slot; the test fails when it is refused.
    static int Wear(int slot, int item, int power = 0)
    {
        int held = Held(item, power);
        int entry = held;
        EXPECT_EQ(WearHeld(slot, held), WearRefusal::None) << "item " << item << " slot " << slot;
        EXPECT_EQ(held, -1);
        return entry;
    }
    struct Snapshot {
        int16_t armour, damage, maxHp, maxEnergy, maxMana;
        int16_t stats[Stat::Count], resist[4];
        int32_t immuneParalysis, immunePetrify;
        int16_t coldProtection;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot Take()
    {
        const Character& pc = gGame.pc;
        Snapshot s{pc.armour, pc.damage, pc.maxHp, pc.maxEnergy, pc.maxMana, {}, {},
                   pc.immuneParalysis, pc.immunePetrify, pc.coldProtection};
        std::memcpy(s.stats, pc.stats, sizeof s.stats);
        std::memcpy(s.resist, pc.resist, sizeof s.resist);
        return s;
    }
};

TEST_F(ItemsTest, ItemSizesFollowThePicture)
{
    struct {
        int pic, w, h;
    } cases[] = {{0, 1, 1},   {124, 1, 1}, {125, 1, 2}, {150, 1, 3}, {165, 1, 4}, {178, 1, 6},
                 {187, 1, 6}, {188, 2, 3}, {195, 2, 4}, {206, 2, 2}, {213, 2, 2}, {214, 1, 1}, {-5, 1, 1}};
    for (const auto& c : cases) {
        int w, h;
        ItemSize(ItemWithPic(1, c.pic), w, h);
        EXPECT_EQ(w, c.w) << c.pic;
        EXPECT_EQ(h, c.h) << c.pic;
    }
    int w, h;
    ItemSize(300, w, h);  // no such item
    EXPECT_EQ(w * h, 1);
}

TEST_F(ItemsTest, GiveItemPlacements)
{
    // A 2 x 2 item in an empty backpack goes to the top-left corner.
    ASSERT_TRUE(GiveItem(ItemWithPic(10, 206), 3, 4));
    EXPECT_EQ(Cell(0, 0), 0);
    EXPECT_EQ(Cell(1, 1), 0);
    EXPECT_EQ(Cell(2, 0), -1);
    EXPECT_EQ(gGame.pc.backpack[0].item, 10);
    EXPECT_EQ(gGame.pc.backpack[0].power, 3);
    EXPECT_EQ(gGame.pc.backpack[0].charges, 4);

    // Two 2 x 4 armours: column 0, then column 2.
    EmptyBackpack();
    ASSERT_TRUE(GiveItem(ItemWithPic(14, 195), 0, 0));
    ASSERT_TRUE(GiveItem(14, 0, 0));
    EXPECT_EQ(Cell(0, 0), 0);
    EXPECT_EQ(Cell(2, 0), 1);
    EXPECT_EQ(Cell(3, 3), 1);

    // A 1 x 6 item with rows 0..3 of column 0 full goes to column 1, row 0.
    EmptyBackpack();
    for (int row = 0; row < 4; ++row) Block(0, row);
    ASSERT_TRUE(GiveItem(ItemWithPic(11, 180), 0, 0));
    for (int row = 0; row < 6; ++row) EXPECT_EQ(Cell(1, row), 0) << row;
    EXPECT_EQ(Cell(0, 4), -1);

    // A two-wide item never goes to column 8.
    EmptyBackpack();
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 9; ++row) Block(col, row);
    EXPECT_FALSE(GiveItem(ItemWithPic(12, 206), 0, 0));
    EXPECT_EQ(gGame.pc.backpack[0].item, -1);  // nothing changed
    ASSERT_TRUE(GiveItem(ItemWithPic(13, 0), 0, 0));
    EXPECT_EQ(Cell(8, 0), 0);

    // Rows are filled before columns.
    EmptyBackpack();
    Block(0, 0);
    ASSERT_TRUE(GiveItem(13, 0, 0));
    EXPECT_EQ(Cell(1, 0), 0);
}

TEST_F(ItemsTest, FullEntryTableRefusesAndOverflowWarns)
{
    for (int i = 0; i < kBackpackEntries; ++i) gGame.pc.backpack[i] = {1, 0, 0};
    EXPECT_FALSE(GiveItem(ItemWithPic(13, 0), 0, 0));
    for (int col = 0; col < 9; ++col)
        for (int row = 0; row < 9; ++row) EXPECT_EQ(Cell(col, row), -1);

    gGame.pc.backpack[172] = {-1, -1, -1};
    ASSERT_TRUE(GiveItem(13, 0, 0));
    ASSERT_EQ(DataCapture::messages.size(), 1u);
    EXPECT_EQ(DataCapture::messages[0], "Slot overflow|172");
    EXPECT_EQ(Cell(0, 0), 172);
}

TEST_F(ItemsTest, ItemFitsBounds)
{
    // On an empty grid only the bounds can refuse: cells past the edge read
    // as empty, so each refusal here is the bound check's own.
    const struct {
        int col, row, w, h;
        bool fits;
    } cases[] = {
        {0, 0, 9, 9, true},   {8, 8, 1, 1, true},   {7, 0, 2, 1, true},   {0, 5, 1, 4, true},
        {1, 0, 9, 1, false},  {8, 0, 2, 1, false},  {0, 3, 1, 7, false},  {0, 8, 1, 2, false},
        {-1, 0, 1, 1, false}, {0, -1, 1, 1, false}, {9, 0, 1, 1, false},  {0, 9, 1, 1, false},
        {0, 0, 0, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemFits(c.col, c.row, c.w, c.h), c.fits) << c.col << "," << c.row << " " << c.w << "x" << c.h;
    Block(4, 4);
    EXPECT_FALSE(ItemFits(3, 3, 2, 2));
    EXPECT_TRUE(ItemFits(5, 5, 2, 2));
}

TEST_F(ItemsTest, UnknownNumbersCountAsNone)
{
    // GiveItem refuses numbers outside the table instead of storing them.
    for (int item : {-1, 300, 4999, -32768})
        EXPECT_FALSE(GiveItem(item, 0, 0)) << item;
    EXPECT_EQ(gGame.pc.backpack[0].item, -1);

    // Cells naming a bad or free entry are empty; slots likewise.
    gGame.pc.backpackGrid[0][0] = 400;
    gGame.pc.backpackGrid[1][0] = -200;
    gGame.pc.backpackGrid[2][0] = 5;  // free entry
    gGame.pc.equipment[EquipSlot::Armour] = 400;
    gGame.pc.equipment[EquipSlot::Weapon] = 7;  // free entry
    EXPECT_EQ(GridEntry(0, 0), -1);
    EXPECT_EQ(GridEntry(1, 0), -1);
    EXPECT_EQ(GridEntry(2, 0), -1);
    EXPECT_EQ(GridEntry(9, 0), -1);
    EXPECT_EQ(SlotEntry(EquipSlot::Armour), -1);
    EXPECT_EQ(SlotEntry(EquipSlot::Weapon), -1);
    EXPECT_EQ(SlotEntry(11), -1);
    EXPECT_TRUE(ItemFits(0, 0, 3, 1));
    EXPECT_FALSE(IsCarrying(-1));
    EXPECT_FALSE(IsWearing(-1));

    // An entry holding item 4999 is worth nothing, has no picture and no name.
    gGame.pc.backpack[3] = {4999, 5, 5};
    EXPECT_EQ(EntryDef(3), nullptr);
    EXPECT_EQ(ItemValue(4999, 5, 5), 0);
    EXPECT_EQ(ItemPicture(4999), -1);
    EXPECT_EQ(ItemName(4999), "");
    EXPECT_EQ(ItemAmount(gGame.pc.backpack[3]), 0);
    EXPECT_EQ(ItemPicture(Def(20, 214)), -1);  // picture past EquipPics
    EXPECT_EQ(ItemPicture(Def(21, -3)), -1);
}

TEST_F(ItemsTest, TakeItemTakesOnlyACarriedCopy)
{
    Def(60, 195, ItemType::Armour, 0, 4);
    int worn = Wear(EquipSlot::Armour, 60);  // entry 0, lower than the carried one
    ASSERT_EQ(worn, 0);
    const int16_t armour = gGame.pc.armour;
    ASSERT_TRUE(GiveItem(60, 0, 0));  // entry 1, on the grid
    gGame.pc.backpack[2] = {60, 0, 0};
    gGame.pc.vaultPage1[0][0] = 2;  // a vaulted copy

    EXPECT_EQ(TakeItem(60), 1);
    EXPECT_EQ(gGame.pc.backpack[1].item, -1);
    EXPECT_FALSE(IsCarrying(60));
    EXPECT_EQ(SlotEntry(EquipSlot::Armour), 0);  // still worn, still counted
    EXPECT_EQ(gGame.pc.armour, armour);
    EXPECT_EQ(gGame.pc.backpack[2].item, 60);  // the vault keeps its copy
    EXPECT_EQ(TakeItem(60), 0);  // none carried any more

    // The next item given takes the freed entry, not a worn or vaulted one.
    ASSERT_TRUE(GiveItem(Def(61, 0), 0, 0));
    EXPECT_EQ(gGame.pc.backpack[1].item, 61);
    EXPECT_EQ(SlotEntry(EquipSlot::Armour), 0);

    // Every cell of a big item is cleared.
    EmptyBackpack();
    ASSERT_TRUE(GiveItem(60, 0, 0));
    ASSERT_EQ(TakeItem(60), 1);
    EXPECT_TRUE(ItemFits(0, 0, 9, 9));
}

TEST_F(ItemsTest, KeyRing)
{
    Def(90, 0, ItemType::Key);
    EXPECT_FALSE(HasKey(90));
    EXPECT_FALSE(HasKey(-1));  // the empty marker is no key
    EXPECT_TRUE(GainItem(90, 0, 0));  // keys go onto the ring, not the grid
    EXPECT_TRUE(HasKey(90));
    EXPECT_FALSE(IsCarrying(90));
    EXPECT_EQ(AddKey(300), 0);
    EXPECT_EQ(AddKey(-1), 0);
    for (int i = 1; i < kKeySlots; ++i) ASSERT_EQ(AddKey(90), 1);
    EXPECT_EQ(AddKey(90), 0);  // full
    EXPECT_FALSE(GainItem(90, 0, 0));
    EXPECT_TRUE(GainItem(Def(91, 0, ItemType::Gem), 0, 0));
    EXPECT_TRUE(IsCarrying(91));
}

TEST_F(ItemsTest, ItemValues)
{
    Def(16, 0, ItemType::Potion, 0, 7);
    Def(60, 195, ItemType::Armour, 0, 3);
    Def(61, 150, ItemType::Weapon1H, 0, 4);
    Def(62, 150, ItemType::Weapon2H, 0, 6);
    Def(63, 64, ItemType::Quest);
    Def(64, 0, ItemType::Energiser);
    Def(65, 0, ItemType::Boots, 0, 2);
    struct {
        int item, power, charges, value;
    } cases[] = {
        {1, 0, 0, 350},      {8, 9, 9, 1000},      {9, 3, 0, 1200},      {13, 0, 0, 1000},
        {15, 4, 0, 400},     {16, 0, 0, 35},       {22, 0, 0, 40},       {23, 0, 0, 800},
        {24, 0, 0, 500},     {25, 2, 0, 2000},     {26, 3, 0, 1500},     {32, 7, 0, 35000},
        {32, 199, 0, 995000}, {60, 2, 0, 60 + 300}, {60, 0, 0, 60},      {65, 1, 0, 40 + 200},
        {61, 0, 0, 60},      {62, 3, 0, 90 + 1000}, {41, 0, 0, 15},      {48, 0, 0, 80},
        {219, 0, 0, 8},      {226, 0, 0, 8},       {42, 0, 0, 200},      {132, 0, 0, 300},
        {46, 0, 22, 33000},  {46, 0, 199, 298500}, {50, 0, 5, 50},       {57, 0, 5, 50},
        {53, 0, 5, 150},     {54, 0, 5, 300},      {52, 0, 9, 0},        {63, 0, 0, -1},
        {64, 0, 0, 125},     {0, 5, 5, 0},         {299, 0, 0, 0},       {300, 1, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemValue(c.item, c.power, c.charges), c.value) << "item " << c.item;
}

TEST_F(ItemsTest, SlotAcceptance)
{
    Def(60, 195, ItemType::Armour, 12);
    Def(61, 195, ItemType::Armour, 13);  // too heavy for Strength 12
    Def(62, 150, ItemType::Weapon1H, 10);
    Def(63, 150, ItemType::Weapon1H, 11);  // Combat 10 is not enough
    Def(64, 180, ItemType::Weapon2H, 5);
    Def(65, 206, ItemType::Shield, 3);
    Def(66, 130, ItemType::Wand, 9);  // Intellect 8
    Def(67, 130, ItemType::Wand, 8);
    Def(68, 135, ItemType::Helm);
    Def(69, 0, ItemType::Ring);
    Def(70, 0, ItemType::Amulet);
    Def(71, 0, ItemType::Gloves);
    Def(72, 0, ItemType::Boots);
    Def(73, 0, ItemType::Potion);
    using R = WearRefusal;
    struct {
        int slot, item;
        R expected;
    } cases[] = {
        {EquipSlot::Armour, 60, R::None},     {EquipSlot::Armour, 61, R::Silent},
        {EquipSlot::Armour, 68, R::Silent},   {EquipSlot::Helm, 68, R::None},
        {EquipSlot::Gloves, 71, R::None},     {EquipSlot::Boots, 72, R::None},
        {EquipSlot::Boots, 71, R::Silent},    {EquipSlot::Ring1, 69, R::None},
        {EquipSlot::Ring2, 69, R::None},      {EquipSlot::Ring1, 70, R::Silent},
        {EquipSlot::Amulet, 70, R::None},     {EquipSlot::Weapon, 62, R::None},
        {EquipSlot::Weapon, 63, R::Silent},   {EquipSlot::Weapon, 64, R::None},
        {EquipSlot::Weapon, 65, R::Silent},   {EquipSlot::Shield, 65, R::None},
        {EquipSlot::Wand, 66, R::Intellect},  {EquipSlot::Wand, 67, R::None},
        {EquipSlot::Wand, 73, R::Silent},     {EquipSlot::Shield, 73, R::Silent},
    };
    for (const auto& c : cases) {
        int held = Held(c.item);
        EXPECT_EQ(WearHeld(c.slot, held), c.expected) << "item " << c.item << " slot " << c.slot;
        // A refused item stays held; an accepted one leaves the hand empty.
        EXPECT_EQ(held == -1, c.expected == R::None) << c.item;
        EmptyBackpack();
    }

    // Two-handed weapon and shield, in both orders.
    Wear(EquipSlot::Weapon, 64);
    int shield = Held(65);
    EXPECT_EQ(WearHeld(EquipSlot::Shield, shield), R::Silent);
    EmptyBackpack();
    Wear(EquipSlot::Shield, 65);
    int twoHanded = Held(64);
    EXPECT_EQ(WearHeld(EquipSlot::Weapon, twoHanded), R::Silent);
    int oneHanded = Held(62);
    EXPECT_EQ(WearHeld(EquipSlot::Weapon, oneHanded), R::None);
}

// A weapon needs its requirement in Combat and in Strength; the refusal
// names only what falls short.
TEST_F(ItemsTest, WeaponRefusalNamesTheShortStatistic)
{
    Def(62, 180, ItemType::Weapon2H, 11);
    std::memcpy(gItems[62].name, "Battle Axe", 11);
    struct {
        int combat, strength;
        const char* said;
    } cases[] = {
        {9, 10, "Battle Axe needs 11 Combat and 11 Strength."},
        {11, 10, "Battle Axe needs 11 Strength."},
        {9, 12, "Battle Axe needs 11 Combat."},
        {11, 11, ""},
    };
    for (const auto& c : cases) {
        gGame.pc.stats[Stat::Combat] = static_cast<int16_t>(c.combat);
        gGame.pc.stats[Stat::Strength] = static_cast<int16_t>(c.strength);
        const int held = Held(62);
        EXPECT_EQ(WhyNotWorn(EquipSlot::Weapon, held), c.said) << c.combat << " " << c.strength;
        EmptyBackpack();
    }
}

TEST_F(ItemsTest, WearingAndRemovingBringsEveryValueBack)
{
    Def(9, 0, ItemType::Ring, 0, 2);
    Def(10, 0, ItemType::Ring, 0, 1);
    Def(11, 0, ItemType::Ring, 0, 3);
    Def(12, 0, ItemType::Ring, 0, 4);
    Def(13, 0, ItemType::Ring);
    Def(14, 0, ItemType::Ring);
    Def(15, 0, ItemType::Ring, 0, 2);
    for (int a = 25; a <= 32; ++a) Def(a, 0, ItemType::Amulet, 0, 3);
    Def(60, 195, ItemType::Armour, 0, 5);
    Def(123, 195, ItemType::Armour, 0, 2);
    Def(61, 135, ItemType::Helm, 0, 1);
    Def(62, 0, ItemType::Gloves, 0, 1);
    Def(63, 0, ItemType::Boots, 0, 1);
    Def(64, 206, ItemType::Shield, 0, 2);
    Def(65, 150, ItemType::Weapon1H, 0, 3);
    Def(66, 180, ItemType::Weapon2H, 0, 8);
    Def(67, 130, ItemType::Wand);
    struct {
        int slot, item;
    } cases[] = {
        {EquipSlot::Ring1, 9},   {EquipSlot::Ring2, 10},  {EquipSlot::Ring1, 11},  {EquipSlot::Ring1, 12},
        {EquipSlot::Ring1, 13},  {EquipSlot::Ring2, 14},  {EquipSlot::Ring1, 15},  {EquipSlot::Amulet, 25},
        {EquipSlot::Amulet, 26}, {EquipSlot::Amulet, 27}, {EquipSlot::Amulet, 28}, {EquipSlot::Amulet, 29},
        {EquipSlot::Amulet, 30}, {EquipSlot::Amulet, 31}, {EquipSlot::Amulet, 32}, {EquipSlot::Armour, 60},
        {EquipSlot::Armour, 123}, {EquipSlot::Helm, 61},  {EquipSlot::Gloves, 62}, {EquipSlot::Boots, 63},
        {EquipSlot::Shield, 64}, {EquipSlot::Weapon, 65}, {EquipSlot::Weapon, 66}, {EquipSlot::Wand, 67},
    };
    for (const auto& c : cases) {
        const Snapshot before = Take();
        int entry = Wear(c.slot, c.item, 2);
        if (c.slot != EquipSlot::Wand) {  // a wand has no worn effect
            EXPECT_FALSE(Take() == before) << "item " << c.item << " had no effect";
        }
        int held = -1;
        ASSERT_EQ(TakeOffSlot(c.slot, held), WearRefusal::None) << c.item;
        EXPECT_EQ(held, entry);
        EXPECT_TRUE(Take() == before) << "item " << c.item << " left a trace";
        EmptyBackpack();
    }

    // What each one does, for a few telling kinds.
    const Snapshot base = Take();
    Wear(EquipSlot::Ring1, 11, 2);
    EXPECT_EQ(gGame.pc.resist[Resist::Fire], base.resist[Resist::Fire] + 5);
    Wear(EquipSlot::Amulet, 27, 2);  // Stamina + 5
    EXPECT_EQ(gGame.pc.maxHp, base.maxHp + 5);
    EXPECT_EQ(gGame.pc.maxEnergy, base.maxEnergy + 5 * 200);
    Wear(EquipSlot::Weapon, 65, 2);
    EXPECT_EQ(gGame.pc.damage, 12 / 4 + 5);
    Wear(EquipSlot::Armour, 123, 0);
    EXPECT_EQ(gGame.pc.armour, 9 / 4 + 2);
    EXPECT_EQ(gGame.pc.coldProtection, 1);
}

TEST_F(ItemsTest, EqualRingsAndArmourSwaps)
{
    Def(13, 0, ItemType::Ring);
    Def(15, 0, ItemType::Ring, 0, 1);
    Def(60, 195, ItemType::Armour, 0, 5);
    Def(123, 195, ItemType::Armour, 0, 2);
    const int16_t bare = gGame.pc.armour;

    // Two rings 15 both count; taking one off takes only its own amount.
    Wear(EquipSlot::Ring1, 15, 2);
    Wear(EquipSlot::Ring2, 15, 4);
    EXPECT_EQ(gGame.pc.armour, bare + 3 + 5);
    int held = -1;
    ASSERT_EQ(TakeOffSlot(EquipSlot::Ring1, held), WearRefusal::None);
    EXPECT_EQ(gGame.pc.armour, bare + 5);

    // Two rings 13: taking one off keeps the immunity.
    EmptyBackpack();
    Wear(EquipSlot::Ring1, 13);
    Wear(EquipSlot::Ring2, 13);
    held = -1;
    ASSERT_EQ(TakeOffSlot(EquipSlot::Ring2, held), WearRefusal::None);
    EXPECT_EQ(gGame.pc.immuneParalysis, 1);
    held = -1;
    ASSERT_EQ(TakeOffSlot(EquipSlot::Ring1, held), WearRefusal::None);
    EXPECT_EQ(gGame.pc.immuneParalysis, 0);

    // Armour 123 swapped in over other armour protects from cold; the old
    // piece comes onto the hand without its bonus.
    EmptyBackpack();
    int first = Wear(EquipSlot::Armour, 60);
    held = Held(123);
    ASSERT_EQ(WearHeld(EquipSlot::Armour, held), WearRefusal::None);
    EXPECT_EQ(held, first);
    EXPECT_EQ(gGame.pc.coldProtection, 1);
    EXPECT_EQ(gGame.pc.armour, bare + 2);
    ASSERT_EQ(WearHeld(EquipSlot::Armour, held), WearRefusal::None);  // and back
    EXPECT_EQ(gGame.pc.coldProtection, 0);
    EXPECT_EQ(gGame.pc.armour, bare + 5);
}

TEST_F(ItemsTest, AmuletDependants)
{
    Def(26, 0, ItemType::Amulet, 0, 1);
    Def(25, 0, ItemType::Amulet);
    Def(70, 0, ItemType::Amulet);
    Def(60, 195, ItemType::Armour, 15);
    Def(61, 150, ItemType::Weapon1H, 12);
    // Strength 12 + 1 + 3 = 16 with the amulet: the armour needs 15.
    Wear(EquipSlot::Amulet, 26, 3);
    Wear(EquipSlot::Armour, 60);
    int held = -1;
    EXPECT_EQ(TakeOffSlot(EquipSlot::Amulet, held), WearRefusal::Dependants);
    EXPECT_EQ(held, -1);
    held = Held(70);  // nor may another amulet push it out
    EXPECT_EQ(WearHeld(EquipSlot::Amulet, held), WearRefusal::Dependants);
    ClearGridCells(held);
    FreeEntry(held);
    held = -1;
    ASSERT_EQ(TakeOffSlot(EquipSlot::Armour, held), WearRefusal::None);
    FreeEntry(held);
    held = -1;
    EXPECT_EQ(TakeOffSlot(EquipSlot::Amulet, held), WearRefusal::None);

    // The Combat amulet and the weapon: Combat 10 + 2 needed for req 12.
    EmptyBackpack();
    Wear(EquipSlot::Amulet, 25, 2);
    Wear(EquipSlot::Weapon, 61);
    held = -1;
    EXPECT_EQ(TakeOffSlot(EquipSlot::Amulet, held), WearRefusal::Dependants);
}

TEST_F(ItemsTest, DerivedMaximaAreComputedWideAndStoredClamped)
{
    Character& pc = gGame.pc;
    pc.stats[Stat::Stamina] = 300;
    RecalcStat(Stat::Stamina);
    EXPECT_EQ(pc.maxEnergy, 32767);  // 60,000 would wrap
    EXPECT_EQ(pc.maxHp, 302);
    pc.stats[Stat::Intellect] = 32767;
    pc.charLevel = 100;
    RecalcStat(Stat::Intellect);
    EXPECT_EQ(pc.maxMana, 32767);

    // A lowered maximum takes life, energy and mana down with it.
    pc.hp = pc.maxHp;
    pc.energy = pc.maxEnergy;
    pc.mana = pc.maxMana;
    pc.stats[Stat::Stamina] = 10;
    pc.stats[Stat::Intellect] = 5;
    pc.charLevel = 1;
    RecalcStat(Stat::Stamina);
    RecalcStat(Stat::Intellect);
    EXPECT_EQ(pc.hp, 12);
    EXPECT_EQ(pc.energy, 2000);
    EXPECT_EQ(pc.mana, 7);
}

TEST_F(ItemsTest, UsingPotionsAndTheEnergiser)
{
    Character& pc = gGame.pc;
    Def(16, 0, ItemType::Potion, 0, 5);
    Def(19, 0, ItemType::Potion, 0, 4);
    Def(22, 0, ItemType::Potion);
    Def(23, 0, ItemType::Potion);
    Def(24, 0, ItemType::Potion);
    Def(40, 0, ItemType::Potion);  // no built-in power
    Def(64, 0, ItemType::Energiser);
    Def(65, 0, ItemType::Gem);
    Def(42, 0, ItemType::Scroll);
    Def(244, 0, ItemType::Potion);  // the device, typed as a potion
    bool close = false;

    // Healing at full life still raises energy and clears exhaustion.
    pc.energy = 10;
    pc.exhausted = 1;
    int e = Held(16, 1);
    EXPECT_EQ(UseItem(e, close), 1);
    EXPECT_EQ(pc.hp, pc.maxHp);
    EXPECT_EQ(pc.energy, pc.maxEnergy / 2);
    EXPECT_EQ(pc.exhausted, 0);
    EXPECT_EQ(pc.backpack[e].item, -1);

    pc.hp = 3;
    EXPECT_EQ(UseItem(Held(16, 1), close), 1);
    EXPECT_EQ(pc.hp, 9);
    pc.mana = 0;
    EXPECT_EQ(UseItem(Held(19, 100), close), 1);
    EXPECT_EQ(pc.mana, pc.maxMana);
    pc.poison = 7;
    EXPECT_EQ(UseItem(Held(22), close), 1);
    EXPECT_EQ(pc.poison, 0);
    EXPECT_EQ(UseItem(Held(23), close), 1);
    EXPECT_EQ(pc.invisible, 1);
    EXPECT_EQ(pc.invisibleTurns, 30);
    EXPECT_EQ(UseItem(Held(24), close), 1);
    EXPECT_EQ(pc.waterWalking, 1);
    EXPECT_EQ(pc.waterWalkingTurns, 30);
    EXPECT_EQ(UseItem(Held(40), close), 1);  // unknown potion: still used up
    pc.energy = 0;
    pc.exhausted = 1;
    EXPECT_EQ(UseItem(Held(64), close), 1);
    EXPECT_EQ(pc.energy, pc.maxEnergy);
    EXPECT_EQ(pc.exhausted, 0);

    // Anything else is kept; scrolls and the device are the magic's, not drunk here.
    for (int item : {65, 42, 244}) {
        e = Held(item);
        pc.hp = 1;
        EXPECT_EQ(UseItem(e, close), 0) << item;
        EXPECT_EQ(pc.backpack[e].item, item);
        EXPECT_EQ(pc.hp, 1) << item << " was drunk";
    }
    EXPECT_FALSE(close);
    EXPECT_EQ(UseItem(-1, close), 0);
    EXPECT_EQ(UseItem(400, close), 0);
}

TEST_F(ItemsTest, FreeEntryLeavesNothingPointingAtIt)
{
    Def(60, 195, ItemType::Armour, 0, 5);
    const int16_t bare = gGame.pc.armour;
    int worn = Wear(EquipSlot::Armour, 60);
    gGame.pc.vaultPage2[3][3] = static_cast<int16_t>(worn);
    FreeEntry(worn);
    EXPECT_EQ(gGame.pc.equipment[EquipSlot::Armour], -1);
    EXPECT_EQ(gGame.pc.vaultPage2[3][3], -1);
    EXPECT_EQ(gGame.pc.armour, bare);
    FreeEntry(-1);
    FreeEntry(400);
}

}  // namespace

/*
 * Walks the character through temple, trainer, inn, bank, vault, shop and library, checking what a
 * visit costs and what it changes. A typical test places one service event, sets gold and
 * condition, and hands Touch a script of keys and clicks, then reads back the character, the flags
 * and the trace. Gold, items, flags and the placed event carry over from one Touch to the next, so
 * a later expectation often builds on an earlier visit; Fresh starts over. Prices, stock tables
 * and selling are also checked by direct calls. In the scripts, Enter gets past a message, and a
 * held item has to be put down before D can leave a screen.
 */
#include "events/services.h"

#include "event_fixture.h"
#include "events/dispatcher.h"
#include "rules/items.h"

namespace playtest {
namespace {

// Every test starts with an empty backpack and no gold, so exact totals and cell positions can be
// asserted without first allowing for a starting kit.
class ServicesTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        EmptyPack();
    }
    // No gold and nothing carried, so that cell (0, 0) is the first item given.
    static void EmptyPack() {
        // Freeing by entry index covers the whole item array, wherever in the grid the items lie.
        for (int e = 0; e < kBackpackEntries; ++e) FreeEntry(e);
        Pc().gold = 0;
    }
    // For loops over cases: restarts level 1 at (10, 10) and empties the pack again, because Start
    // alone is not relied on for that. Events are placed after this call, not before it.
    static void Fresh() {
        Start(1, 10, 10);
        EmptyPack();
    }
    // Cell (c, r) of the backpack, the vault page and the sell screen's grid.
    static std::string PackCell(int c, int r) {
        // Cells are 31 pixels apart, column first, so (1, 1) clicks at 376, 143. The vault and
        // sell helpers differ only in their origin.
        return "click " + std::to_string(345 + 31 * c) + " " + std::to_string(112 + 31 * r) + "\n";
    }
    static std::string VaultCell(int c, int r) {
        return "click " + std::to_string(25 + 31 * c) + " " + std::to_string(112 + 31 * r) + "\n";
    }
    static std::string SellCell(int c, int r) {
        return "click " + std::to_string(195 + 31 * c) + " " + std::to_string(78 + 31 * r) + "\n";
    }
};

// ---- Temple ------------------------------------------------------------------

TEST_F(ServicesTest, ShrinePricesAndLinesPerCondition) {
    // One temple service per case: afflict makes it necessary, key buys it, and x1 and x2 are its
    // prices at modifiers 1 and 2. Healing is priced by the damage: 7 missing hit points cost 7 or
    // 14. For the blessing, cured means that the blessing is now there.
    struct Case {
        const char* what;
        void (*afflict)(Character&);
        const char* line;
        char key;
        int x1, x2;
        bool (*cured)(const Character&);
    } cases[] = {
        {"bless", [](Character&) {}, "(B)lessing...........", 'B', 20, 40,
         [](const Character& c) { return c.blessed != 0; }},
        {"heal", [](Character& c) { c.hp = static_cast<int16_t>(c.maxHp - 7); }, "(H)ealing............", 'H', 7, 14,
         [](const Character& c) { return c.hp == c.maxHp; }},
        {"poison", [](Character& c) { c.poison = 3; }, "Cure (P)oison........", 'P', 60, 120,
         [](const Character& c) { return c.poison == 0; }},
        {"drain", [](Character& c) { c.energyDrain = 2; }, "Cure (E)nergy Drain..", 'E', 40, 80,
         [](const Character& c) { return c.energyDrain == 0; }},
        {"injury", [](Character& c) { c.seriousInjury = 1; }, "Cure (I)njury........", 'I', 10, 20,
         [](const Character& c) { return c.seriousInjury == 0; }},
        {"exhaustion", [](Character& c) { c.exhausted = 1; }, "Cure E(x)hausted.....", 'X', 5, 10,
         [](const Character& c) { return c.exhausted == 0; }},
        {"disease", [](Character& c) { c.diseased = 1; }, "Cure (D)isease.......", 'D', 20, 40,
         [](const Character& c) { return c.diseased == 0; }},
    };
    for (const Case& c : cases) {
        // 0 makes the service free, 1 is the plain price and 2 doubles it. 7 stands for the values
        // beyond these, which count as 1.
        for (int modifier : {0, 1, 2, 7}) {
            SCOPED_TRACE(std::string(c.what) + " x" + std::to_string(modifier));
            Fresh();
            Pc().gold = 0;
            // The first field switches blessings on. It is set just for the bless case, so that
            // each temple offers a single service and its line lands on the first row, y = 135.
            PutEast(EventType::Shrine).shrine = {static_cast<int16_t>(c.key == 'B'), static_cast<int16_t>(modifier), 0};
            c.afflict(Pc());
            const int price = modifier == 0 ? 0 : modifier == 2 ? c.x2 : c.x1;
            // One gold short buys nothing; exactly the price buys.
            Pc().gold = price - 1;
            Touch(std::string("press ") + c.key + "\npress L\n");
            EXPECT_TRUE(Traced(At(465, 135, c.line)));
            EXPECT_TRUE(Traced(At(595, 135, std::to_string(price))));
            EXPECT_TRUE(Traced(At(465, 165, "(L)eave Temple")));
            // A free service has no "one short" case, so the first visit's outcome is judged only
            // when there is a price.
            if (price > 0) {
                EXPECT_FALSE(c.cured(Pc()));
            }
            Pc().gold = price;
            Touch(std::string("press ") + c.key + "\npress L\n");
            EXPECT_TRUE(c.cured(Pc()));
            // Exactly the price was carried, so zero shows that the service was charged once and
            // in full.
            EXPECT_EQ(Pc().gold, 0);
        }
    }
}

// The first visit has nothing to sell: the blessing is off, and the character is neither hurt nor
// poisoned. B, H and P must therefore leave the gold alone, while the energy is refilled without
// charge.
TEST_F(ServicesTest, ShrineRestoresEnergyAndOffersOnlyWhatApplies) {
    PutEast(EventType::Shrine).shrine = {0, 1, 0};
    Pc().energy = 3;
    Pc().gold = 500;
    Pc().poison = 0;
    Touch("press B\npress H\npress P\npress L\n");
    EXPECT_EQ(Pc().energy, Pc().maxEnergy);
    EXPECT_EQ(Pc().gold, 500);
    EXPECT_FALSE(Traced("(B)lessing")) << "no blessing at this temple";
    // The leave line keeps one blank row below the offers, rows being 15 apart: 150 with no offer,
    // 165 with one as in the test above.
    EXPECT_TRUE(Traced(At(465, 150, "(L)eave Temple")));
    // Exhaustion's cure fills the energy too; both lines go as they are bought.
    Pc().exhausted = 1;
    Pc().diseased = 1;
    Pc().energy = 1;
    Touch("press X\npress D\npress L\n");
    // 500 less 5 for the exhaustion and 20 for the disease, at modifier 1.
    EXPECT_EQ(Pc().gold, 475);
    EXPECT_EQ(Pc().exhausted, 0);
    EXPECT_EQ(Pc().diseased, 0);
}

// ---- Trainer -----------------------------------------------------------------

TEST_F(ServicesTest, TrainingCostsByModifier) {
    // The expected costs fit 50 x level at modifier 1 and 100 x level - 50 at modifier 2, so level
    // 19 gives 1850 and level 1 costs 50 either way. Unlike the temple's, a modifier above 2
    // counts as 2.
    struct Case {
        int level, modifier, cost;
    } cases[] = {{3, 0, 0}, {3, 1, 150}, {3, 2, 250}, {3, 9, 250}, {1, 1, 50}, {1, 2, 50}, {19, 2, 1850}};
    for (const Case& c : cases) EXPECT_EQ(TrainingCost(c.level, c.modifier), c.cost) << c.level << " " << c.modifier;
}

TEST_F(ServicesTest, TrainingFromLevelThreeKeepsTheExperience) {
    PutEast(EventType::Train).train = {10, 1, 0};
    Pc().charLevel = 3;
    // Level 3 needs 300, so this is one point short. The gold already covers the 150, which leaves
    // experience as the sole reason for the refusal.
    Pc().experience = 299;
    Pc().gold = 150;
    Touch("press T\npress L\n");
    EXPECT_TRUE(Traced(At(465, 135, "You still require 1 xp")));
    EXPECT_TRUE(Traced(At(465, 165, "level 4 !")));
    EXPECT_EQ(Pc().charLevel, 3);

    Pc().experience = 300;
    // Known stats make the new maxima predictable: 12 + 8 hit points and 9 + 8 mana at level 4.
    Pc().stats[Stat::Stamina] = 12;
    Pc().stats[Stat::Intellect] = 9;
    // Taken before the visit, since training raises both and the checks below compare against the
    // old values.
    const int combat = Pc().stats[Stat::Combat], skill = Pc().skillPoints;
    Touch("press T\npress Enter\npress L\n");
    EXPECT_TRUE(Traced(At(465, 135, "(T)rain level 4.....150")));
    EXPECT_TRUE(Traced(At(465, 135, "You are now level 4 !")));
    EXPECT_EQ(Pc().charLevel, 4);
    // Experience is a threshold and is not spent; gold is what pays for the level.
    EXPECT_EQ(Pc().experience, 300);
    EXPECT_EQ(Pc().gold, 0);
    EXPECT_EQ(Pc().stats[Stat::Combat], combat + 1);
    EXPECT_EQ(Pc().skillPoints, skill + 2);
    EXPECT_EQ(Pc().maxHp, 12 + 8);
    EXPECT_EQ(Pc().hp, Pc().maxHp);
    EXPECT_EQ(Pc().maxMana, 9 + 8);
    EXPECT_EQ(Pc().mana, Pc().maxMana);
}

TEST_F(ServicesTest, TheLastLevelsAndTheMonasteryCalling) {
    struct Case {
        int16_t alignment;
        const char* line;
    } cases[] = {{0, "You feel a strange calling to"}, {2, "You feel a strange calling to"},
                 {3, "A black spirit calls you to the"}, {4, "A black spirit calls you to the"}};
    // Each case goes from 19 to 20 for nothing (modifier 0) with the 1900 experience that level 19
    // needs. The two Enters pass the level message and the calling; the second T must not raise
    // the level past 20.
    for (const Case& c : cases) {
        Fresh();
        PutEast(EventType::Train).train = {20, 0, 0};
        Pc().alignment = c.alignment;
        Pc().charLevel = 19;
        Pc().experience = 1900;
        Touch("press T\npress Enter\npress Enter\npress T\npress L\n");
        EXPECT_EQ(Pc().charLevel, 20);
        EXPECT_TRUE(Traced(c.line)) << c.alignment;
        EXPECT_TRUE(Traced(At(465, 135, "You have learned all that")));
        EXPECT_TRUE(Traced(At(465, 180, "(L)eave")));
    }
}

// ---- Inn ---------------------------------------------------------------------

TEST_F(ServicesTest, TheInnsDrinkCounter) {
    // A room costs 10, and the third drink of a visit starts a brawl that raises flag 700. Drinks
    // cost 1 each, so the three visits leave 8, 5 and 2 gold.
    PutEast(EventType::Inn).inn = {10, 0, 3, 700};
    Pc().gold = 10;
    Touch("press O\npress Enter\npress O\npress Enter\npress L\n");
    EXPECT_EQ(Flag(700), 0) << "two drinks of this visit";
    EXPECT_EQ(Pc().gold, 8);
    // The counter starts again each visit; the third drink starts the brawl and ends it.
    Touch("press O\npress Enter\npress O\npress Enter\npress O\npress Enter\npress L\n");
    EXPECT_EQ(Flag(700), 1);
    EXPECT_TRUE(Traced("bar brawl..."));
    EXPECT_EQ(Pc().gold, 5);
    // With the flag up, the third drink is an ordinary one.
    Touch("press O\npress Enter\npress O\npress Enter\npress O\npress Enter\npress L\n");
    // The trace covers the latest script only; otherwise the brawl of the visit before would still
    // be found here.
    EXPECT_FALSE(Traced("bar brawl..."));
    EXPECT_EQ(CountTrace("the belly!"), 3);
    EXPECT_EQ(Pc().gold, 2);
}

TEST_F(ServicesTest, InnFoodAndRoom) {
    PutEast(EventType::Inn).inn = {10, 0, 0, -1};
    Pc().gold = 2;
    Pc().food = 9;
    // The first B buys the tenth ration for 1 gold. The second is refused at the limit and costs
    // nothing, and R then fails because 1 gold does not pay for a room at 10.
    Touch("press B\npress Enter\npress B\npress R\npress L\n");
    EXPECT_TRUE(Traced(At(465, 135, "(R)ent a room ...10gp")));
    EXPECT_EQ(Pc().food, 10) << "at most ten rations";
    EXPECT_EQ(Pc().gold, 1);

    // Exactly the room's price, so the stay must leave nothing.
    Pc().gold = 10;
    Pc().exhausted = 1;
    Pc().hp = 1;
    Touch("press R\npress Enter\n");
    EXPECT_TRUE(Traced("ZZzzzzz..."));
    EXPECT_TRUE(Traced("After eight hours of sleep"));
    EXPECT_EQ(Pc().gold, 0);
    EXPECT_EQ(Pc().food, 10) << "the room eats no ration";
    EXPECT_EQ(Pc().exhausted, 0);
    EXPECT_GT(Pc().hp, 1);

    // A negative price from a level file costs nothing; it never pays.
    Fresh();
    // With no gold at all the room is still let, and the total stays at 0 instead of growing by
    // 20.
    PutEast(EventType::Inn).inn = {-20, 0, 0, -1};
    Touch("press R\npress Enter\n");
    EXPECT_TRUE(Traced("After eight hours of sleep"));
    EXPECT_EQ(Pc().gold, 0);
}

// ---- Bank --------------------------------------------------------------------

TEST_F(ServicesTest, BankLimitsAndTheWideDeposit) {
    // The typed amount is cut to what is there: 900 typed with 500 carried moves 500, and 9999
    // against savings of 300 takes 300. The last case also shows that a deposit adds to old
    // savings, 7 + 1000 = 1007.
    struct Case {
        const char* what;
        int32_t gold, savings;
        const char* key;
        const char* typed;
        int32_t goldAfter, savingsAfter;
    } cases[] = {
        {"deposit", 500, 0, "D", "200", 300, 200},
        {"deposit all", 500, 0, "D", "900", 0, 500},
        {"withdraw", 0, 300, "W", "100", 100, 200},
        {"withdraw all", 0, 300, "W", "9999", 300, 0},
        // Five digits stay one number: 40,000 is never a negative 16-bit value.
        {"deposit above 32767", 50000, 0, "D", "40000", 10000, 40000},
        {"deposit above 32767, little carried", 1000, 7, "D", "40000", 0, 1007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        PutEast(EventType::Bank);
        Pc().gold = c.gold;
        Pc().savings = c.savings;
        Touch(std::string("press ") + c.key + "\ntype " + c.typed + "\npress Enter\npress L\n");
        EXPECT_EQ(Pc().gold, c.goldAfter);
        EXPECT_EQ(Pc().savings, c.savingsAfter);
        EXPECT_TRUE(Traced(At(465, 135, "Current Savings: " + std::to_string(c.savingsAfter) + " gp")));
    }
    // The same limits without the screen: a negative request becomes 0, and the largest five-digit
    // number passes unchanged when more than that is available.
    EXPECT_EQ(BankAmount(-5, 100), 0);
    EXPECT_EQ(BankAmount(99999, 123456), 99999);
}

// ---- Vault -------------------------------------------------------------------

TEST_F(ServicesTest, HiringTheVault) {
    PutEast(EventType::Vault);
    // The hire costs 100, so this is one short and must change neither the flag nor the gold.
    Pc().gold = 99;
    Touch("press H\npress L\n");
    EXPECT_EQ(Flag(kVaultHiredFlag), 0);
    EXPECT_EQ(Pc().gold, 99);
    Pc().gold = 100;
    Touch("press H\npress L\n");
    // The hire is kept in a flag and not in the event, which is how a later visit can go straight
    // to the vault.
    EXPECT_EQ(Flag(kVaultHiredFlag), 1);
    EXPECT_EQ(Pc().gold, 0);
    EXPECT_TRUE(Traced("sound sound/Cash.WAV"));
    EXPECT_TRUE(Traced("(E)nter Vault"));
    // Another keeper knows the hire.
    Touch("press L\n");
    EXPECT_FALSE(Traced("(H)ire vault"));
}

TEST_F(ServicesTest, PuttingDownInTheVault) {
    PutEast(EventType::Vault);
    // Sets the hire directly, so that E works at once and no gold is needed.
    Flag(kVaultHiredFlag) = 1;
    NameItem(60, "Crate", ItemType::Tool);
    gItems[60].pic = 200;  // a big footprint
    int w = 0, h = 0;
    ItemSize(60, w, h);
    // Guards the test itself: with a one-cell picture the footprint checks below would prove
    // nothing.
    ASSERT_GT(w * h, 1);
    Carry(60);
    Carry(282);
    // The grids hold indexes into the backpack's item array. Storing the crate moves this same
    // number from the backpack grid to a vault page, so it identifies the crate throughout.
    const int crate = GridEntry(0, 0);
    // Into page 2 at (1, 1), then a try off the edge of page 1 with item 282.
    Touch("press E\n" + PackCell(0, 0) + "press T\n" + VaultCell(1, 1) + "press T\n" + "press D\n");
    EXPECT_EQ(Pc().vaultPage2[1][1], crate);
    // Put down at (1, 1), a footprint of w by h ends at (w, h), so this is its far corner.
    EXPECT_EQ(Pc().vaultPage2[w][h], crate);
    EXPECT_EQ(GridEntry(0, 0), -1);
    int col = 0, row = 0;
    // Item 282 never goes in; Done waits while it is held, so it goes back.
    int orb = -1;
    // The cell of item 282 depends on how much room the crate took, so it is looked up instead of
    // assumed.
    for (int c = 0; c < kBackpackCols && orb < 0; ++c)
        for (int r = 0; r < kBackpackRows && orb < 0; ++r)
            if (GridEntry(c, r) >= 0 && Pc().backpack[GridEntry(c, r)].item == 282) {
                orb = GridEntry(c, r);
                col = c;
                row = r;
            }
    ASSERT_GE(orb, 0);
    // The vault click is refused and the first D is ignored because the item is still in hand.
    // Clicking its old cell puts it back, and the second D leaves.
    Touch("press E\n" + PackCell(col, row) + VaultCell(0, 0) + "press D\n" + PackCell(col, row) + "press D\n");
    EXPECT_EQ(Pc().vaultPage1[0][0], -1);
    EXPECT_EQ(GridEntry(col, row), orb);
    // A footprint past the page's edge is refused; the crate comes back out.
    Touch("press E\npress T\n" + VaultCell(1, 1) + "press T\n" + VaultCell(8, 8) + VaultCell(0, 0) + "press D\n");
    EXPECT_EQ(Pc().vaultPage1[8][8], -1);
    EXPECT_EQ(Pc().vaultPage1[0][0], crate);
    EXPECT_EQ(Pc().vaultPage2[1][1], -1);
}

// ---- Shops -------------------------------------------------------------------

TEST_F(ServicesTest, TheStockTables) {
    const ShopSlot* weapons = ShopStock(0);
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(weapons[0].item, 66);
    EXPECT_EQ(weapons[0].power, 1);
    EXPECT_EQ(weapons[11].item, -1);
    // Shop 10 has a table whose slots are all empty, which differs from a number outside 0 to 15:
    // that gives a null pointer. Callers have to handle both.
    for (int k = 0; k < kShopSlots; ++k) EXPECT_EQ(ShopStock(10)[k].item, -1);
    EXPECT_EQ(ShopStock(3)[9].charges, 10);
    EXPECT_EQ(ShopStock(14)[11].item, 153);
    EXPECT_EQ(ShopStock(14)[11].power, 3);
    EXPECT_EQ(ShopStock(16), nullptr);
    EXPECT_EQ(ShopStock(-1), nullptr);
    EXPECT_STREQ(ShopTitle(13), "Bitterwind shop");
    EXPECT_STREQ(ShopTitle(10), "");
}

TEST_F(ServicesTest, BuyingWithExactGoldAFullPackAndNoValue) {
    NameItem(41, "Rope", ItemType::Rope);  // worth 15
    PutEast(EventType::Shop).shop = {2, 0};
    Pc().gold = 14;
    // The first B comes before any choice and asks for one. The second, with the rope chosen, is
    // refused for being 1 gold short.
    Touch("press E\npress B\npress 1\npress B\npress D\n");
    EXPECT_FALSE(InventoryHas(41));
    EXPECT_TRUE(Traced("\"Keys: 1-9, 0, - and = choose; B buy, D done\"")) << "the store buys nothing back: no S";
    EXPECT_TRUE(Traced("\"Choose an item first.\""));
    EXPECT_TRUE(Traced("\"15 gp, you have 14.\"")) << "a refused purchase says why";
    Pc().gold = 15;
    Touch("press E\npress 1\npress B\npress D\n");
    EXPECT_TRUE(InventoryHas(41));
    EXPECT_EQ(Pc().gold, 0);
    EXPECT_TRUE(Traced("\"You bought Rope\""));
    EXPECT_TRUE(Traced("\"for 15 gp.\""));
    EXPECT_TRUE(Traced(At(50, 50, "General Store")));
    EXPECT_TRUE(Traced("sound sound/Cash.WAV"));

    // A full backpack: the message, and no gold taken.
    FillBackpack();
    Pc().gold = 100;
    // The rope is affordable here, so lack of room is what stops the purchase. Enter passes the
    // message before D can close the shop.
    Touch("press E\npress 1\npress B\npress Enter\npress D\n");
    EXPECT_TRUE(Traced("You have no room left"));
    EXPECT_TRUE(Traced("\"backpack for Rope.\""));
    EXPECT_EQ(Pc().gold, 100);

    // An item turned into a quest item has no value and cannot be bought.
    Fresh();
    NameItem(48, "Lantern", ItemType::Quest);
    Pc().gold = 0;
    Touch("press E\npress 2\npress B\npress D\n");
    EXPECT_FALSE(InventoryHas(48));
    EXPECT_EQ(Pc().gold, 0);
}

TEST_F(ServicesTest, SlotKeysSelectOnlyFilledSlots) {
    PutEast(EventType::Shop).shop = {0, 0};  // slot 12 is empty
    Pc().gold = 100000;
    NameItem(79, "Mace", ItemType::Weapon1H);
    // Slot 11 (key -) holds a mace; slot 12 (=) nothing: the mace stays selected.
    Touch("press E\npress Minus\npress Equals\npress B\npress D\n");
    EXPECT_TRUE(InventoryHas(79));
    EXPECT_EQ(Carried(79), 1);
    EXPECT_TRUE(Traced("\"Keys: 1-9, 0, - and = choose; B buy, S sell, D done\""));
    for (const ItemInstance& it : Pc().backpack) EXPECT_NE(it.item, 0) << "nothing from the empty slot";
    // With nothing selected, Buy buys nothing.
    const int32_t gold = Pc().gold;
    // A selection does not outlast its visit: the mace chosen before is forgotten, the empty slot
    // selects nothing, and B has nothing to buy.
    Touch("press E\npress Equals\npress B\npress D\n");
    EXPECT_EQ(Pc().gold, gold);
}

TEST_F(ServicesTest, AShopNumberOutOfRangeOpensNothing) {
    // 16 is the first number past the last shop. The braces give the list, and so kind, the type
    // int16_t.
    for (int16_t kind : {int16_t{16}, int16_t{-1}, int16_t{999}}) {
        Fresh();
        PutEast(EventType::Shop).shop = {kind, 0};
        Touch("press E\npress D\n");
        EXPECT_FALSE(Traced("Done")) << kind;
        EXPECT_FALSE(Traced("Cancel")) << kind;
    }
}

TEST_F(ServicesTest, SellPricesPerType) {
    NameItem(70, "Sword", ItemType::Weapon1H);
    gItems[70].mod = 20;  // worth 300
    NameItem(120, "Boots", ItemType::Boots);
    gItems[120].mod = 5;  // worth 100
    NameItem(16, "Potion", ItemType::Potion);
    gItems[16].mod = 1;  // worth 5: sells for 1
    NameItem(250, "Idol", ItemType::Quest);
    // A shop pays a tenth of an item's worth but at least 1, so a worth of 300 brings 30 and the
    // potion's 5 brings 1. Kinds 0 and 5 take the sword, 1 and 6 the boots, 3 and 7 the potion;
    // kind 10 takes sword and potion, but not the quest item.
    struct Case {
        int kind, item;
        int paid;  // -1: not bought
    } cases[] = {
        {0, 70, 30},  {5, 70, 30},  {1, 70, -1}, {1, 120, 10}, {6, 120, 10}, {3, 16, 1},   {7, 16, 1},
        {0, 16, -1},  {10, 70, 30}, {10, 16, 1}, {10, 250, -1}, {11, 70, -1}, {15, 16, -1}, {3, 250, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.item));
        Fresh();
        Pc().gold = 0;
        Carry(c.item);
        const int entry = GridEntry(0, 0);
        // Takes the item off the grid but keeps its entry, the state of an item in the player's
        // hand, which is how SellEntry expects it here.
        ClearGridCells(entry);  // held
        EXPECT_EQ(SellEntry(c.kind, entry), c.paid >= 0);
        EXPECT_EQ(Pc().gold, std::max(c.paid, 0));
        // A sale frees the entry; a refusal must keep it, or the player would lose the item for
        // nothing.
        EXPECT_EQ(EntryAt(entry) == nullptr, c.paid >= 0);
    }
    EXPECT_EQ(SellPrice(16, 0, 0), 1);
    EXPECT_FALSE(ShopSells(2));
    EXPECT_FALSE(ShopSells(8));
    EXPECT_FALSE(ShopSells(9));
    // True means that the shop offers the sell screen, not that it will buy: kind 12 opens it and
    // still takes no sword.
    EXPECT_TRUE(ShopSells(12));
}

TEST_F(ServicesTest, TheSellScreenThroughTheShop) {
    NameItem(70, "Sword", ItemType::Weapon1H);
    gItems[70].mod = 20;
    PutEast(EventType::Shop).shop = {0, 0};
    Carry(70);
    // Pick the sword up, drop it on the chest, then leave both screens.
    Touch("press E\npress S\n" + SellCell(0, 0) + "click 140 120\npress D\npress D\n");
    EXPECT_EQ(Pc().gold, 30);
    EXPECT_FALSE(InventoryHas(70));
    EXPECT_TRUE(Traced("Drop item onto chest to sell:"));
    EXPECT_TRUE(Traced(At(200, 357, "Sword"))) << "the item in hand is named under the backpack";

    // A good shop opens the sell screen with S, but buys nothing: the sword
    // stays held until put back, and Cancel waits for that.
    Fresh();
    NameItem(70, "Sword", ItemType::Weapon1H);
    PutEast(EventType::Shop).shop = {12, 0};
    Carry(70);
    // The chest refuses the sword, so the first D does nothing. Once the sword is back in its
    // cell, the other two leave the sell screen and then the shop.
    Touch("press E\npress S\n" + SellCell(0, 0) + "click 140 120\npress D\n" + SellCell(0, 0) + "press D\npress D\n");
    EXPECT_EQ(Pc().gold, 0);
    EXPECT_EQ(Carried(70), 1);
    EXPECT_GE(GridEntry(0, 0), 0);
}

TEST_F(ServicesTest, TheJewellerSellsEveryGemWithAllItsCells) {
    gItems[2].pic = 200;  // a gem drawn large: several cells
    int w = 0, h = 0;
    ItemSize(2, w, h);
    ASSERT_GT(w * h, 1);
    Carry(2);
    Carry(7);
    Carry(7);
    NameItem(70, "Sword", ItemType::Weapon1H);
    Carry(70);
    PutEast(EventType::Shop).shop = {4, 0};
    // S sells the gems at once without opening the sell screen, so a single D is enough to leave.
    // The sword is no gem and stays.
    Touch("press E\npress S\npress D\n");
    EXPECT_EQ(Pc().gold, 200 + 10 + 10);
    EXPECT_EQ(Carried(2) + Carried(7), 0);
    EXPECT_EQ(Carried(70), 1);
    // No cell points at a freed entry.
    for (int c = 0; c < kBackpackCols; ++c)
        for (int r = 0; r < kBackpackRows; ++r) {
            const int16_t e = Pc().backpackGrid[c][r];
            // Only the sword may still be referenced. If selling cleared just one cell of the
            // large gem, the others would keep pointing at its freed entry, and whatever took that
            // entry next would appear there.
            if (e >= 0) {
                EXPECT_EQ(Pc().backpack[e].item, 70);
            }
        }
}

// ---- Library and the game loop ---------------------------------------------------

int gLibraryOpened = 0;

TEST_F(ServicesTest, EveryKeeperThroughTheGameLoop) {
    // The keys assume the greeting has been shown: shop and library need E or R from there, while
    // L leaves the others.
    struct Case {
        int16_t type;
        const char* keys;
        const char* seen;
    } cases[] = {
        {EventType::Shrine, "press L\n", "(L)eave Temple"},
        {EventType::Train, "press L\n", "before you can train to"},
        {EventType::Inn, "press L\n", "(O)rder a drink..1gp"},
        {EventType::Bank, "press L\n", "Current Savings: 0 gp"},
        {EventType::Vault, "press L\n", "(H)ire vault"},
        {EventType::Shop, "press E\npress D\n", "Weaponsmith"},
        {EventType::Library, "press R\n", "(R)ead books"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EventTitle(c.type));
        FreshLevel();
        Text(3, 0, "Welcome, traveller.");
        Event e = NewEvent(c.type);
        e.activeText = 3;
        if (c.type == EventType::Train) e.train = {10, 1, 0};
        // A wall makes the step east a bump: the event fires, but the character stays at x = 10,
        // as checked at the end.
        Access(11, 10, Access::Wall);
        Put(11, 10, e);
        // Has to come before Fresh, whose Start loads level 1 again and would otherwise not find
        // the keeper and the text.
        SaveAs(1);
        Fresh();
        gLibraryOpened = 0;
        Play(std::string("press Right\n") + c.keys + "wait 5\n");
        EXPECT_TRUE(Traced(At(465, 120, "Welcome, traveller.")));
        EXPECT_TRUE(Traced(c.seen));
        EXPECT_EQ(Pc().x, 10);
    }
}

TEST_F(ServicesTest, TheLibraryOpensTheReader) {
    PutEast(EventType::Library);
    // The hook stands in for the reading screen. The counter is global, so the lambda needs no
    // capture.
    serviceScenes.library = [] { ++gLibraryOpened; };
    gLibraryOpened = 0;
    Touch("press L\n");
    // Leaving must not open the reader; only R calls the hook, and just once.
    EXPECT_EQ(gLibraryOpened, 0);
    Touch("press R\n");
    EXPECT_EQ(gLibraryOpened, 1);
}

}  // namespace
}  // namespace playtest

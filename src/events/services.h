#pragma once
// The keepers of the towns: shops, inns, banks, vaults, temples, trainers
// and the library.
#include <array>
#include <cstdint>
#include <string>

#include "game/backpack_grid.h"
#include "platform/surface.h"

void ShopEvent(int type, int x, int y);
void InnEvent(int type, int x, int y);
void BankEvent(int type, int x, int y);
void VaultEvent(int type, int x, int y);
void ShrineEvent(int type, int x, int y);
void TrainEvent(int type, int x, int y);
void LibraryEvent(int type, int x, int y);

// ---- The rules behind the screens ------------------------------------------

// A temple's prices for the character as it stands, by cost modifier
// (0 free, 2 double, anything else single).
struct ShrinePrices {
    int bless, heal, poison, drain, injury, exhaustion, disease;
};
ShrinePrices ShrinePricesFor(int costModifier);

// Gold to train from the current level (0 free, 1 cheap, anything else dear).
int TrainingCost(int charLevel, int costModifier);
// One level up: the level, combat, skill points, life and mana as trained.
void TrainOneLevel();

// The amount a typed deposit or withdrawal moves: held within 0 and what
// is there to move (the carried gold or the savings).
int32_t BankAmount(int32_t typed, int32_t available);

constexpr int kShopKinds = 16;
constexpr int kShopSlots = 12;
constexpr int kSellOnlyShop = 10;
constexpr int kJewellerShop = 4;
struct ShopSlot {
    int16_t item, power, charges;  // item -1: an empty slot
};
// The 12 slots of a shop kind; nullptr for a kind outside 0..15.
const ShopSlot* ShopStock(int kind);
// The shop's title ("" for the sell-only kind and unknown kinds).
const char* ShopTitle(int kind);
// The sell button's label ("" when the kind has none).
const char* SellButtonLabel(int kind);
// The S key opens the sell screen (every kind but 2, 8 and 9).
bool ShopSells(int kind);
// The kind buys items of this type back.
bool ShopBuysType(int kind, int type);
// What a shop pays for an instance: a tenth of its value, at least 1.
int SellPrice(int item, int power, int charges);
// The price of a slot to buy; -1 for an empty slot or an item without value.
int BuyPrice(const ShopSlot& slot);
// Buy the slot: 1 bought, 0 too little gold or no value, -1 no room.
int BuySlot(const ShopSlot& slot);
// Sell the held backpack entry to a kind: 1 when it was bought (the entry
// is freed and the gold paid).
bool SellEntry(int kind, int entry);
// The jeweller buys every carried gem 1..8 at full value; the gold paid.
int SellGems();

// May an entry go into the vault (the one item that never does)?
bool VaultAccepts(int entry);

// ---- The screens, for tests and the benchmark --------------------------------

// What a shop screen shows, worked out once per visit (names and labels),
// and the last composed screen, which stands until the selection or the
// purse changes.
struct ShopView {
    int kind = 0;
    const ShopSlot* stock = nullptr;
    std::string title, sellLabel;
    std::array<std::string, kShopSlots> labels;
    std::string keys;  // the key list under the buttons
    // What the last press of Buy did, in two lines over the buttons.
    std::string note1, note2;
    Surface composed;
    int composedSelection = -2;
    int32_t composedGold = 0;
};
// The two note lines after Buy gave `result` (BuySlot's) for the slot; the
// screen is composed anew with them.
void NoteBuyResult(ShopView& v, const ShopSlot* slot, int result);
// The view of a shop kind, which must be one of 0..15.
ShopView MakeShopView(int kind);
// Onto the back buffer, not presented; selected -1 for no slot.
void ComposeShopScreen(ShopView& v, int selected);
void ComposeVaultScreen(int page, const HeldItem& held);
void ComposeSellScreen(const HeldItem& held);
// The modal screens.
void ShopScreen(int kind);
void SellScreen(int kind);
void VaultScreen();

constexpr int kVaultHiredFlag = 2715;
constexpr int kVaultHirePrice = 100;

// The library reader lives in the front end, which installs it here.
struct ServiceScenes {
    void (*library)() = nullptr;
};
extern ServiceScenes serviceScenes;
void ResetServiceScenes();

/*
 * Runs the services a map event can open: temple, trainer, inn, bank, vault, shops and library.
 * Each handler finds its event by cell and returns at once when there is none; otherwise it draws
 * a menu or prompt and acts on the player's keys. The functions under "Rules" work out prices and
 * change the character without drawing, and the handlers and screens call them. Gold, items and
 * savings all live in the one character record that Pc() returns, so a change shows at the next
 * redraw. Prices must be checked before they are paid, because the payment itself checks nothing.
 */
#include "events/services.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "events/event.h"
#include "events/event_menu.h"
#include "events/event_text.h"
#include "game/backpack_grid.h"
#include "game/item_info.h"
#include "game/turn.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/items.h"

ServiceScenes serviceScenes;
// Puts the hooks back to their defaults. LibraryEvent tests its hook before calling it, so an
// unset one is allowed.
void ResetServiceScenes() { serviceScenes = ServiceScenes{}; }

namespace {

// Returns a reference, so the functions here read and change the live character and nothing has to
// be written back.
Character& Pc() { return gGame.pc; }

// Makes no check of its own: callers first ask CanPay or test that gold is above 0. A negative
// price would add gold.
void PayGold(int price) { Pc().gold -= price; }
// A negative price is refused like one that is too high. A price of 0 passes even with an empty
// purse, which is how free services work.
bool CanPay(int price) { return price >= 0 && Pc().gold >= price; }

void PlayCash() { PlaySoundEffect("sound/Cash.WAV"); }

// ---- Temple ------------------------------------------------------------------

struct ShrineLine {
    // The key that picks the offer. An offer's place in kShrineLines is the index k that
    // ShrineOffers, ShrinePrice and ShrineCure switch on, so reordering one means reordering all
    // four.
    char key;
    const char* text;
};
// The seven offers in menu order.
constexpr ShrineLine kShrineLines[7] = {
    {'B', "(B)lessing..........."}, {'H', "(H)ealing............"}, {'P', "Cure (P)oison........"},
    {'E', "Cure (E)nergy Drain.."}, {'I', "Cure (I)njury........"}, {'X', "Cure E(x)hausted....."},
    {'D', "Cure (D)isease......."},
};

// An offer stands only while there is something to cure. The menu and the key loop both ask here,
// so a line that is not shown cannot be bought, and a cured ailment drops off the menu at the next
// redraw.
bool ShrineOffers(int k, int blessAvailable) {
    const Character& pc = Pc();
    switch (k) {
        case 0: return blessAvailable != 0 && !pc.blessed;
        case 1: return pc.hp < pc.maxHp;
        case 2: return pc.poison > 0;
        case 3: return pc.energyDrain > 0;
        case 4: return pc.seriousInjury != 0;
        case 5: return pc.exhausted != 0;
        case 6: return pc.diseased != 0;
        default: return false;
    }
}

// The array follows the order of kShrineLines. k must be 0..6; it is not checked.
int ShrinePrice(const ShrinePrices& p, int k) {
    const int prices[7] = {p.bless, p.heal, p.poison, p.drain, p.injury, p.exhaustion, p.disease};
    return prices[k];
}

// Applies the cure only; ShrineEvent has already checked the offer and taken the gold.
void ShrineCure(int k) {
    Character& pc = Pc();
    switch (k) {
        case 0: pc.blessed = 1; break;  // its duration is left as it is
        case 1: pc.hp = pc.maxHp; break;
        case 2: pc.poison = 0; break;
        case 3: pc.energyDrain = 0; break;
        case 4: pc.seriousInjury = 0; break;
        case 5:
            pc.exhausted = 0;
            pc.energy = pc.maxEnergy;
            break;
        case 6: pc.diseased = 0; break;
        default: break;
    }
}

// Offers are packed without gaps below the event text. If only healing and disease apply, they
// take rows n + 1 and n + 2, and the leave line goes to n + 4. With no offers it stands at n + 2.
void DrawShrineMenu(int16_t activeText, int blessAvailable, const ShrinePrices& prices) {
    const int n = ShowEventText(activeText);
    int row = n;
    for (int k = 0; k < 7; ++k) {
        if (!ShrineOffers(k, blessAvailable)) continue;
        ++row;
        MenuLine(row, kShrineLines[k].text);
        DrawSmallText(595, MenuRowY(row), std::to_string(ShrinePrice(prices, k)), kBlack);
    }
    MenuLine(row + 2, "(L)eave Temple");
    Flip();
}

// ---- Trainer -----------------------------------------------------------------

void DrawTrainMenu(int16_t activeText, int maxLevel, int costModifier) {
    // Shows one of three menus: too little experience, ready to train, or nothing more to learn
    // here. TrainEvent repeats the level and experience tests when T is pressed, so the two must
    // be changed together.
    const Character& pc = Pc();
    const int n = ShowEventText(activeText);
    // The total needed grows by 100 a level: at level 3 it is 300, so a character with 250 is told
    // that 50 more are required.
    const int xpNeeded = pc.charLevel * 100;
    if (pc.charLevel < maxLevel) {
        if (pc.experience < xpNeeded) {
            MenuLine(n + 1, "You still require " + std::to_string(xpNeeded - pc.experience) + " xp");
            MenuLine(n + 2, "before you can train to");
            MenuLine(n + 3, "level " + std::to_string(pc.charLevel + 1) + " !");
            MenuLine(n + 5, "(L)eave");
        } else {
            MenuLine(n + 1, "(T)rain level " + std::to_string(pc.charLevel + 1) + "....." +
                                std::to_string(TrainingCost(pc.charLevel, costModifier)));
            MenuLine(n + 2, "(L)eave");
        }
    } else {
        MenuLine(n + 1, "You have learned all that");
        MenuLine(n + 2, "we can teach you here.");
        MenuLine(n + 4, "(L)eave");
    }
    Flip();
}

// Must run after TrainOneLevel, since it reads the level already reached. The gains listed are
// fixed text, not taken from the character, so a change to the training rules has to be made here
// too.
void ShowTrained() {
    const std::string level = "You are now level " + std::to_string(Pc().charLevel) + " !";
    ShowLinesWaitEnter({{120, "Congradulations!"},
                        {135, level},
                        {165, "+ 1 combat skill!"},
                        {180, "+ 2 hit points!"},
                        {195, "+ 2 mana points!"},
                        {220, "+ 2 skill points!"},
                        {250, "Press <ENTER> to continue"}});
    // The extra message comes only on reaching exactly level 20; alignment picks which of the two
    // is shown.
    if (Pc().charLevel != 20) return;
    if (Pc().alignment <= 2)
        ShowMessage(200, 160, "You feel a strange calling to", "the White lotus Monastery.");
    else
        ShowMessage(200, 160, "A black spirit calls you to the", "grounds of the White lotus Monastery.");
}

// ---- Inn ---------------------------------------------------------------------


void DrawInnMenu(int16_t activeText, int cost) {
    const int n = ShowEventText(activeText);
    MenuLine(n + 1, "(R)ent a room ..." + std::to_string(cost) + "gp");
    MenuLine(n + 2, "(B)uy 1 food ....1gp");
    MenuLine(n + 3, "(O)rder a drink..1gp");
    MenuLine(n + 4, "(L)eave");
    Flip();
}

// The recovery is applied before anything is drawn. The sleep picture must be flipped to the
// screen before the delay, or the player would spend that second and a half looking at the old
// menu.
void SleepAtInn() {
    RestRecover(true);
    TileBackground(MapTile::Dark);
    DrawBigText(230, 180, "ZZzzzzz...", kWhite);
    Flip();
    Delay(1500);
    ShowLinesWaitEnter({{120, "After eight hours of sleep"},
                        {135, "you awake refreshed and"},
                        {150, "ready to continue your"},
                        {165, "travels..."},
                        {195, "Press <Enter> to continue"}});
}

// ---- Bank --------------------------------------------------------------------

std::string SavingsLine() { return "Current Savings: " + std::to_string(Pc().savings) + " gp"; }

// Reads the savings afresh at each call, so BankEvent calls it after every transfer to show the
// new sum.
void DrawBankMenu(int16_t activeText) {
    const int n = ShowEventText(activeText);
    MenuLine(n + 1, SavingsLine());
    MenuLine(n + 3, "(W)ithdrawal");
    MenuLine(n + 4, "(D)eposit");
    MenuLine(n + 5, "(L)eave");
    Flip();
}

// The typed amount, asked under the savings line.
int32_t AskAmount(const char* question, int digits, int32_t max) {
    // The texts leave y 195 free for the typed number. The limit passed on covers only what may be
    // typed; BankAmount later holds the sum to what the player really has.
    DrawLines({{135, SavingsLine()}, {165, question}, {225, "(Type the sum and press Enter.)"}});
    Flip();
    return EnterNumber(kMenuX, 195, 3, digits, 0, max);
}

// ---- Shops -------------------------------------------------------------------

constexpr ShopSlot E{-1, 0, 0};
// Shorthand for the stock table: S(67, 2) is item 67 with power 2, and S(53, 0, 5) is item 53
// without power but with 5 charges.
constexpr ShopSlot S(int16_t item, int16_t power = 0, int16_t charges = 0) { return {item, power, charges}; }

using Stock = std::array<ShopSlot, kShopSlots>;
// One row per shop kind, one column per slot. E fills the unused slots with item -1, which
// SlotFilled and BuyPrice both turn away. Row 10 is empty throughout: that kind has nothing to
// sell to the player.
constexpr Stock kStock[kShopKinds] = {
    {S(66, 1), S(68), S(73), S(76), S(79), S(82), S(83), S(91), S(92), S(106), S(79), E},
    {S(119), S(118), S(117), S(115), S(114), S(133), S(134), S(135), S(64), S(63), S(39), S(35)},
    {S(41), S(48), S(22), S(36), S(40), S(16), E, E, E, E, E, E},
    {S(16), S(17), S(19), S(20), S(22), S(53, 0, 5), S(54, 0, 5), S(55, 0, 5), S(56, 0, 5), S(57, 0, 10), S(47),
     S(43)},
    {S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), E, E, E, E},
    {S(67, 2), S(84, 2), S(80, 2), S(88, 2), S(93, 2), S(103, 1), S(104, 2), S(109, 1), E, E, E, E},
    {S(129, 2), S(128, 2), S(127, 2), S(125, 2), S(135, 2), E, E, E, E, E, E, E},
    {S(9, 2), S(10, 2), S(11, 2), S(12, 2), S(18), S(21), S(53, 0, 5), S(54, 0, 5), S(55, 0, 5), S(56, 0, 5), S(43),
     S(44)},
    {S(66), S(69), S(81), S(118), S(41), S(36), S(40), S(73), S(48), S(16), E, E},
    {S(23), S(41), S(67), S(75), S(80), S(85), S(86, 1), S(80, 1), S(59), E, E, E},
    {E, E, E, E, E, E, E, E, E, E, E, E},
    {S(10, 5), S(12, 5), S(27, 10), S(46), S(77, 5), S(97, 5), S(109, 10), E, E, E, E, E},
    {S(13), S(14), S(30, 10), S(89, 10), S(110, 10), S(112, 10), S(126, 10), S(160, 5), S(101, 10), S(18), E, E},
    {S(9, 5), S(77, 2), S(102, 2), S(110, 2), S(123), S(219), S(136, 2), S(132), E, E, E, E},
    {S(24), S(17), S(22), S(41), S(84, 4), S(101, 4), S(110, 4), S(113, 4), S(116, 4), S(117, 4), S(226), S(153, 3)},
    {S(18), S(21), S(56, 0, 10), S(96, 2), S(97, 2), S(113, 10), S(10, 6), S(28, 8), S(22), E, E, E},
};

// Indexed by shop kind like kStock, so both tables must keep the same order. An empty title is not
// drawn.
constexpr const char* kShopTitles[kShopKinds] = {
    "Weaponsmith",   "Armourer",      "General Store", "Magic Shop",       "Jeweler",    "Magic Weapons",
    "Magic Armours", "High Magics Shop", "Small shop", "Ninja shop",       "",           "Evil shop",
    "Good shop",     "Bitterwind shop", "Niphyas shop", "Undersea shop",
};

// Guards the tables indexed by kind. The kind comes from event data, so it has to be tested before
// it is used as an index.
bool IsShopKind(int kind) { return kind >= 0 && kind < kShopKinds; }

// The keys of slots 1..12.
constexpr int kSlotKeys[kShopSlots] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', kVkOemMinus, kVkOemPlus};
// Matches kSlotKeys place by place. The last label is "=" because that is the unshifted sign on
// the OEM plus key of a US keyboard.
constexpr const char* kSlotLabels[kShopSlots] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};
constexpr int kSlotX = 50, kSlotTop = 100, kSlotStep = 22;
// Used both to draw the buttons and to test clicks on them, so moving a button here moves its
// clickable area too.
constexpr int kSellX = 135, kBuyX = 235, kDoneX = 330, kShopButtonY = 380;
// The key list under the buttons; what Buy did stands over them, below the item panel.
constexpr int kKeysX = 50, kKeysY = 410, kNoteX = 220, kNoteY = 330;

// The item panel stands clear of the slot buttons' right ends (x 210).
constexpr int kShopInfoX = 218;
// Slot 0 starts at y 100 and slot 11 at 100 + 22 * 11 = 342, which keeps the column above the
// button row at 380.
int SlotY(int k) { return kSlotTop + kSlotStep * k; }

}  // namespace

// ---- Rules -------------------------------------------------------------------

ShrinePrices ShrinePricesFor(int costModifier) {
    // Healing costs one unit per missing hit point, poison and energy drain 20 per point, and the
    // rest a flat sum, all times m. With 12 of 30 hit points and modifier 2, healing costs 18 * 2
    // = 36; poison 3 would cost 3 * 20 * 2 = 120.
    const Character& pc = Pc();
    // 0 makes everything free and 2 doubles it; any other modifier counts as 1.
    const int m = costModifier == 0 ? 0 : costModifier == 2 ? 2 : 1;
    // The values are given by position, so their order must follow the fields of ShrinePrices. The
    // max keeps the healing price from going negative when hit points stand above the maximum.
    return {20 * m, std::max(0, pc.maxHp - pc.hp) * m, pc.poison * 20 * m, pc.energyDrain * 20 * m, 10 * m, 5 * m,
            20 * m};
}

// Takes the level before training. Modifier 0 is free, 1 costs 50 a level, and anything else 100 a
// level less 50. At level 1 both paid rates come to 50; at level 4 they are 200 and 350.
int TrainingCost(int charLevel, int costModifier) {
    if (costModifier == 0) return 0;
    if (costModifier == 1) return 50 * charLevel;
    return 100 * charLevel - 50;
}

// Checks neither experience, gold nor the trainer's limit; TrainEvent does that first. Experience
// is not spent, so a character with enough of it can train several levels in a row.
void TrainOneLevel() {
    Character& pc = Pc();
    ++pc.charLevel;
    pc.skillPoints = static_cast<int16_t>(pc.skillPoints + 2);
    // The sum is made as an int and capped before it is narrowed, so a stat of 32767 stays there
    // instead of wrapping to a negative number.
    pc.stats[Stat::Combat] = static_cast<int16_t>(std::min(pc.stats[Stat::Combat] + 1, INT16_MAX));
    RecalcStat(Stat::Stamina);
    RecalcStat(Stat::Intellect);
    // The refill comes after both RecalcStat calls, so it uses whatever maxima they leave.
    pc.hp = pc.maxHp;
    pc.mana = pc.maxMana;
}

// Holds the typed sum to 0..available: 500 typed with 120 at hand moves 120. The inner max treats
// a negative balance as 0 and keeps the upper bound from falling below the lower one, which
// std::clamp does not allow.
int32_t BankAmount(int32_t typed, int32_t available) { return std::clamp(typed, 0, std::max(0, available)); }

// Null for an unknown kind; otherwise a pointer to kShopSlots entries of the constant table, which
// the caller must not free.
const ShopSlot* ShopStock(int kind) { return IsShopKind(kind) ? kStock[kind].data() : nullptr; }

const char* ShopTitle(int kind) { return IsShopKind(kind) ? kShopTitles[kind] : ""; }

// An empty label makes ComposeShopAnew leave the sell button out.
const char* SellButtonLabel(int kind) {
    switch (kind) {
        case 0:
        case 5: return "Sell Weapons";
        case 1:
        case 6: return "Sell Armor";
        case 3:
        case 7: return "Sell Magic";
        case 4: return "Sell Gems";
        case 10: return "Sell";
        default: return "";
    }
}

bool ShopSells(int kind) { return IsShopKind(kind) && kind != 2 && kind != 8 && kind != 9; }

// Decides which item types SellEntry accepts. The jeweller is not listed because ShopScreen sends
// it to SellGems, which goes by item number instead. Kind 10 takes everything but quest items.
bool ShopBuysType(int kind, int type) {
    using namespace ItemType;
    switch (kind) {
        case 0:
        case 5: return type == Weapon1H || type == Weapon2H;
        case 1:
        case 6: return type == Boots || type == Gloves || type == Helm || type == Armour || type == Shield;
        case 3:
        case 7: return type == Ring || type == Potion || type == Amulet || type == Scroll || type == Wand;
        case 10: return type != Quest;
        default: return false;
    }
}

// A tenth of the value, rounded down but at least 1: an item worth 57 brings 5, one worth 4 brings
// 1.
int SellPrice(int item, int power, int charges) { return std::max(1, ItemValue(item, power, charges) / 10); }

// Gives -1 for an empty slot or an item not in the tables. ItemValue's result is passed on
// unchanged, so callers must treat any negative number as "not for sale".
int BuyPrice(const ShopSlot& slot) {
    if (!FindItem(slot.item) || slot.item <= 0) return -1;
    return ItemValue(slot.item, slot.power, slot.charges);
}

// Returns 1 when bought, 0 when refused for its price or for lack of gold, and -1 when the
// backpack has no room. NoteBuyResult relies on these three codes.
int BuySlot(const ShopSlot& slot) {
    const int price = BuyPrice(slot);
    // An item without value is not for sale (its price would pay the buyer).
    if (price < 0 || !CanPay(price)) return 0;
    // The item is handed over before the gold is taken, so a full backpack costs the player
    // nothing.
    if (!GiveItem(slot.item, slot.power, slot.charges)) return -1;
    PayGold(price);
    PlayCash();
    return 1;
}

// A refusal returns false and leaves both gold and entry untouched, so SellScreen can keep the
// item in the player's hand.
bool SellEntry(int kind, int entry) {
    const ItemDef* def = EntryDef(entry);
    if (!def || !ShopBuysType(kind, def->type)) return false;
    // The price has to be worked out from the item before FreeEntry gives the entry up.
    const ItemInstance it = Pc().backpack[entry];
    Pc().gold += SellPrice(it.item, it.power, it.charges);
    FreeEntry(entry);
    PlayCash();
    return true;
}

// Sells every item numbered 1..8 in the backpack grid in one go. The gold is added once at the
// end; with nothing to sell it returns 0 and plays no sound.
int SellGems() {
    int paid = 0;
    for (int c = 0; c < kBackpackCols; ++c)
        for (int r = 0; r < kBackpackRows; ++r) {
            // Looked up anew for each cell, because a gem sold at an earlier cell has already left
            // the others it covered and must not be paid for twice.
            const int entry = GridEntry(c, r);
            if (entry < 0) continue;
            const int item = Pc().backpack[entry].item;
            if (item < 1 || item > 8) continue;
            // Gems bring their full value, not the tenth that SellPrice gives: one worth 50 pays
            // 50.
            paid += ItemValue(item, 0, 0);
            FreeEntry(entry);  // every cell of a larger gem goes with it
        }
    Pc().gold += paid;
    if (paid > 0) PlayCash();
    return paid;
}

constexpr int kNeverVaulted = 282;
// Also false when there is no such entry. VaultScreen asks only when something is in hand, so this
// limits what is put into the vault, not what is taken out.
bool VaultAccepts(int entry) {
    const ItemInstance* it = EntryAt(entry);
    return it && it->item != kNeverVaulted;
}

// ---- Handlers ----------------------------------------------------------------

void ShrineEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    // The event's words are copied before the loop, which then no longer reads the event itself.
    const ShrineWords w = ev->shrine;
    const int16_t activeText = ev->activeText;
    // Energy is refilled just for coming in, before any offer is chosen or paid for.
    Pc().energy = Pc().maxEnergy;
    // Worked out once per visit. That is enough, because each cure also ends its own offer, so no
    // offer is sold again at an old price.
    const ShrinePrices prices = ShrinePricesFor(w.costModifier);
    DrawShrineMenu(activeText, w.blessAvailable, prices);
    for (;;) {
        PollInput();
        for (int k = 0; k < 7; ++k) {
            if (!ShrineOffers(k, w.blessAvailable) || !KeyPressed(kShrineLines[k].key)) continue;
            const int price = ShrinePrice(prices, k);
            // Too little gold is passed over in silence; the menu stays as it is.
            if (!CanPay(price)) continue;
            PayGold(price);
            ShrineCure(k);
            DrawShrineMenu(activeText, w.blessAvailable, prices);
        }
        if (LeaveKeyPressed()) return;
    }
}

void TrainEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const TrainWords w = ev->train;
    const int16_t activeText = ev->activeText;
    DrawTrainMenu(activeText, w.maxLevel, w.costModifier);
    for (;;) {
        PollInput();
        if (KeyPressed('T')) {
            const Character& pc = Pc();
            // Worked out at each key press, since every level gained raises the cost of the next.
            const int cost = TrainingCost(pc.charLevel, w.costModifier);
            // The menu's own conditions plus the gold. At level 3 with modifier 1 the character
            // needs a trainer whose limit is above 3, 300 experience and 150 gold.
            if (pc.charLevel < w.maxLevel && pc.experience >= pc.charLevel * 100 && CanPay(cost)) {
                PayGold(cost);
                TrainOneLevel();
                ShowTrained();
            }
            DrawTrainMenu(activeText, w.maxLevel, w.costModifier);
            continue;
        }
        if (LeaveKeyPressed()) return;
    }
}

void InnEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const InnWords w = ev->inn;
    const int16_t activeText = ev->activeText;
    // A negative price in a level file costs nothing rather than paying.
    const int cost = std::max<int>(0, w.costPerNight);
    // Counts the drinks of this visit only; leaving the inn starts the count again.
    int drinks = 0;
    DrawInnMenu(activeText, w.costPerNight);
    for (;;) {
        PollInput();
        // Renting ends the visit, while buying food or an ordinary drink comes back to the menu.
        if (KeyPressed('R') && CanPay(cost)) {
            PayGold(cost);
            SleepAtInn();
            return;
        }
        // A ration costs 1, so any gold at all is enough. At 10 rations the key does nothing.
        if (KeyPressed('B') && Pc().gold > 0 && Pc().food < 10) {
            PayGold(1);
            ++Pc().food;
            ShowLinesWaitEnter({{120, "You purchase a food"},
                                {135, "ration and pack it into"},
                                {150, "your backpack."},
                                {180, "Press <Enter> to continue"}});
            DrawInnMenu(activeText, w.costPerNight);
            continue;
        }
        if (KeyPressed('O') && Pc().gold > 0) {
            PayGold(1);
            if (w.drinkNo != 0) ++drinks;
            // The brawl comes on exactly the drink numbered drinkNo, and only while its flag is
            // not yet 1. With drinkNo 3, the first two drinks bring the usual text and the third
            // starts the brawl. A drinkNo of 0 turns it off.
            if (w.drinkNo == 0 || drinks != w.drinkNo || GetFlag(w.drinkFlag) == 1) {
                ShowLinesWaitEnter({{120, "Ah! There is nothing like"},
                                    {135, "a good shot of alcohol"},
                                    {150, "to put warmth back into"},
                                    {165, "the belly!"},
                                    {195, "Press <Enter> to continue"}});
                DrawInnMenu(activeText, w.costPerNight);
                continue;
            }
            // Setting the flag keeps the brawl from happening again on later visits; from then on
            // every drink is an ordinary one.
            SetFlag(w.drinkFlag, 1);
            ShowLinesWaitEnter({{120, "You drunk a little too"},
                                {135, "much and inadvertently"},
                                {150, "get involved in a drunked"},
                                {165, "bar brawl..."},
                                {195, "Press <Enter> to continue"}});
            return;
        }
        if (LeaveKeyPressed()) return;
    }
}

void BankEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const int16_t activeText = ev->activeText;
    Character& pc = Pc();
    DrawBankMenu(activeText);
    for (;;) {
        PollInput();
        if (KeyPressed('D')) {
            // The typed number stays wide: 40,000 is 40,000, never a wrapped 16-bit value.
            const int32_t amount = BankAmount(AskAmount("Deposit How much Gold?", 5, 99999), pc.gold);
            // The same clamped amount is added on one side and taken from the other, so gold and
            // savings together stay the same and neither is overdrawn. With 300 gold, typing 500
            // deposits 300.
            pc.savings += amount;
            pc.gold -= amount;
            DrawBankMenu(activeText);
            continue;
        }
        if (KeyPressed('W')) {
            // Only four digits are taken here, so at most 9999 can be withdrawn at a time; larger
            // savings need several withdrawals.
            const int32_t amount = BankAmount(AskAmount("Withdraw How much Gold?", 4, 9999), pc.savings);
            pc.gold += amount;
            pc.savings -= amount;
            DrawBankMenu(activeText);
            continue;
        }
        if (LeaveKeyPressed()) return;
    }
}

// ---- Vault -------------------------------------------------------------------

namespace {

constexpr int kVaultGridX = 20, kPackGridX = 340, kGridTop = 108;

const std::string kYourBackpack = "Your Backpack";
const std::string kDone = "Done";
const std::string kTogglePage = "Toggle Page";
const std::string kVaultTitles[2] = {"Vault Storage Page 1", "Vault Storage Page 2"};

// Points into the live character, so a click on the grid changes the stored page directly. Any
// number but 2 means page 1.
CellGrid* VaultPage(int page) { return page == 2 ? &Pc().vaultPage2 : &Pc().vaultPage1; }

}  // namespace

// Later drawing covers earlier: backgrounds first, then the grids' items, and the held item last
// so that it stays on top. The caller has to flip.
void ComposeVaultScreen(int page, const HeldItem& held) {
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    Blit(Back(), kVaultGridX, kGridTop, sprites.charScreen, kCharScreenArea, false);
    Blit(Back(), kPackGridX, kGridTop, sprites.charScreen, kCharScreenArea, false);
    DrawBigText(kPackGridX, 90, kYourBackpack, kWhite);
    DrawStoneButton(520, 420, 4, kDone);
    DrawGridItems(BackpackView(kPackGridX, kGridTop));
    DrawGridItems(GridView{VaultPage(page), kVaultGridX, kGridTop});
    DrawBigText(kVaultGridX, 90, kVaultTitles[page == 2 ? 1 : 0], kWhite);
    DrawStoneButton(195, 400, 5, kTogglePage);
    DrawHeldItem(held);
}

void VaultScreen() {
    int page = 1;
    HeldItem held;
    // Declared after held, so it is destroyed first, while held still exists.
    HeldItemGuard guard{held};
    // The views used for clicks start one pixel to the right of those ComposeVaultScreen draws;
    // SellScreen does the same with 191 against 190.
    const GridView pack = BackpackView(kPackGridX + 1, kGridTop);
    for (;;) {
        // Built again on every pass because the page may have been turned.
        const GridView vault{VaultPage(page), kVaultGridX + 1, kGridTop};
        ComposeVaultScreen(page, held);
        Flip();
        PollInput();
        int col = 0, row = 0;
        const int mx = display.cursorX, my = display.cursorY;
        if (KeyDown(kVkLButton)) {
            if (GridCellAt(pack, mx, my, col, row))
                GridClick(pack, col, row, held);
            else if (GridCellAt(vault, mx, my, col, row) && (held.Empty() || VaultAccepts(held.entry)))
                GridClick(vault, col, row, held);
        }
        if (KeyDown(kVkRButton)) {
            // Stays -1 when the cursor is over neither grid, and then no item panel opens.
            int entry = -1;
            if (GridCellAt(pack, mx, my, col, row))
                entry = GridEntry(col, row);
            else if (GridCellAt(vault, mx, my, col, row))
                entry = CellEntry(*vault.cells, col, row);
            if (entry >= 0) ShowItemInfo(entry);
        }
        while (KeyDown(kVkLButton) || KeyDown(kVkRButton)) PollInput();
        // The page can be turned with an item in hand, which lets the player carry it from one
        // page to the other.
        if (Clicked(195, 400, 10, 'T')) page = page == 1 ? 2 : 1;
        // Leaving needs an empty hand, since a held item lies in neither grid.
        if (held.Empty() && (Clicked(520, 420, 8, kVkEscape, 'D'))) return;
    }
}

void VaultEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const int16_t activeText = ev->activeText;
    // The hire is offered until the flag is set. Paying breaks out of the inner loop and goes
    // straight on to the question below; later visits start there.
    if (GetFlag(kVaultHiredFlag) != 1) {
        const int n = ShowEventText(activeText);
        MenuLine(n + 1, "Interested in hiring a");
        MenuLine(n + 2, "vault space? The price");
        MenuLine(n + 3, "is 100gp.");
        MenuLine(n + 5, "(H)ire vault");
        MenuLine(n + 6, "(L)eave");
        Flip();
        for (;;) {
            PollInput();
            if (KeyPressed('H') && CanPay(kVaultHirePrice)) {
                PayGold(kVaultHirePrice);
                SetFlag(kVaultHiredFlag, 1);
                PlayCash();
                break;
            }
            if (LeaveKeyPressed()) return;
        }
    }
    const int n = ShowEventText(activeText);
    MenuLine(n + 1, "Would you like to");
    MenuLine(n + 2, "access your vault space?");
    MenuLine(n + 4, "(E)nter Vault");
    MenuLine(n + 5, "(L)eave");
    Flip();
    for (;;) {
        PollInput();
        if (KeyPressed('E')) {
            VaultScreen();
            return;
        }
        if (LeaveKeyPressed()) return;
    }
}

// ---- Shop and sell screens ---------------------------------------------------

namespace {

// The parentheses matter: they make 58 dashes. With braces the list constructor would be chosen,
// giving a string of two characters, the one with code 58 and one dash.
const std::string kRule(58, '-');
const std::string kBuy = "Buy";
const std::string kCancel = "Cancel";
const std::string kDropOnChest = "Drop item onto chest to sell:";
const std::string kSoldAt = "Items sold at 1/10th of purchase price (value).";
// Our map art has no chest in four parts: the gold chest stands in the
// middle of the 64 x 64 drop box.
constexpr int kSellChestTile = 604;
constexpr int kChestX = 123, kChestY = 100, kChestSize = 64;

bool SlotFilled(const ShopView& v, int k) { return v.stock[k].item > 0; }

}  // namespace

// The kind must be a valid one: ShopStock returns null for any other, and the loop reads through
// that pointer unchecked. ShopEvent makes the test first.
ShopView MakeShopView(int kind) {
    ShopView v;
    v.kind = kind;
    v.stock = ShopStock(kind);
    v.title = ShopTitle(kind);
    v.sellLabel = SellButtonLabel(kind);
    for (int k = 0; k < kShopSlots; ++k) {
        const ShopSlot& s = v.stock[k];
        // An empty slot keeps an empty label, so its button is drawn blank.
        if (s.item < 0) continue;
        v.labels[k] = ItemName(s.item);
        // S(67, 2) gets its name followed by " + 2". Power 0 adds nothing, and charges are not
        // part of the label.
        if (s.power > 0) v.labels[k] += " + " + std::to_string(s.power);
    }
    // The slot keys in the order of the labels beside the slots.
    v.keys = ShopSells(kind) ? "Keys: 1-9, 0, - and = choose; B buy, S sell, D done"
                             : "Keys: 1-9, 0, - and = choose; B buy, D done";
    return v;
}

// Turns BuySlot's result into the lines shown under the item panel. A null slot means nothing was
// chosen, and is tested first because everything below reads the slot.
void NoteBuyResult(ShopView& v, const ShopSlot* slot, int result) {
    v.note1.clear(), v.note2.clear();
    // Selections are -1 or 0..11, so -2 matches none of them and forces the next ComposeShopScreen
    // to draw afresh.
    v.composedSelection = -2;
    if (!slot) {
        v.note1 = "Choose an item first.";
        return;
    }
    // BuySlot returns 0 both for an item without a price and for too little gold; asking for the
    // price again tells the two apart.
    const int price = BuyPrice(*slot);
    const std::string name = ItemName(slot->item);
    if (result > 0) {
        v.note1 = "You bought " + name;
        v.note2 = "for " + std::to_string(price) + " gp.";
    } else if (result < 0) {
        v.note1 = "No room left in your";
        v.note2 = "backpack for " + name + ".";
    } else if (price < 0) {
        v.note1 = name + " is not for sale.";
    } else {
        v.note1 = "Not enough gold: it costs";
        v.note2 = std::to_string(price) + " gp, you have " + std::to_string(Pc().gold) + ".";
    }
}

namespace {

// A new selection or a sale clears what Buy last said.
void ClearShopNote(ShopView& v) {
    // The kept picture must be dropped along with the text, or the old note could stay on the
    // screen.
    v.note1.clear(), v.note2.clear();
    v.composedSelection = -2;
}

// Draws the whole screen from the view. With selected at -1 there are no markers and no item
// panel.
void ComposeShopAnew(const ShopView& v, int selected) {
    ComposeGameScreen({.bigScroll = true});
    if (!v.title.empty()) DrawBigText(50, 50, v.title, kBlack);
    DrawSmallText(50, 70, kRule, kBlack);
    for (int k = 0; k < kShopSlots; ++k) {
        DrawStoneButton(kSlotX, SlotY(k), 8, v.labels[k]);
        DrawSmallText(35, SlotY(k) + 5, kSlotLabels[k], kBlack);
    }
    if (selected >= 0) {
        DrawMapTile(Back(), 42, SlotY(selected) - 6, MapTile::MarkLeft);
        DrawMapTile(Back(), 185, SlotY(selected) - 6, MapTile::MarkRight);
        const ShopSlot& s = v.stock[selected];
        // A stock slot is dressed up as an item so that the common item panel can show it.
        DrawItemInfo(ItemInstance{s.item, s.power, s.charges}, kShopInfoX);
    }
    if (!v.sellLabel.empty()) DrawStoneButton(kSellX, kShopButtonY, 4, v.sellLabel);
    DrawStoneButton(kBuyX, kShopButtonY, 4, kBuy);
    DrawStoneButton(kDoneX, kShopButtonY, 4, kDone);
    DrawSmallText(kKeysX, kKeysY, v.keys, kBlack);
    if (!v.note1.empty()) DrawSmallText(kNoteX, kNoteY, v.note1, kBlack);
    if (!v.note2.empty()) DrawSmallText(kNoteX, kNoteY + 15, v.note2, kBlack);
}

}  // namespace

// Called on every pass of the shop loop, so it keeps a copy of the finished picture and blits that
// while selection and gold are unchanged. Any other change to the view, such as a new note, must
// set composedSelection to -2 to be seen.
void ComposeShopScreen(ShopView& v, int selected) {
    Surface& back = Back();
    if (SurfaceExists(v.composed) && v.composedSelection == selected && v.composedGold == Pc().gold) {
        BlitAll(back, 0, 0, v.composed, false);
        return;
    }
    ComposeShopAnew(v, selected);
    // The kept surface is made on first use and again whenever the back buffer's size differs.
    if (v.composed.w != back.w || v.composed.h != back.h) CreateSurface(v.composed, back.w, back.h);
    BlitAll(v.composed, 0, 0, back, false);
    v.composedSelection = selected;
    v.composedGold = Pc().gold;
}

void ComposeSellScreen(const HeldItem& held) {
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    BlitAll(Back(), 100, 10, sprites.bigScroll, true);
    Blit(Back(), 190, 73, sprites.charScreen, kCharScreenArea, false);
    DrawSmallText(200, 57, kDropOnChest, kBlack);
    DrawSmallText(200, 442, kSoldAt, kBlack);
    DrawMapTile(Back(), kChestX + 16, kChestY + 16, kSellChestTile);
    DrawSmallText(133, 180, std::to_string(Pc().gold) + " gp", kBlack);
    DrawGridItems(BackpackView(190, 74));
    DrawStoneButton(290, 375, 4, kCancel);
    // What is in hand or under the cursor, by name, under the backpack.
    int col = 0, row = 0;
    // An item in hand is named before one under the cursor; the grid is looked up only when the
    // hand is empty.
    int named = held.entry;
    if (held.Empty() && GridCellAt(BackpackView(191, 74), display.cursorX, display.cursorY, col, row))
        named = GridEntry(col, row);
    if (const std::string& name = ItemNameLine(named); !name.empty()) DrawSmallText(200, 357, name, kBlack);
    DrawHeldItem(held);
}

void SellScreen(int kind) {
    HeldItem held;
    HeldItemGuard guard{held};
    const GridView pack = BackpackView(191, 74);
    for (;;) {
        ComposeSellScreen(held);
        Flip();
        PollInput();
        int col = 0, row = 0;
        const int mx = display.cursorX, my = display.cursorY;
        // The far edges are excluded, so the box covers x 123..186 and y 100..163.
        const bool onChest = mx >= kChestX && mx < kChestX + kChestSize && my >= kChestY && my < kChestY + kChestSize;
        if (KeyDown(kVkLButton) && GridCellAt(pack, mx, my, col, row)) GridClick(pack, col, row, held);
        if (KeyDown(kVkRButton) && GridCellAt(pack, mx, my, col, row) && GridEntry(col, row) >= 0)
            ShowItemInfo(GridEntry(col, row));
        // Either a click on the chest or the S key offers the held item. If the shop does not take
        // that type, it simply stays in hand.
        if (!held.Empty() && ((KeyDown(kVkLButton) && onChest) || KeyPressed('S'))) {
            // The entry is off the grid while held; selling frees it for good.
            if (SellEntry(kind, held.entry)) held.Clear();
        }
        while (KeyDown(kVkLButton) || KeyDown(kVkRButton)) PollInput();
        // As in the vault, the screen can be left only with nothing in hand.
        if (held.Empty() && Clicked(290, 375, 8, kVkEscape, 'D')) return;
    }
}

void ShopScreen(int kind) {
    ShopView v = MakeShopView(kind);
    int selected = -1;
    for (;;) {
        ComposeShopScreen(v, selected);
        Flip();
        PollInput();
        // Only filled slots answer to a click or key. The selection stays after a purchase, so
        // pressing B again buys another of the same item.
        for (int k = 0; k < kShopSlots; ++k)
            if (SlotFilled(v, k) && Clicked(kSlotX, SlotY(k), 16, kSlotKeys[k]))
                selected = k, ClearShopNote(v);
        if (Clicked(kBuyX, kShopButtonY, 8, 'B')) {
            // With nothing selected the slot is null and BuySlot is not called; NoteBuyResult then
            // asks the player to choose first.
            const ShopSlot* slot = selected >= 0 ? &v.stock[selected] : nullptr;
            const int result = slot ? BuySlot(*slot) : 0;
            if (result < 0) {
                // The shop is put into the back buffer again so that the message is shown over it.
                ComposeShopScreen(v, selected);
                ShowMessage(170, 120, "You have no room left", "in your backpack!");
            }
            NoteBuyResult(v, slot, result);
        }
        // The jeweller buys all gems at once without a further screen; other kinds open
        // SellScreen. Afterwards both selection and note are cleared.
        if (ShopSells(kind) && Clicked(kSellX, kShopButtonY, 8, 'S')) {
            if (kind == kJewellerShop)
                SellGems();
            else
                SellScreen(kind);
            selected = -1;
            ClearShopNote(v);
        }
        if (Clicked(kDoneX, kShopButtonY, 8, kVkEscape, 'D')) return;
    }
}

void ShopEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const int kind = ev->shop.shopNum;
    const int16_t activeText = ev->activeText;
    DrawPrompt(activeText, "(E)nter Shop");
    if (!PromptChoice('E')) return;
    // A shop number no editor writes opens nothing.
    if (!IsShopKind(kind)) return;
    // The sell-only shop goes straight to SellScreen, so leaving that screen ends the event.
    if (kind == kSellOnlyShop)
        SellScreen(kind);
    else
        ShopScreen(kind);
}

// Shows the prompt in any case; without an installed library scene, choosing to read simply ends
// the event.
void LibraryEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    DrawPrompt(ev->activeText, "(R)ead books");
    if (!PromptChoice('R')) return;
    if (serviceScenes.library) serviceScenes.library();
}

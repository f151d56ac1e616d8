/*
 * Keeps the player's items consistent across the places that refer to them. An item is stored
 * once, in the backpack array of gGame.pc; the grid, the vault pages and the equipment slots hold
 * only indices into it, with -1 for empty. Lookups go through EntryAt, CellEntry or SlotEntry, so
 * a stale or out-of-range index counts as nothing. A change of worn items takes two steps:
 * ApplyAdditive adds or subtracts ring resistances and amulet statistics, then RefreshDerived
 * recomputes armour, damage and the worn flags from the slots. The subtraction must come while the
 * entry still holds its item.
 */
#include "rules/items.h"

#include <algorithm>
#include <cstdint>

#include "data/file_io.h"
#include "data/report.h"

bool gDropQuestItems = false;

void ResetItemRules() { gDropQuestItems = false; }

namespace {

Character& Pc() { return gGame.pc; }

// Callers add in long and narrow here, so a result beyond the bounds stops at the nearer one
// instead of wrapping: 32760 + 10 is stored as 32767.
int16_t Clamp16(long v, long lo = INT16_MIN, long hi = INT16_MAX)
{
    return static_cast<int16_t>(std::clamp(v, lo, hi));
}

bool ValidEntryIndex(int entry) { return entry >= 0 && entry < kBackpackEntries; }

bool IsArmourType(int type)
{
    return type == ItemType::Armour || type == ItemType::Helm || type == ItemType::Gloves ||
           type == ItemType::Boots || type == ItemType::Shield;
}

bool IsWeaponType(int type) { return type == ItemType::Weapon1H || type == ItemType::Weapon2H; }

bool IsRingSlot(int slot) { return slot == EquipSlot::Ring1 || slot == EquipSlot::Ring2; }

// The item number worn in a slot, or -1.
int SlotItem(int slot)
{
    int e = SlotEntry(slot);
    return e < 0 ? -1 : Pc().backpack[e].item;
}

// The requirement of what a slot holds (0 for nothing or an unknown item).
int SlotReq(int slot)
{
    const ItemDef* def = EntryDef(SlotEntry(slot));
    return def ? def->req : 0;
}

void AddToStat(int stat, int amount)
{
    Pc().stats[stat] = Clamp16(long{Pc().stats[stat]} + amount);
}

// Stats a built-in amulet changes (Combat is not among the "all stats").
void AmuletStats(int item, int (&stats)[Stat::Count], int& count)
{
    count = 0;
    if (item >= 25 && item <= 31) {
        // Relies on the Stat values running from Combat at 0 in the same order as the item
        // numbers: item 27 gives statistic 2.
        stats[count++] = item - 25;  // Combat .. Intellect in order
    } else if (item == 32) {
        for (int s = Stat::Strength; s <= Stat::Intellect; ++s) stats[count++] = s;
    }
}

// Add (sign 1) or remove (sign -1) the additive power of what a slot holds:
// ring resistances and amulet statistics. Armour, damage and the yes/no
// effects are derived afterwards by RefreshDerived.
void ApplyAdditive(int slot, int entry, int sign)
{
    // The item and its power are read from the entry, so a removal has to run before the entry is
    // freed. A free entry or an unknown item changes nothing.
    const ItemInstance* inst = EntryAt(entry);
    if (!inst || !FindItem(inst->item)) return;
    // Removal subtracts what the entry is worth now, so its power must not change while it is
    // worn: mod 1 and power 3 add 4 going on and take 4 coming off.
    int amount = sign * ItemAmount(*inst);
    int item = inst->item;
    if (IsRingSlot(slot) && item >= 9 && item <= 12) {
        static constexpr int kRingResist[4] = {Resist::Cold, Resist::Elect, Resist::Fire, Resist::Acid};
        // Items 9 to 12 pick from the table in order: item 11 gives index 2, Fire.
        int r = kRingResist[item - 9];
        Pc().resist[r] = Clamp16(long{Pc().resist[r]} + amount);
    } else if (slot == EquipSlot::Amulet) {
        int stats[Stat::Count], count;
        AmuletStats(item, stats, count);
        for (int i = 0; i < count; ++i) {
            AddToStat(stats[i], amount);
            // Brings the maxima in line with the changed statistic. Armour and damage worked out
            // here may still count what the slot held before, which is why the callers run
            // RefreshDerived once the slots are final.
            RecalcStat(stats[i]);
        }
    }
}

// Run this after the slots are updated, since all three calls read them. Stamina and Intellect
// need no call: of the worn items only an amulet changes them, and ApplyAdditive has then already
// recalculated them.
void RefreshDerived()
{
    RecalcArmour();
    RecalcStat(Stat::Strength);
    RefreshWornFlags();
}

}  // namespace

// ---- Checked accessors -----------------------------------------------------

ItemInstance* EntryAt(int entry)
{
    // The range test must come first, because indices from the grid and the slots are used here
    // unchecked. An item number of -1 marks a free entry.
    if (!ValidEntryIndex(entry)) return nullptr;
    ItemInstance& e = Pc().backpack[entry];
    return e.item == -1 ? nullptr : &e;
}

const ItemDef* EntryDef(int entry)
{
    const ItemInstance* e = EntryAt(entry);
    return e ? FindItem(e->item) : nullptr;
}

// The page is indexed column first. A cell naming an entry that has since been freed reads as
// empty, so it does not block placement.
int CellEntry(const CellGrid& grid, int col, int row)
{
    if (col < 0 || col >= kBackpackCols || row < 0 || row >= kBackpackRows) return -1;
    int e = grid[col][row];
    return EntryAt(e) ? e : -1;
}

int GridEntry(int col, int row) { return CellEntry(Pc().backpackGrid, col, row); }

int SlotEntry(int slot)
{
    if (slot < 0 || slot >= kEquipSlots) return -1;
    int e = Pc().equipment[slot];
    return EntryAt(e) ? e : -1;
}

int ItemPicture(int item)
{
    const ItemDef* def = FindItem(item);
    if (!def || def->pic < 0 || def->pic >= kItemPictures) return -1;
    return def->pic;
}

std::string ItemName(int item)
{
    const ItemDef* def = FindItem(item);
    return def ? FixedString(def->name) : std::string();
}

int ItemAmount(const ItemInstance& inst)
{
    const ItemDef* def = FindItem(inst.item);
    return def ? def->mod + inst.power : 0;
}

// ---- Backpack placement ------------------------------------------------------

void PicSize(int pic, int& w, int& h)
{
    // Pictures below 125 or above 213 match no range and keep 1 x 1. In the last three branches
    // the comma joins both assignments into one statement, so picture 190 is 2 wide and 3 high.
    w = h = 1;
    if (pic >= 125 && pic <= 149) h = 2;
    else if (pic >= 150 && pic <= 164) h = 3;
    else if (pic >= 165 && pic <= 177) h = 4;
    else if (pic >= 178 && pic <= 187) h = 6;
    else if (pic >= 188 && pic <= 194) w = 2, h = 3;
    else if (pic >= 195 && pic <= 205) w = 2, h = 4;
    else if (pic >= 206 && pic <= 213) w = 2, h = 2;
}

void ItemSize(int item, int& w, int& h)
{
    const ItemDef* def = FindItem(item);
    // An unknown item is measured as picture 0, which is 1 x 1, so w and h are set in either case.
    PicSize(def ? def->pic : 0, w, h);
}

bool ItemFitsIn(const CellGrid& grid, int col, int row, int w, int h)
{
    // The bounds are tested on the whole rectangle: on a page of 9 columns an item 2 wide fits at
    // column 7 (7 + 2 = 9) but not at column 8.
    if (col < 0 || row < 0 || w < 1 || h < 1 || col + w > kBackpackCols || row + h > kBackpackRows)
        return false;
    for (int c = col; c < col + w; ++c)
        for (int r = row; r < row + h; ++r)
            if (CellEntry(grid, c, r) != -1) return false;
    return true;
}

bool ItemFits(int col, int row, int w, int h) { return ItemFitsIn(Pc().backpackGrid, col, row, w, h); }

// Writes without looking at what the cells held and skips those off the page; whether the item
// fits is for the caller to settle.
static void FillCells(CellGrid& grid, int entry, int col, int row, int w, int h)
{
    for (int c = col; c < col + w; ++c)
        for (int r = row; r < row + h; ++r)
            if (c >= 0 && c < kBackpackCols && r >= 0 && r < kBackpackRows) grid[c][r] = static_cast<int16_t>(entry);
}

// The fit is tested before anything is written, so a refusal leaves the page as it was. Cells the
// entry already has elsewhere are not cleared, so lift it first or it will lie in two places.
bool PutEntryIn(CellGrid& grid, int entry, int col, int row)
{
    const ItemInstance* inst = EntryAt(entry);
    if (!inst) return false;
    int w, h;
    ItemSize(inst->item, w, h);
    if (!ItemFitsIn(grid, col, row, w, h)) return false;
    FillCells(grid, entry, col, row, w, h);
    return true;
}

// Clears by value over the whole page, so any cell of a large item will do to pick it up. The
// backpack entry stays in use; the caller must put the returned index somewhere or free it.
int LiftEntryFrom(CellGrid& grid, int col, int row)
{
    int entry = CellEntry(grid, col, row);
    if (entry < 0) return -1;
    for (auto& column : grid)
        for (auto& cell : column)
            if (cell == entry) cell = -1;
    return entry;
}

bool EntryOrigin(const CellGrid& grid, int entry, int& col, int& row)
{
    if (!EntryAt(entry)) return false;
    // Rows form the outer loop because an item fills a rectangle: the first match going row by row
    // is its top-left corner.
    for (int r = 0; r < kBackpackRows; ++r)
        for (int c = 0; c < kBackpackCols; ++c)
            if (grid[c][r] == entry) {
                // The top-left cell: the first row holding it, and its first column.
                col = c, row = r;
                return true;
            }
    return false;
}

// Makes no fit test of its own: GiveItem calls ItemFits first, and a caller that does not would
// overwrite the cells of another item.
int PlaceItem(int item, int power, int charges, int col, int row, int w, int h)
{
    Character& pc = Pc();
    int entry = -1;
    for (int i = 0; i < kBackpackEntries; ++i)
        if (pc.backpack[i].item == -1) {
            entry = i;
            break;
        }
    if (entry < 0) return -1;
    // This is only a notice; the entry is filled and placed all the same.
    if (entry > kSlotOverflowEntry) DataMessage(50, 50, "Slot overflow", std::to_string(entry));
    pc.backpack[entry] = {static_cast<int16_t>(item), static_cast<int16_t>(power), static_cast<int16_t>(charges)};
    FillCells(pc.backpackGrid, entry, col, row, w, h);
    return entry;
}

bool GiveItem(int item, int power, int charges)
{
    if (!FindItem(item)) return false;  // an unknown number would corrupt the backpack
    // Settled before the search for room, so PlaceItem below cannot run out of entries and its
    // result need not be checked.
    bool freeEntry = false;
    for (const auto& e : Pc().backpack)
        if (e.item == -1) {
            freeEntry = true;
            break;
        }
    if (!freeEntry) return false;
    int w, h;
    ItemSize(item, w, h);
    for (int row = 0; row < kBackpackRows; ++row)
        for (int col = 0; col < kBackpackCols; ++col)
            if (ItemFits(col, row, w, h)) {
                PlaceItem(item, power, charges, col, row, w, h);
                return true;
            }
    return false;
}

bool GainItem(int item, int power, int charges)
{
    const ItemDef* def = FindItem(item);
    if (!def) return false;
    // The key ring stores item numbers alone, so the power and charges of a key are dropped.
    if (def->type == ItemType::Key) return AddKey(item) != 0;
    return GiveItem(item, power, charges);
}

void ClearGridCells(int entry)
{
    for (auto& column : Pc().backpackGrid)
        for (auto& cell : column)
            if (cell == entry) cell = -1;
}

bool PutEntryAt(int entry, int col, int row) { return PutEntryIn(Pc().backpackGrid, entry, col, row); }

bool PutEntryFirstFit(int entry)
{
    for (int row = 0; row < kBackpackRows; ++row)
        for (int col = 0; col < kBackpackCols; ++col)
            if (PutEntryAt(entry, col, row)) return true;
    return false;
}

// The order matters: the worn effect is subtracted while the entry still has its item, then every
// reference is cleared, then the entry itself. RefreshDerived comes last so that it sees the
// emptied slots.
void FreeEntry(int entry)
{
    if (!ValidEntryIndex(entry)) return;
    Character& pc = Pc();
    bool wasWorn = false;
    for (int s = 0; s < kEquipSlots; ++s)
        if (pc.equipment[s] == entry) {
            ApplyAdditive(s, entry, -1);
            pc.equipment[s] = -1;
            wasWorn = true;
        }
    ClearGridCells(entry);
    // The vault pages are cleared as well, because PlaceItem hands out the lowest free index again
    // and a leftover cell would then show the new item.
    for (auto* page : {&pc.vaultPage1, &pc.vaultPage2})
        for (auto& column : *page)
            for (auto& cell : column)
                if (cell == entry) cell = -1;
    pc.backpack[entry] = {-1, -1, -1};
    if (wasWorn) RefreshDerived();
}

// Goes by the grid and not by the backpack array, so an item that is worn, held or in the vault is
// not found.
int IsCarrying(int item)
{
    for (int c = 0; c < kBackpackCols; ++c)
        for (int r = 0; r < kBackpackRows; ++r) {
            int e = GridEntry(c, r);
            if (e >= 0 && Pc().backpack[e].item == item) return 1;
        }
    return 0;
}

int IsWearing(int item)
{
    for (int s = 0; s < kEquipSlots; ++s)
        if (SlotItem(s) == item && item != -1) return 1;
    return 0;
}

// Works in two passes: the grid marks which entries are carried, then the array is searched in
// index order. The copy taken is thus the one with the lowest entry, wherever it lies on the grid.
int TakeItem(int item)
{
    if (item == -1) return 0;
    bool onGrid[kBackpackEntries] = {};
    for (int c = 0; c < kBackpackCols; ++c)
        for (int r = 0; r < kBackpackRows; ++r) {
            int e = GridEntry(c, r);
            if (e >= 0) onGrid[e] = true;
        }
    for (int e = 0; e < kBackpackEntries; ++e)
        if (onGrid[e] && Pc().backpack[e].item == item) {
            FreeEntry(e);
            return 1;
        }
    return 0;
}

// ---- Key ring ------------------------------------------------------------------

int HasKey(int item)
{
    // Free places on the ring hold -1, so a negative number has to be turned away before the
    // comparison.
    if (item < 0) return 0;
    for (int16_t k : Pc().keys)
        if (k == item) return 1;
    return 0;
}

// Does not look for a key already there: a second copy of the same key takes another place on the
// ring.
int AddKey(int item)
{
    if (!FindItem(item)) return 0;
    for (int16_t& k : Pc().keys)
        if (k == -1) {
            k = static_cast<int16_t>(item);
            return 1;
        }
    return 0;
}

// ---- Value ---------------------------------------------------------------------

int ItemValue(int item, int power, int charges)
{
    const ItemDef* def = FindItem(item);
    if (!def) return 0;
    const int p = power, c = charges;
    static constexpr int kGems[8] = {350, 200, 20, 250, 500, 250, 10, 1000};
    if (item >= 1 && item <= 8) return kGems[item - 1];
    if (item >= 9 && item <= 12) return p * 400;
    if (item == 13 || item == 14) return 1000;
    if (item == 15) return p * 100;
    if (item >= 16 && item <= 21) return def->mod * 5;
    if (item == 22) return 40;
    if (item == 23) return 800;
    if (item == 24) return 500;
    if (item == 25) return p * 1000;
    if (item >= 26 && item <= 31) return p * 500;
    if (item == 32) return p * 5000;
    switch (item) {
    case 41: return 15;
    case 48: return 80;
    case 219: case 226: return 8;
    case 42: case 43: case 44: case 47: return 200;
    case 132: return 300;
    case 46: return c * 1500;
    case 50: case 57: return c * 10;
    case 53: case 55: return c * 30;
    case 54: case 56: return c * 60;
    case 52: return 0;
    default: break;
    }
    // The enchantment part counts only for a power above 0, otherwise a plain piece would gain
    // 100. Mod 10 with power 2 gives 200 + 12 * 25 = 500.
    if (IsArmourType(def->type)) return def->mod * 20 + (p > 0 ? (p * 4 + 4) * 25 : 0);
    // Built like the armour price with steeper steps: mod 10 with power 2 gives 150 + 15 * 50 =
    // 900.
    if (IsWeaponType(def->type)) return def->mod * 15 + (p > 0 ? (p * 5 + 5) * 50 : 0);
    if (def->type == ItemType::Quest) return -1;
    if (def->type == ItemType::Energiser) return 125;
    return 0;
}

// ---- Equipment -------------------------------------------------------------------

const SlotInfo kSlots[10] = {
    {131, 154, 2, 4}, {211, 95, 1, 2},  {82, 246, 1, 1},  {181, 354, 1, 1}, {84, 94, 1, 1},
    {45, 342, 1, 1},  {253, 342, 1, 1}, {14, 151, 2, 6},  {253, 275, 2, 2}, {253, 145, 1, 2},
};

// Tests the requirements of the worn items against the statistic as it would stand without the
// amulet's power. Amulets other than 25, 26 and 32 may come off freely, as may an empty slot.
bool AmuletMayComeOff()
{
    int entry = SlotEntry(EquipSlot::Amulet);
    if (entry < 0) return true;
    const ItemInstance& amulet = Pc().backpack[entry];
    const int p = amulet.power;  // the mod is not counted: only the enchantment is checked
    const int16_t* stats = Pc().stats;
    // With Combat 12 and power 4 the weapon may require at most 8, so one that requires 9 keeps
    // the amulet on. An empty weapon slot counts as requirement 0.
    if (amulet.item == 25) return SlotReq(EquipSlot::Weapon) <= stats[Stat::Combat] - p;
    if (amulet.item == 26 || amulet.item == 32) {
        for (int slot : {EquipSlot::Weapon, EquipSlot::Armour, EquipSlot::Shield, EquipSlot::Helm,
                         EquipSlot::Gloves, EquipSlot::Boots})
            if (SlotReq(slot) > stats[Stat::Strength] - p) return false;
    }
    return true;
}

// Tests the entry against the slot's type, the statistics as they are now and, for weapon and
// shield, the other hand. It changes nothing, so WhyNotWorn can call it just to ask.
WearRefusal CanWear(int slot, int entry)
{
    const ItemDef* def = EntryDef(entry);
    if (!def || slot < 0 || slot > EquipSlot::Wand) return WearRefusal::Silent;
    const int16_t* stats = Pc().stats;
    const bool strong = def->req <= stats[Stat::Strength];
    auto ok = [](bool yes) { return yes ? WearRefusal::None : WearRefusal::Silent; };
    switch (slot) {
    case EquipSlot::Armour: return ok(def->type == ItemType::Armour && strong);
    case EquipSlot::Helm: return ok(def->type == ItemType::Helm && strong);
    case EquipSlot::Gloves: return ok(def->type == ItemType::Gloves && strong);
    case EquipSlot::Boots: return ok(def->type == ItemType::Boots && strong);
    case EquipSlot::Amulet:
        if (def->type != ItemType::Amulet) return WearRefusal::Silent;
        // Asks about the amulet already worn, since a swap takes it off. What the new amulet would
        // add is not counted.
        return AmuletMayComeOff() ? WearRefusal::None : WearRefusal::Dependants;
    case EquipSlot::Ring1:
    case EquipSlot::Ring2: return ok(def->type == ItemType::Ring);
    case EquipSlot::Weapon: {
        // The two-handed rule is kept from both sides: here the shield slot must be empty, and the
        // Shield case refuses while a two-handed weapon is worn.
        bool kind = def->type == ItemType::Weapon1H ||
                    (def->type == ItemType::Weapon2H && SlotEntry(EquipSlot::Shield) < 0);
        // A weapon's single requirement must be met by Combat and Strength alike.
        return ok(kind && def->req <= stats[Stat::Combat] && strong);
    }
    case EquipSlot::Shield: {
        const ItemDef* weapon = EntryDef(SlotEntry(EquipSlot::Weapon));
        bool twoHanded = weapon && weapon->type == ItemType::Weapon2H;
        return ok(def->type == ItemType::Shield && strong && !twoHanded);
    }
    case EquipSlot::Wand:
        if (def->type != ItemType::Wand) return WearRefusal::Silent;
        return def->req <= stats[Stat::Intellect] ? WearRefusal::None : WearRefusal::Intellect;
    }
    return WearRefusal::Silent;
}

const char* const kSlotNames[10] = {"Armour", "Helm", "Gloves", "Boots", "Amulet",
                                   "Ring",   "Ring", "Weapon", "Shield", "Wand"};

namespace {

// The slot an item of the type goes in (the first ring slot), or -1.
int SlotForType(int type)
{
    switch (type) {
    case ItemType::Armour: return EquipSlot::Armour;
    case ItemType::Helm: return EquipSlot::Helm;
    case ItemType::Gloves: return EquipSlot::Gloves;
    case ItemType::Boots: return EquipSlot::Boots;
    case ItemType::Amulet: return EquipSlot::Amulet;
    // Stands for both ring slots; WhyNotWorn accepts the second one separately.
    case ItemType::Ring: return EquipSlot::Ring1;
    case ItemType::Weapon1H:
    case ItemType::Weapon2H: return EquipSlot::Weapon;
    case ItemType::Shield: return EquipSlot::Shield;
    case ItemType::Wand: return EquipSlot::Wand;
    default: return -1;
    }
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

// Rules out reasons in turn: nothing to explain, a kind that is not worn, the wrong slot. In the
// switch the type is therefore known to be right, and only hands, statistics or the amulet rule
// remain. It must follow the conditions of CanWear, or the line will name the wrong reason.
std::string WhyNotWorn(int slot, int entry)
{
    const ItemDef* def = EntryDef(entry);
    if (!def || slot < 0 || slot > EquipSlot::Wand || CanWear(slot, entry) == WearRefusal::None) return "";
    const std::string name = FixedString(def->name);
    const int home = SlotForType(def->type);
    if (home < 0) return name + " is not worn.";
    const bool ringInRing = home == EquipSlot::Ring1 && slot == EquipSlot::Ring2;
    if (home != slot && !ringInRing) return name + " goes in the " + Lower(kSlotNames[home]) + " slot.";
    const std::string req = std::to_string(def->req);
    switch (slot) {
    case EquipSlot::Weapon: {
        if (def->type == ItemType::Weapon2H && SlotEntry(EquipSlot::Shield) >= 0)
            return name + " needs both hands: take off the shield.";
        // Only the statistics that fall short, so the player knows what to train.
        const int16_t* stats = Pc().stats;
        const bool combat = def->req > stats[Stat::Combat], strength = def->req > stats[Stat::Strength];
        if (combat && strength) return name + " needs " + req + " Combat and " + req + " Strength.";
        // At least one of the two falls short here, as CanWear refused and the hands are ruled
        // out; if it is not Combat it must be Strength.
        return name + " needs " + req + (combat ? " Combat." : " Strength.");
    }
    case EquipSlot::Shield:
        if (const ItemDef* weapon = EntryDef(SlotEntry(EquipSlot::Weapon));
            weapon && weapon->type == ItemType::Weapon2H)
            return "Both hands hold the " + FixedString(weapon->name) + ".";
        return name + " needs " + req + " Strength.";
    case EquipSlot::Amulet: return "You must remove dependant items first!";
    case EquipSlot::Wand: return name + " needs " + req + " Intellect.";
    // Reached for armour, helm, gloves and boots. A ring in a ring slot is never refused, so it
    // does not get this far.
    default: return name + " needs " + req + " Strength.";
    }
}

// A refusal returns before anything changes. Otherwise the old effect is subtracted, the slot is
// overwritten and the new effect added, so the two never count together; `held` is used for the
// new item before it receives the old entry.
WearRefusal WearHeld(int slot, int& held)
{
    WearRefusal why = CanWear(slot, held);
    if (why != WearRefusal::None) return why;
    Character& pc = Pc();
    int old = SlotEntry(slot);
    if (old >= 0) ApplyAdditive(slot, old, -1);
    if (slot == EquipSlot::Armour && old >= 0) pc.heatProtection = 1;
    pc.equipment[slot] = static_cast<int16_t>(held);
    ApplyAdditive(slot, held, 1);
    held = old;
    RefreshDerived();
    return WearRefusal::None;
}

WearRefusal TakeOffSlot(int slot, int& held)
{
    int old = SlotEntry(slot);
    // The hand must be empty, because `held` is overwritten below and an entry already in it would
    // be lost to the caller.
    if (old < 0 || held != -1) return WearRefusal::Silent;
    if (slot == EquipSlot::Amulet && !AmuletMayComeOff()) return WearRefusal::Dependants;
    Character& pc = Pc();
    ApplyAdditive(slot, old, -1);
    pc.equipment[slot] = -1;
    if (slot == EquipSlot::Armour) pc.heatProtection = 1;
    held = old;
    RefreshDerived();
    return WearRefusal::None;
}

void RecalcArmour()
{
    Character& pc = Pc();
    // Integer division drops the remainder. Agility 22 gives 5; with body armour worth 7 and a
    // ring of item 15 worth 2 the total is 14.
    long armour = pc.stats[Stat::Agility] / 4;
    for (int slot : {EquipSlot::Armour, EquipSlot::Shield, EquipSlot::Helm, EquipSlot::Boots, EquipSlot::Gloves}) {
        int e = SlotEntry(slot);
        if (e >= 0) armour += ItemAmount(pc.backpack[e]);
    }
    for (int slot : {EquipSlot::Ring1, EquipSlot::Ring2}) {
        int e = SlotEntry(slot);
        if (e >= 0 && pc.backpack[e].item == 15) armour += ItemAmount(pc.backpack[e]);
    }
    pc.armour = Clamp16(armour);
}

// Recomputes from the current statistics and slots and adds nothing to the old result, so repeated
// calls do no harm. Combat has no derived value and falls to the default.
void RecalcStat(int which)
{
    Character& pc = Pc();
    const long level2 = 2L * pc.charLevel;
    auto maximum = [](long v) { return Clamp16(v, 0, INT16_MAX); };
    switch (which) {
    case Stat::Strength: {
        long damage = pc.stats[Stat::Strength] / 4;
        int e = SlotEntry(EquipSlot::Weapon);
        if (e >= 0) damage += ItemAmount(pc.backpack[e]);
        pc.damage = Clamp16(damage);
        break;
    }
    case Stat::Stamina:
        pc.maxHp = maximum(pc.stats[Stat::Stamina] + level2);
        // Stamina 163 gives 32600; from 164 on the product passes the 16-bit limit and the maximum
        // stays at 32767.
        pc.maxEnergy = maximum(pc.stats[Stat::Stamina] * 200L);
        // A lowered maximum takes what stood above it.
        pc.hp = std::min(pc.hp, pc.maxHp);
        // Current values only follow a maximum down. When the maximum rises again, as after
        // swapping one Stamina amulet for another, the energy lost is not given back.
        pc.energy = std::min(pc.energy, pc.maxEnergy);
        break;
    case Stat::Agility: RecalcArmour(); break;
    case Stat::Intellect:
        pc.maxMana = maximum(pc.stats[Stat::Intellect] + level2);
        pc.mana = std::min(pc.mana, pc.maxMana);
        break;
    default: break;
    }
}

// Each flag is set afresh from the slots instead of being switched on and off. With item 13 on
// both hands, taking one ring off therefore leaves the immunity in place.
void RefreshWornFlags()
{
    Character& pc = Pc();
    int ring1 = SlotItem(EquipSlot::Ring1), ring2 = SlotItem(EquipSlot::Ring2);
    pc.immuneParalysis = ring1 == 13 || ring2 == 13;
    pc.immunePetrify = ring1 == 14 || ring2 == 14;
    pc.coldProtection = SlotItem(EquipSlot::Armour) == 123;
}

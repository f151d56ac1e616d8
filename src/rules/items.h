#pragma once
// The item rules: the backpack and its grid, the equipment slots and their
// worn effects, the key ring, item values and using potions. Plain functions
// on gGame; no screen. Every number that may come from a file (item, entry,
// picture) is checked here, and an unknown one counts as none.

#include <string>

#include "data/database.h"
#include "data/game_state.h"

constexpr int kItemPictures = 214;  // EquipPics
constexpr int kShownKeys = 20;      // the key list shows the first 20

// ---- Checked accessors -----------------------------------------------------

// The entry at that index when it holds an item, else nullptr (index out of
// range or a free entry).
ItemInstance* EntryAt(int entry);
// The definition of the item in that entry; nullptr for none or an unknown number.
const ItemDef* EntryDef(int entry);
// The entry a grid cell refers to, or -1 (cell off the grid, bad or free entry).
int GridEntry(int col, int row);
// The entry worn in a slot, or -1 (slot out of range, bad or free entry).
int SlotEntry(int slot);
// The item's picture in EquipPics, or -1 when the item or its picture is unknown.
int ItemPicture(int item);
// The item's name ("" for an unknown number).
std::string ItemName(int item);
// mod + power: the effective strength of an instance (0 for an unknown item).
int ItemAmount(const ItemInstance& inst);

// ---- Backpack placement ------------------------------------------------------

// Footprint in cells from the picture number (1 x 1 for anything unknown).
void PicSize(int pic, int& w, int& h);
void ItemSize(int item, int& w, int& h);
// The rectangle lies inside the grid and every cell is empty.
bool ItemFits(int col, int row, int w, int h);
// Store the instance in the lowest free entry and fill its cells. The entry,
// or -1 when all entries are taken (nothing placed).
int PlaceItem(int item, int power, int charges, int col, int row, int w, int h);
// The first place that fits, rows top to bottom, each left to right. 0 for no
// room, no free entry, or an item number outside 0..299.
bool GiveItem(int item, int power, int charges);
// A key goes onto the key ring, anything else into the backpack. 0 when the
// ring or the backpack is full or the number is unknown.
bool GainItem(int item, int power, int charges);

// A 9 x 9 page of entry indices, [column][row]: the backpack grid or a vault page.
using CellGrid = int16_t[kBackpackCols][kBackpackRows];
// The entry a cell of any page refers to, or -1 (as GridEntry).
int CellEntry(const CellGrid& grid, int col, int row);
bool ItemFitsIn(const CellGrid& grid, int col, int row, int w, int h);
// Put an entry into the page with its top-left cell at col,row; 0 when it does not fit.
bool PutEntryIn(CellGrid& grid, int entry, int col, int row);
// Lift the entry at a cell off the page (all its cells); the entry, or -1.
int LiftEntryFrom(CellGrid& grid, int col, int row);
// Where an entry's top-left cell lies on a page; 0 when it is not there.
bool EntryOrigin(const CellGrid& grid, int entry, int& col, int& row);

// Cells of the grid that refer to the entry become empty.
void ClearGridCells(int entry);
// Put an entry (not on the grid) into the cells at col,row; 0 when it does not fit.
bool PutEntryAt(int entry, int col, int row);
// Put an entry (not on the grid) at the first place that fits; 0 when none.
bool PutEntryFirstFit(int entry);
// Free an entry: its cells and any slot naming it are cleared (a worn entry
// loses its worn effect first).
void FreeEntry(int entry);

// 1 when a backpack cell holds an item of that number (worn items do not count).
int IsCarrying(int item);
// 1 when an equipment slot holds an item of that number.
int IsWearing(int item);
// Take one carried copy: the lowest entry that the grid refers to. Worn,
// vaulted and held entries are never taken. 0 when none is carried.
int TakeItem(int item);

// ---- Key ring ------------------------------------------------------------------

int HasKey(int item);
// First free place on the ring; 0 when the ring is full or the number is unknown.
int AddKey(int item);

// ---- Value ---------------------------------------------------------------------

// Gold pieces; -1 means no value (quest items). 32 bits: amulets and wands
// pass 32,767.
int ItemValue(int item, int power, int charges);

// ---- Equipment -------------------------------------------------------------------

struct SlotInfo {
    int x, y;  // top-left corner on the inventory page
    int w, h;  // in cells of 30 pixels
};
extern const SlotInfo kSlots[10];

enum class WearRefusal {
    None,        // accepted
    Silent,      // wrong type or a requirement not met
    Intellect,   // "Require higher intellect!"
    Dependants,  // "You must remove dependant" / "items first!"
};

// The slots' names as the player reads them ("Weapon", "Ring", ...).
extern const char* const kSlotNames[10];
// Why the slot would not take the entry, in a line for the player ("" when
// it would): the slot its kind goes in, the statistic it needs, the hands.
std::string WhyNotWorn(int slot, int entry);

// May the amulet now worn come off? (Its power counts, not its mod.)
bool AmuletMayComeOff();
// Would the slot take this entry now (nothing changes)?
WearRefusal CanWear(int slot, int entry);
// Put the held entry into the slot; what was worn there becomes held (or -1).
WearRefusal WearHeld(int slot, int& held);
// Take what the slot holds into `held` (which must be -1); refused for the
// amulet when the dependants rule fails, and Silent for an empty slot.
WearRefusal TakeOffSlot(int slot, int& held);

// Derived values: Strength -> damage, Stamina -> maxHp and maxEnergy,
// Agility -> armour, Intellect -> maxMana. Computed wide, stored clamped;
// life, energy and mana are kept within a lowered maximum.
void RecalcStat(int which);
void RecalcArmour();
// Immunities and cold protection from what is worn now.
void RefreshWornFlags();

// ---- Using ---------------------------------------------------------------------

// Use the entry (held in the inventory): potions and the energiser. 1 when
// it was used up (the entry is then free). Scrolls and the two devices
// (IsMagicItem) go to UseMagicItem of game/spells instead.
int UseItem(int entry, bool& closeInventory);

// The "Drop Quest items?" switch, shared by the inventory and the cheat menu.
extern bool gDropQuestItems;
void ResetItemRules();

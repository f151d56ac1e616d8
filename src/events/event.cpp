/*
 * Supplies the operations on event records and global flags that the event handlers share. An
 * Event is one fixed-size record whose type selects the union member to read, so the predicates
 * test the type before touching its words. What has happened in the world is kept apart from the
 * records, in gGame.flags, and the checked helpers here keep each access inside that array.
 * Conditions go through CompareValues, changes through ApplyFlagOp and its inverse UndoFlagOp.
 */
#include "events/event.h"

#include <cstring>

#include "data/game_state.h"

namespace {

// Indexed by type minus 766, so the order must follow the type codes: Door is 790, entry 24. A
// missing string would shift the titles after it and leave a null pointer at the end.
const char* const kTitles[EventType::Count] = {
    "PUZZLE EVENT",
    "SEARCH EVENT",
    "BEAM EVENT",
    "",  // the order switch has no title
    "ALIEN CODE EVENT",
    "RANDOM TELEPORT EVENT",
    "DIG EVENT",
    "FIRE EVENT",
    "SWAP ITEM EVENT",
    "IF SLEEP HERE EVENT",
    "GAS EVENT",
    "PRISE GEMS EVENT",
    "GAMBLE EVENT",
    "FOOD EVENT",
    "SHOP EVENT",
    "INN EVENT",
    "BANK EVENT",
    "VAULT EVENT",
    "SHRINE EVENT",
    "HIDE EVENT",
    "TRAIN EVENT",
    "TEXT EVENT",
    "TRAP EVENT",
    "PORTAL EVENT",
    "DOOR EVENT",
    "ITEMS EVENT",
    "CHEST EVENT",
    "STAT PLUS EVENT",
    "CRACK EVENT",
    "CAVE IN EVENT",
    "LIBRARY EVENT",
    "HEAL EVENT",
    "USE ITEM EVENT",
    "USE SPELL EVENT",
    "ANSWER EVENT",
    "CLIMB EVENT",
    "PUSH EVENT",
    "SWITCH EVENT",
    "TOGGLE EVENT",
    "BOAT EVENT",
    "NPC EVENT",
    "PRESSURE PAD EVENT",
    "RESET PUSH EVENT",
    "IF GOT EVENT",
    "'SOLID' SCRIPT EVENT",
    "RUNE EVENT",
    "SIMPLE (open/closed) DOOR EVENT",
    "ITEM EVENT",
};

}  // namespace

bool IsEventType(int type) { return type >= EventType::First && type <= EventType::Last; }

const char* EventTitle(int type) { return IsEventType(type) ? kTitles[type - EventType::First] : ""; }

Event NewEvent(int16_t type)
{
    Event ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = type;
    // The zeros from memset won't do here, because 0 is a real flag number: the event would depend
    // on flag 0. With -1 EventActive holds and ApplyDoneAction changes nothing.
    ev.condFlag = ev.condOp = ev.condValue = -1;
    ev.doneFlag = -1;
    ev.doneOp = FlagOp::Set;
    ev.doneValue = -1;
    ev.activeText = ev.elseText = -1;
    // The operation word sits at a different offset in each type's struct, so it can only be set
    // through the matching union member.
    switch (type) {
    case EventType::Switch: ev.switchEv.successOp = FlagOp::Set; break;
    case EventType::Answer: ev.answer.successOp = FlagOp::Set; break;
    case EventType::UseItem: ev.useItem.successOp = FlagOp::Set; break;
    case EventType::UseSpell: ev.useSpell.successOp = FlagOp::Set; break;
    case EventType::PressurePad: ev.pressurePad.successOp = FlagOp::Set; break;
    case EventType::Puzzle: ev.puzzle.successOp = FlagOp::Set; break;
    case EventType::PriseGems: ev.priseGems.failOp = FlagOp::Set; break;
    default: break;
    }
    // 0 would never set the flag, and the operator button never comes back to it.
    if (int16_t* op = OpOnceZero(ev)) *op = FlagOp::Set;
    return ev;
}

// The pointer leads into ev itself, so writing through it edits the record, and it is valid only
// as long as ev is.
int16_t* OpOnceZero(Event& ev)
{
    switch (ev.type) {
    case EventType::Search: return &ev.search.successOp;
    case EventType::Beam: return &ev.beam.successOp;
    case EventType::AlienCode: return &ev.alienCode.successOp;
    case EventType::IfSleepHere: return &ev.ifSleepHere.sleepOp;
    case EventType::Npc: return &ev.npc.killOp;
    default: return nullptr;
    }
}

bool IsFlagNumber(int flag) { return flag >= 0 && flag < kFlagCount; }

int16_t GetFlag(int flag) { return IsFlagNumber(flag) ? gGame.flags[flag] : 0; }

void SetFlag(int flag, int16_t value)
{
    if (IsFlagNumber(flag)) gGame.flags[flag] = value;
}

bool CompareValues(int value, int op, int operand)
{
    switch (op) {
    case FlagCmp::Greater: return value > operand;
    case FlagCmp::Less: return value < operand;
    case FlagCmp::AtLeast: return value >= operand;
    case FlagCmp::AtMost: return value <= operand;
    case FlagCmp::NotEqual: return value != operand;
    case FlagCmp::Equal: return value == operand;
    default: return false;
    }
}

bool FlagTest(int flag, int op, int value)
{
    // A bad flag fails the test here, while EventActive takes it as no condition and returns true;
    // the two are not interchangeable.
    if (!IsFlagNumber(flag)) return false;
    return CompareValues(gGame.flags[flag], op, value);
}

bool EventActive(const Event& ev)
{
    if (!IsFlagNumber(ev.condFlag)) return true;  // -1 or no such flag: no condition
    return CompareValues(gGame.flags[ev.condFlag], ev.condOp, ev.condValue);
}

int ToggleWallTile(const Event& ev)
{
    if (ev.type != EventType::Toggle) return 0;
    const ToggleWords& t = ev.toggle;
    // A wallTile of 0 gives 0 even when the test holds, so such a toggle never counts as up.
    return FlagTest(t.toggleFlag, t.toggleOp, t.toggleValue) ? t.wallTile : 0;
}

// Uses the stored status alone: with status 0 and default 4 this is false while DoorLooksClosed is
// true.
bool DoorClosed(const Event& ev) { return ev.type == EventType::Door && GetFlag(ev.door.statusFlag) > 2; }

bool DoorLooksClosed(const Event& ev)
{
    if (ev.type != EventType::Door) return false;
    const int s = GetFlag(ev.door.statusFlag);
    return (s == 0 ? ev.door.defaultStatus : s) > 2;
}

bool SimpleDoorClosed(const Event& ev) { return ev.type == EventType::SimpleDoor && ev.simpleDoor.open == 0; }

// A statusFlag that is no flag number reads as 0, so that crack stays intact for good.
bool CrackIntact(const Event& ev) { return ev.type == EventType::Crack && GetFlag(ev.crack.statusFlag) == 0; }

bool ToggleWallUp(const Event& ev) { return ToggleWallTile(ev) != 0; }

bool ToggleWallUp(const Event* ev) { return ev && ToggleWallUp(*ev); }

bool HoleDug(const Event& ev) { return ev.type == EventType::Dig && GetFlag(ev.dig.dugFlag) == 1; }

// For a chest, shift 5 makes this p[6], byte 30, which is chest.itemFlag; with shift 0 it is p[1],
// byte 20.
int LootSlotFlag(const Event& ev, int shift, int k) { return ev.p[1 + shift] + k; }

const ItemInstance& LootSlotItem(const Event& ev, int shift, int k) {
    // An item takes three words, so chest item 5 starts at p[22], byte 62, and ends on the last
    // word, p[24]. Neither k nor shift is checked, and the reference points into ev.
    return *reinterpret_cast<const ItemInstance*>(&ev.p[2 + 3 * k + shift]);
}

bool LootSlotPresent(const Event& ev, int shift, int k) {
    const int base = ev.p[1 + shift];
    const int flag = base + k;
    const int item = LootSlotItem(ev, shift, k).item;
    // The base needs its own test: with base -1, slot 1 would give flag 0, a valid number
    // belonging to something else. A taken item's flag is -1, which fails the comparison with 0.
    return base >= 0 && IsFlagNumber(flag) && GetFlag(flag) == 0 && item >= 1 && item <= 299;
}

bool LootAllTaken(const Event& ev) {
    // Types other than CHEST and ITEM are read as six ITEMS slots, so call this only for the three
    // loot types.
    const int shift = ev.type == EventType::Chest ? 5 : 0;
    const int slots = ev.type == EventType::Item ? 1 : 6;
    for (int k = 0; k < slots; ++k)
        if (LootSlotPresent(ev, shift, k)) return false;
    return true;
}

bool IsKeeper(int type)
{
    switch (type) {
    case EventType::Gamble:
    case EventType::Shop:
    case EventType::Inn:
    case EventType::Bank:
    case EventType::Vault:
    case EventType::Shrine:
    case EventType::Train: return true;
    default: return false;
    }
}

bool KeeperPresent(const Event& ev) { return IsKeeper(ev.type) && EventActive(ev); }

bool AnswersOnlyBump(int type)
{
    switch (type) {
    case EventType::Puzzle:
    case EventType::AlienCode:
    case EventType::SwapItem:
    case EventType::Food:
    case EventType::StatPlus:
    case EventType::Library:
    case EventType::Heal:
    case EventType::UseItem:
    case EventType::UseSpell:
    case EventType::Answer:
    case EventType::Climb:
    case EventType::Switch:
    case EventType::Search:
    case EventType::PriseGems:
    case EventType::Chest:
    case EventType::Rune:
    case EventType::Items:
    case EventType::Item:
    case EventType::ResetPush: return true;
    default: return false;
    }
}

void ApplyFlagOp(int flag, int op, int value)
{
    if (!IsFlagNumber(flag)) return;
    int16_t& f = gGame.flags[flag];
    switch (op) {
    case FlagOp::Set: f = static_cast<int16_t>(value); break;
    // Unsigned words make the sum wrap: 32767 plus 1 is stored as -32768.
    case FlagOp::Add: f = static_cast<int16_t>(static_cast<uint16_t>(f) + static_cast<uint16_t>(value)); break;
    case FlagOp::Subtract:
        f = static_cast<int16_t>(static_cast<uint16_t>(f) - static_cast<uint16_t>(value));
        break;
    default: break;
    }
}

// Add and subtract are reversed exactly, even across a wrap, but the value a set replaced is not
// kept, so the flag goes to 0 instead.
void UndoFlagOp(int flag, int op, int value)
{
    switch (op) {
    case FlagOp::Set: ApplyFlagOp(flag, FlagOp::Set, 0); break;
    case FlagOp::Add: ApplyFlagOp(flag, FlagOp::Subtract, value); break;
    case FlagOp::Subtract: ApplyFlagOp(flag, FlagOp::Add, value); break;
    default: break;
    }
}

// Nothing here records that the action ran, so with Add or Subtract a second call changes the flag
// again.
void ApplyDoneAction(const Event& ev) { ApplyFlagOp(ev.doneFlag, ev.doneOp, ev.doneValue); }

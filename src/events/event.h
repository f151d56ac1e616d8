// The event record attached to one map cell, the global flags and the
// operations every event handler shares.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/database.h"

namespace EventType {
constexpr int16_t Puzzle = 766, Search = 767, Beam = 768, Order = 769, AlienCode = 770,
                  RandomTeleport = 771, Dig = 772, Fire = 773, SwapItem = 774, IfSleepHere = 775,
                  Gas = 776, PriseGems = 777, Gamble = 778, Food = 779, Shop = 780, Inn = 781,
                  Bank = 782, Vault = 783, Shrine = 784, Hide = 785, Train = 786, Text = 787,
                  Trap = 788, Portal = 789, Door = 790, Items = 791, Chest = 792, StatPlus = 793,
                  Crack = 794, CaveIn = 795, Library = 796, Heal = 797, UseItem = 798,
                  UseSpell = 799, Answer = 800, Climb = 801, Push = 802, Switch = 803,
                  Toggle = 804, Boat = 805, Npc = 806, PressurePad = 807, ResetPush = 808,
                  IfGot = 809, Script = 810, Rune = 811, SimpleDoor = 812, Item = 813;
constexpr int16_t First = 766, Last = 813;
constexpr int Count = 48;
}  // namespace EventType

// Comparison codes (condition, exits, toggles, IFF) and flag operations.
namespace FlagCmp {
constexpr int16_t Greater = 0, Less = 1, AtLeast = 2, AtMost = 3, NotEqual = 4, Equal = 5;
}
namespace FlagOp {
constexpr int16_t Set = 5, Add = 6, Subtract = 7;
}

// Direction codes of arrival (text event field, step-on argument).
namespace CameFrom {
constexpr int16_t North = 0, South = 1, East = 2, West = 3, Any = 4;
}

constexpr int kFlagCount = 5000;
constexpr int kNoText = 50;  // activeText value meaning "show nothing"

struct Destination {
    int16_t map, x, y;
};

// Per-type words. Each struct starts at byte 18 of the record.
struct PuzzleWords { int16_t puzzleType, successFlag, successOp, successValue; };
struct SearchWords {
    int16_t unused0, itemFlag, item, power, charges, pic, pic2, picFlag, smashSound;
    int16_t successFlag, successOp, successValue;
};
struct BeamWords {
    int16_t onFlag[5], onValue[5], gemPlacedFlag, correctColour, successFlag, successOp,
        successValue, orientation, gemPlace2Flag;
};
struct OrderWords { int16_t statusFlag, orderNo, soundNo; };
struct AlienCodeWords { int16_t code[5], successFlag, successOp, successValue; };
struct RandomTeleportWords { Destination dest[4]; int16_t blind; };
struct DigWords {
    int16_t unused0, itemFlag, item, power, charges, dugPic, unused6, dugFlag, destMap, destX,
        destY;
};
struct FireWords { int16_t fireFlag; };
struct SwapItemWords { int16_t takeItem, giveItem, okText, placeItem[3], swapItem[3]; };
struct IfSleepHereWords { int16_t destMap, destX, destY, sleepFlag, sleepOp, sleepValue; };
struct GasWords { int16_t unused0, acidDamage, poisons; };
struct PriseGemsWords {
    int16_t reqDex, gem1, gem2, statusFlag, failFlag, failOp, failValue, failText;
};
struct GambleWords { int16_t betSize, gameType, pic; };
struct ShopWords { int16_t shopNum, pic; };
struct InnWords { int16_t costPerNight, pic, drinkNo, drinkFlag; };
struct PicWords { int16_t pic; };  // bank, vault
struct ShrineWords { int16_t blessAvailable, costModifier, pic; };
struct HideWords { int16_t reqAgility, destMap, destX, destY; };
struct TrainWords { int16_t maxLevel, costModifier, pic; };
struct TextWords { int16_t cameFrom, pic, crashNoise, pushAgainst, fluteEffect; };
struct TrapWords { int16_t damageType, damage, reqPerception, reqDex, statusFlag; };
struct PortalWords {
    int16_t blind, destMap, destX, destY, relative, xFlag, yFlag, altFlag, altMap, altX, altY;
    int16_t unused11[4];
    int16_t tinyOnly;
};
struct DoorWords { int16_t reqStrength, reqDex, keyItem, noKnock, defaultStatus, statusFlag; };
struct ItemsWords { int16_t unused0, itemFlag; ItemInstance item[6]; };
struct ChestWords {
    int16_t pic, statusFlag, defaultStatus, reqStrength, reqDex, keyItem, itemFlag;
    ItemInstance item[6];
};
struct StatPlusWords { int16_t useType, plusType, amount, statusFlag; };
struct CrackWords { int16_t reqStrength, statusFlag, wallTile; };
struct CaveInWords { int16_t damage; };
struct UseItemWords {
    int16_t reqItem, successFlag, successOp, successValue, removable, statusFlag, placeRule,
        placedItemFlag, placedPowerFlag, placedChargesFlag, noGreenGem;
};
struct UseSpellWords { int16_t spell, successFlag, successOp, successValue; };
struct AnswerWords { int16_t answer[8], unused8, successFlag, successOp, successValue; };
struct ClimbWords { int16_t reqAgility, destMap, destX, destY, direction; };
struct PushWords { int16_t wallTile; };
struct SwitchWords {
    int16_t switchType, statusFlag, criticalValue, successFlag, successOp, successValue, pic;
};
struct ToggleWords {
    int16_t toggleFlag, toggleOp, toggleValue, wallTile, seeThrough, freezeWater, solidifyLava;
};
struct NpcWords { int16_t statusFlag, monsterNumber, unused2, killFlag, killOp, killValue; };
struct PressurePadWords { int16_t successFlag, successOp, successValue; };
struct ResetPushWords { int16_t fromX, fromY, toX, toY; };
struct IfGotWords { int16_t kind1, item1, kind2, item2, kind3, item3, kind4, item4; };
struct ScriptWords { int16_t script, pic, readPrompt; };
struct RuneWords { int16_t rune[5]; };
struct SimpleDoorWords { int16_t open, pic, secret, reqPerception; };
struct ItemWords { int16_t unused0, itemFlag, item, power, charges; };

constexpr int kEventSize = 68;
constexpr int kEventTypeWords = 25;

// 34 signed 16-bit words; the same image in memory and in the level file.
struct Event {
    int16_t type;
    int16_t condFlag;
    int16_t condOp;
    int16_t condValue;
    int16_t doneFlag;
    int16_t doneOp;
    int16_t doneValue;
    int16_t activeText;
    int16_t elseText;
    union {
        int16_t p[kEventTypeWords];  // P0..P24, for code that walks the words
        PuzzleWords puzzle;
        SearchWords search;
        BeamWords beam;
        OrderWords order;
        AlienCodeWords alienCode;
        RandomTeleportWords randomTeleport;
        DigWords dig;
        FireWords fire;
        SwapItemWords swapItem;
        IfSleepHereWords ifSleepHere;
        GasWords gas;
        PriseGemsWords priseGems;
        GambleWords gamble;
        ShopWords shop;
        InnWords inn;
        PicWords bank;
        PicWords vault;
        ShrineWords shrine;
        HideWords hide;
        TrainWords train;
        TextWords text;
        TrapWords trap;
        PortalWords portal;
        DoorWords door;
        ItemsWords items;
        ChestWords chest;
        StatPlusWords statPlus;
        CrackWords crack;
        CaveInWords caveIn;
        UseItemWords useItem;
        UseSpellWords useSpell;
        AnswerWords answer;
        ClimbWords climb;
        PushWords push;
        SwitchWords switchEv;
        ToggleWords toggle;
        NpcWords npc;
        PressurePadWords pressurePad;
        ResetPushWords resetPush;
        IfGotWords ifGot;
        ScriptWords script;
        RuneWords rune;
        SimpleDoorWords simpleDoor;
        ItemWords item;
    };
};

static_assert(sizeof(Event) == kEventSize);
static_assert(offsetof(Event, condFlag) == 2);
static_assert(offsetof(Event, condOp) == 4);
static_assert(offsetof(Event, condValue) == 6);
static_assert(offsetof(Event, doneFlag) == 8);
static_assert(offsetof(Event, doneOp) == 10);
static_assert(offsetof(Event, doneValue) == 12);
static_assert(offsetof(Event, activeText) == 14);
static_assert(offsetof(Event, elseText) == 16);
static_assert(offsetof(Event, p) == 18);

#define MV_EVENT_AT(field, off) static_assert(offsetof(Event, field) == (off), #field)
MV_EVENT_AT(puzzle.puzzleType, 18);
MV_EVENT_AT(puzzle.successFlag, 20);
MV_EVENT_AT(puzzle.successOp, 22);
MV_EVENT_AT(puzzle.successValue, 24);
MV_EVENT_AT(search.itemFlag, 20);
MV_EVENT_AT(search.item, 22);
MV_EVENT_AT(search.power, 24);
MV_EVENT_AT(search.charges, 26);
MV_EVENT_AT(search.pic, 28);
MV_EVENT_AT(search.pic2, 30);
MV_EVENT_AT(search.picFlag, 32);
MV_EVENT_AT(search.smashSound, 34);
MV_EVENT_AT(search.successFlag, 36);
MV_EVENT_AT(search.successOp, 38);
MV_EVENT_AT(search.successValue, 40);
MV_EVENT_AT(beam.onFlag, 18);
MV_EVENT_AT(beam.onValue, 28);
MV_EVENT_AT(beam.gemPlacedFlag, 38);
MV_EVENT_AT(beam.correctColour, 40);
MV_EVENT_AT(beam.successFlag, 42);
MV_EVENT_AT(beam.successOp, 44);
MV_EVENT_AT(beam.successValue, 46);
MV_EVENT_AT(beam.orientation, 48);
MV_EVENT_AT(beam.gemPlace2Flag, 50);
MV_EVENT_AT(order.statusFlag, 18);
MV_EVENT_AT(order.orderNo, 20);
MV_EVENT_AT(order.soundNo, 22);
MV_EVENT_AT(alienCode.code, 18);
MV_EVENT_AT(alienCode.successFlag, 28);
MV_EVENT_AT(alienCode.successOp, 30);
MV_EVENT_AT(alienCode.successValue, 32);
MV_EVENT_AT(randomTeleport.dest, 18);
MV_EVENT_AT(randomTeleport.dest[1], 24);
MV_EVENT_AT(randomTeleport.dest[2], 30);
MV_EVENT_AT(randomTeleport.dest[3], 36);
MV_EVENT_AT(randomTeleport.blind, 42);
MV_EVENT_AT(dig.itemFlag, 20);
MV_EVENT_AT(dig.item, 22);
MV_EVENT_AT(dig.power, 24);
MV_EVENT_AT(dig.charges, 26);
MV_EVENT_AT(dig.dugPic, 28);
MV_EVENT_AT(dig.dugFlag, 32);
MV_EVENT_AT(dig.destMap, 34);
MV_EVENT_AT(dig.destX, 36);
MV_EVENT_AT(dig.destY, 38);
MV_EVENT_AT(fire.fireFlag, 18);
MV_EVENT_AT(swapItem.takeItem, 18);
MV_EVENT_AT(swapItem.giveItem, 20);
MV_EVENT_AT(swapItem.okText, 22);
MV_EVENT_AT(swapItem.placeItem, 24);
MV_EVENT_AT(swapItem.swapItem, 30);
MV_EVENT_AT(ifSleepHere.destMap, 18);
MV_EVENT_AT(ifSleepHere.destX, 20);
MV_EVENT_AT(ifSleepHere.destY, 22);
MV_EVENT_AT(ifSleepHere.sleepFlag, 24);
MV_EVENT_AT(ifSleepHere.sleepOp, 26);
MV_EVENT_AT(ifSleepHere.sleepValue, 28);
MV_EVENT_AT(gas.acidDamage, 20);
MV_EVENT_AT(gas.poisons, 22);
MV_EVENT_AT(priseGems.reqDex, 18);
MV_EVENT_AT(priseGems.gem1, 20);
MV_EVENT_AT(priseGems.gem2, 22);
MV_EVENT_AT(priseGems.statusFlag, 24);
MV_EVENT_AT(priseGems.failFlag, 26);
MV_EVENT_AT(priseGems.failOp, 28);
MV_EVENT_AT(priseGems.failValue, 30);
MV_EVENT_AT(priseGems.failText, 32);
MV_EVENT_AT(gamble.betSize, 18);
MV_EVENT_AT(gamble.gameType, 20);
MV_EVENT_AT(gamble.pic, 22);
MV_EVENT_AT(shop.shopNum, 18);
MV_EVENT_AT(shop.pic, 20);
MV_EVENT_AT(inn.costPerNight, 18);
MV_EVENT_AT(inn.pic, 20);
MV_EVENT_AT(inn.drinkNo, 22);
MV_EVENT_AT(inn.drinkFlag, 24);
MV_EVENT_AT(bank.pic, 18);
MV_EVENT_AT(vault.pic, 18);
MV_EVENT_AT(shrine.blessAvailable, 18);
MV_EVENT_AT(shrine.costModifier, 20);
MV_EVENT_AT(shrine.pic, 22);
MV_EVENT_AT(hide.reqAgility, 18);
MV_EVENT_AT(hide.destMap, 20);
MV_EVENT_AT(hide.destX, 22);
MV_EVENT_AT(hide.destY, 24);
MV_EVENT_AT(train.maxLevel, 18);
MV_EVENT_AT(train.costModifier, 20);
MV_EVENT_AT(train.pic, 22);
MV_EVENT_AT(text.cameFrom, 18);
MV_EVENT_AT(text.pic, 20);
MV_EVENT_AT(text.crashNoise, 22);
MV_EVENT_AT(text.pushAgainst, 24);
MV_EVENT_AT(text.fluteEffect, 26);
MV_EVENT_AT(trap.damageType, 18);
MV_EVENT_AT(trap.damage, 20);
MV_EVENT_AT(trap.reqPerception, 22);
MV_EVENT_AT(trap.reqDex, 24);
MV_EVENT_AT(trap.statusFlag, 26);
MV_EVENT_AT(portal.blind, 18);
MV_EVENT_AT(portal.destMap, 20);
MV_EVENT_AT(portal.destX, 22);
MV_EVENT_AT(portal.destY, 24);
MV_EVENT_AT(portal.relative, 26);
MV_EVENT_AT(portal.xFlag, 28);
MV_EVENT_AT(portal.yFlag, 30);
MV_EVENT_AT(portal.altFlag, 32);
MV_EVENT_AT(portal.altMap, 34);
MV_EVENT_AT(portal.altX, 36);
MV_EVENT_AT(portal.altY, 38);
MV_EVENT_AT(portal.tinyOnly, 48);
MV_EVENT_AT(door.reqStrength, 18);
MV_EVENT_AT(door.reqDex, 20);
MV_EVENT_AT(door.keyItem, 22);
MV_EVENT_AT(door.noKnock, 24);
MV_EVENT_AT(door.defaultStatus, 26);
MV_EVENT_AT(door.statusFlag, 28);
MV_EVENT_AT(items.itemFlag, 20);
MV_EVENT_AT(items.item, 22);
MV_EVENT_AT(items.item[5], 52);
MV_EVENT_AT(chest.pic, 18);
MV_EVENT_AT(chest.statusFlag, 20);
MV_EVENT_AT(chest.defaultStatus, 22);
MV_EVENT_AT(chest.reqStrength, 24);
MV_EVENT_AT(chest.reqDex, 26);
MV_EVENT_AT(chest.keyItem, 28);
MV_EVENT_AT(chest.itemFlag, 30);
MV_EVENT_AT(chest.item, 32);
MV_EVENT_AT(chest.item[5], 62);
MV_EVENT_AT(statPlus.useType, 18);
MV_EVENT_AT(statPlus.plusType, 20);
MV_EVENT_AT(statPlus.amount, 22);
MV_EVENT_AT(statPlus.statusFlag, 24);
MV_EVENT_AT(crack.reqStrength, 18);
MV_EVENT_AT(crack.statusFlag, 20);
MV_EVENT_AT(crack.wallTile, 22);
MV_EVENT_AT(caveIn.damage, 18);
MV_EVENT_AT(useItem.reqItem, 18);
MV_EVENT_AT(useItem.successFlag, 20);
MV_EVENT_AT(useItem.successOp, 22);
MV_EVENT_AT(useItem.successValue, 24);
MV_EVENT_AT(useItem.removable, 26);
MV_EVENT_AT(useItem.statusFlag, 28);
MV_EVENT_AT(useItem.placeRule, 30);
MV_EVENT_AT(useItem.placedItemFlag, 32);
MV_EVENT_AT(useItem.placedPowerFlag, 34);
MV_EVENT_AT(useItem.placedChargesFlag, 36);
MV_EVENT_AT(useItem.noGreenGem, 38);
MV_EVENT_AT(useSpell.spell, 18);
MV_EVENT_AT(useSpell.successFlag, 20);
MV_EVENT_AT(useSpell.successOp, 22);
MV_EVENT_AT(useSpell.successValue, 24);
MV_EVENT_AT(answer.answer, 18);
MV_EVENT_AT(answer.successFlag, 36);
MV_EVENT_AT(answer.successOp, 38);
MV_EVENT_AT(answer.successValue, 40);
MV_EVENT_AT(climb.reqAgility, 18);
MV_EVENT_AT(climb.destMap, 20);
MV_EVENT_AT(climb.destX, 22);
MV_EVENT_AT(climb.destY, 24);
MV_EVENT_AT(climb.direction, 26);
MV_EVENT_AT(push.wallTile, 18);
MV_EVENT_AT(switchEv.switchType, 18);
MV_EVENT_AT(switchEv.statusFlag, 20);
MV_EVENT_AT(switchEv.criticalValue, 22);
MV_EVENT_AT(switchEv.successFlag, 24);
MV_EVENT_AT(switchEv.successOp, 26);
MV_EVENT_AT(switchEv.successValue, 28);
MV_EVENT_AT(switchEv.pic, 30);
MV_EVENT_AT(toggle.toggleFlag, 18);
MV_EVENT_AT(toggle.toggleOp, 20);
MV_EVENT_AT(toggle.toggleValue, 22);
MV_EVENT_AT(toggle.wallTile, 24);
MV_EVENT_AT(toggle.seeThrough, 26);
MV_EVENT_AT(toggle.freezeWater, 28);
MV_EVENT_AT(toggle.solidifyLava, 30);
MV_EVENT_AT(npc.statusFlag, 18);
MV_EVENT_AT(npc.monsterNumber, 20);
MV_EVENT_AT(npc.killFlag, 24);
MV_EVENT_AT(npc.killOp, 26);
MV_EVENT_AT(npc.killValue, 28);
MV_EVENT_AT(pressurePad.successFlag, 18);
MV_EVENT_AT(pressurePad.successOp, 20);
MV_EVENT_AT(pressurePad.successValue, 22);
MV_EVENT_AT(resetPush.fromX, 18);
MV_EVENT_AT(resetPush.fromY, 20);
MV_EVENT_AT(resetPush.toX, 22);
MV_EVENT_AT(resetPush.toY, 24);
MV_EVENT_AT(ifGot.kind1, 18);
MV_EVENT_AT(ifGot.item1, 20);
MV_EVENT_AT(ifGot.kind2, 22);
MV_EVENT_AT(ifGot.item2, 24);
MV_EVENT_AT(ifGot.kind3, 26);
MV_EVENT_AT(ifGot.item3, 28);
MV_EVENT_AT(ifGot.kind4, 30);
MV_EVENT_AT(ifGot.item4, 32);
MV_EVENT_AT(script.script, 18);
MV_EVENT_AT(script.pic, 20);
MV_EVENT_AT(script.readPrompt, 22);
MV_EVENT_AT(rune.rune, 18);
MV_EVENT_AT(simpleDoor.open, 18);
MV_EVENT_AT(simpleDoor.pic, 20);
MV_EVENT_AT(simpleDoor.secret, 22);
MV_EVENT_AT(simpleDoor.reqPerception, 24);
MV_EVENT_AT(item.itemFlag, 20);
MV_EVENT_AT(item.item, 22);
MV_EVENT_AT(item.power, 24);
MV_EVENT_AT(item.charges, 26);
#undef MV_EVENT_AT

// Type code check and editor title ("" for a code outside 766..813).
bool IsEventType(int type);
const char* EventTitle(int type);

// A fresh event as the editor creates it: header words -1, per-type words
// 0, and every flag operation (done, success, kill, sleep, fail) set.
Event NewEvent(int16_t type);
// The flag operation that new events of the type once started at 0, a
// comparison that changes no flag (NPC kill, IF SLEEP HERE sleep, SEARCH,
// BEAM and ALIEN CODE success); nullptr for the other types. The world
// text keeps 0 for it where a text leaves it out, as texts written then did.
int16_t* OpOnceZero(Event& ev);

// Flags live in GameState; these are the checked accessors (a number
// outside 0..4999 reads as 0 and is never written).
bool IsFlagNumber(int flag);
int16_t GetFlag(int flag);
void SetFlag(int flag, int16_t value);

// value OP operand with the comparison codes; any other op is false.
bool CompareValues(int value, int op, int operand);
// Flags[flag] OP value; a flag out of range compares as false.
bool FlagTest(int flag, int op, int value);

// For a TOGGLE event: its wall picture while the wall is up, otherwise 0
// (also 0 for any other event). Non-zero blocks movement and, unless
// see-through, sight.
int ToggleWallTile(const Event& ev);

// Named states that touch, step and sight share. Each is false for an event
// of another type.
// A DOOR whose status is above 2 (closed or locked).
bool DoorClosed(const Event& ev);
// As DoorClosed, but a status never set counts as the door's default, so a
// closed door hides the room already on the first view of it.
bool DoorLooksClosed(const Event& ev);
bool SimpleDoorClosed(const Event& ev);
// A CRACK not yet broken through.
bool CrackIntact(const Event& ev);
// A TOGGLE with its wall up (ToggleWallTile non-zero).
bool ToggleWallUp(const Event& ev);
bool ToggleWallUp(const Event* ev);
// A DIG whose dug flag is 1.
bool HoleDug(const Event& ev);
// The slots of loot: the base flag and item k of the event's words, in the
// layout of the type (shift 5 for a CHEST, 0 for ITEMS, ITEM, DIG, SEARCH).
int LootSlotFlag(const Event& ev, int shift, int k);
const ItemInstance& LootSlotItem(const Event& ev, int shift, int k);
// The one rule for whether an item lies in slot k: its flag is a flag
// number holding 0, and its number is an item's.
bool LootSlotPresent(const Event& ev, int shift, int k);
// A CHEST, ITEMS or ITEM event with nothing left in it to take.
bool LootAllTaken(const Event& ev);
// Gamble, shop, inn, bank, vault, shrine and trainer: someone minds the cell.
bool IsKeeper(int type);
// A keeper type whose condition holds.
bool KeeperPresent(const Event& ev);

// Chests, things lying about and the devices a character uses by walking
// into them answer only a bump, and a bump reaches an event only on a cell
// that cannot be walked onto (BumpReaches, data/level.h): on open ground
// they are walked over, or stand in the way and never answer.
bool AnswersOnlyBump(int type);

// The condition of an event: true without a condition flag (-1, or any
// number that is not a flag), else Flags[condFlag] condOp condValue.
bool EventActive(const Event& ev);

// 5 set, 6 add, 7 subtract (16-bit, wrapping); flag -1, any number that
// is not a flag, or another op changes nothing.
void ApplyFlagOp(int flag, int op, int value);
// Take a flag group back: a set becomes 0, an add is subtracted and a
// subtract added.
void UndoFlagOp(int flag, int op, int value);
// The event's "once done" action.
void ApplyDoneAction(const Event& ev);

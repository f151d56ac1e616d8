/*
 * Runs the events that a character opens, breaks or loots (doors, cracks, chests, floor items) and
 * the damage of traps. Doors and chests gather the usable lock tools once, draw a menu from them
 * and then poll keys, accepting only what the present state allows. Lasting results go into game
 * flags, except for a simple door, whose state sits in the level's event record. Chests and floor
 * items share one loot list, InvestigateScreen, and differ only in how many slots they show and at
 * which shift those start.
 */
#include "events/doors.h"

#include <algorithm>
#include <string>

#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "events/event_menu.h"
#include "events/event_text.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/combat.h"
#include "rules/items.h"
#include "rules/random.h"

namespace {

constexpr int kKnockScroll = 132;
constexpr int kThievesTools = 48;
// Loot with this item number is money: its charges field holds the amount, and TakeFromSlot adds
// it to the purse instead of the pack.
constexpr int kGoldItem = 144;

// Indexed by the door's status flag: 1 open, 2 broken, 3 closed, 4 locked, 5 wizard-locked. Entry
// 0 is blank and has no menu of its own, so it falls to the default in DrawDoorMenu. DoorEvent
// tests the same numbers, so order matters.
const char* const kDoorStatusNames[] = {"", "Open", "Broken", "Closed", "Locked", "WizLock"};

// What the character can bring against a lock: the thieves' tools, the
// event's key and a knock scroll it is clever enough to read.
struct LockTools {
    // These gate both the menu lines and the keys, so an option that is not shown is not accepted
    // either. keyName is filled only when key is true.
    bool pick = false, key = false, knock = false;
    std::string keyName;
};

// A snapshot taken before the menu opens. A keyItem of 0 or less means that no key fits, and
// HasKey is then not asked. An unknown scroll definition simply leaves knock false.
LockTools GatherLockTools(int keyItem) {
    LockTools t;
    t.pick = IsCarrying(kThievesTools) != 0;
    t.key = keyItem > 0 && HasKey(keyItem) != 0;
    if (t.key) t.keyName = ItemName(keyItem);
    const ItemDef* scroll = FindItem(kKnockScroll);
    t.knock = scroll && IsCarrying(kKnockScroll) && gGame.pc.stats[Stat::Intellect] >= scroll->req;
    return t;
}

void SetDoorStatus(const DoorWords& w, int s) { SetFlag(w.statusFlag, static_cast<int16_t>(s)); }

// Shows only the choices that DoorEvent will accept for status s, so the two must be changed
// together. The range test on s keeps a stray flag value from indexing outside the name table.
void DrawDoorMenu(const DoorWords& w, int s, const LockTools& t) {
    DrawLines({{MenuRowY(0), "A " + std::string(s >= 0 && s <= 5 ? kDoorStatusNames[s] : "") +
                                 DoorMaterial(w.reqStrength) + " Door."}});
    switch (s) {
        case 1:
            TextLineAt(150, "(S)hut Door");
            TextLineAt(165, "(L)eave");
            break;
        case 2: TextLineAt(150, "(L)eave"); break;
        case 3:
            TextLineAt(150, "(O)pen Door");
            if (w.keyItem == 0) {
                TextLineAt(165, "(L)eave");
            } else {
                TextLineAt(165, "(R)elock Door");
                TextLineAt(180, "(L)eave");
            }
            break;
        case 4: {
            int n = 0;
            TextLineAt(150, "(B)ash Open Door");
            // n counts the optional lines so that the list closes up. With tools and a scroll but
            // no key, Pick stands at 165, Knock at 180 and Leave at 195.
            if (t.pick) TextLineAt(150 + 15 * ++n, "(P)ick Lock");
            if (t.key) TextLineAt(150 + 15 * ++n, "(U)se " + t.keyName);
            if (t.knock) TextLineAt(150 + 15 * ++n, "(K)nock Spell");
            TextLineAt(150 + 15 * (n + 1), "(L)eave");
            break;
        }
        case 5:
            // A wizard lock yields to the knock scroll alone; bashing, picking and the key are not
            // offered.
            if (t.knock) {
                TextLineAt(165, "(K)nock Spell");
                TextLineAt(180, "(L)eave");
            } else {
                TextLineAt(165, "(L)eave");
            }
            break;
        default: TextLineAt(150, "ERROR!"); break;
    }
    Flip();
}

// The scroll goes and the lock opens; false when no carried scroll could be taken.
bool CastKnock() { return TakeItem(kKnockScroll) != 0; }

// Chests and doors share this message but leave it by different keys, so the caller supplies the
// last line and then waits for the matching key itself.
void ShowKnockLines(const char* last, int lastY) {
    DrawLines({{120, "You cast a knock spell"},
               {135, "and as the scroll "},
               {150, "disappears, the lock"},
               {165, "opens with an audible"},
               {180, "click!"},
               {lastY, last}});
    Flip();
}

int SlotCount(int mode) { return mode == 1 ? 6 : 1; }
// A chest's contents begin five places further along in the loot data than those of floor items.
// The value must agree with the 5 that OpenChest passes, or the emptiness test and the list would
// look at different slots.
int ShiftOf(int type) { return type == EventType::Chest ? 5 : 0; }

constexpr int kSlotCells = 7;
// Small-font letters that fit inside a slot's stone button, a margin kept.
constexpr size_t kSlotLetters = (kSlotCells * 20 - 4) / 6;

// The slot's item as listed; `fit` cuts it to its button, the name giving
// way so the amount of gold or the power stays readable.
std::string SlotLabel(const ItemInstance& it, bool fit = false) {
    const bool gold = it.item == kGoldItem;
    const std::string head = gold ? std::to_string(it.charges) + " " : "";
    const std::string tail = !gold && it.power > 0 ? " + " + std::to_string(it.power) : "";
    std::string name = ItemName(gold ? kGoldItem : it.item);
    // Letters left for the name, at least 1. A button holds (7 * 20 - 4) / 6 = 22 letters, so an
    // item with the tail " + 3" leaves 18. The comparison is made before subtracting because these
    // are unsigned sizes, and a long head or tail would otherwise wrap round to a huge number.
    const size_t room = kSlotLetters > head.size() + tail.size() + 1 ? kSlotLetters - head.size() - tail.size() : 1;
    if (fit && name.size() > room) {
        // One letter is given up for the closing dot: with room 18, a name of 20 letters keeps 17
        // and gains the dot. Trailing spaces go first so that the dot does not stand apart from
        // the word.
        name.resize(room - 1);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        name += '.';
    }
    return head + name + tail;
}

// Gold to the purse; a key to the ring, anything else to the backpack.
bool TakeFromSlot(const ItemInstance& it) {
    // Gold always succeeds. For anything else the result of GainItem decides, and the caller marks
    // the slot as taken only on true.
    if (it.item == kGoldItem) {
        gGame.pc.gold += it.charges;
        return true;
    }
    return GainItem(it.item, it.power, it.charges);
}

// taken: what the last pick put in the purse or the pack, said on the panel
// under the heading (the button it stood on now shows the next item).
void DrawInvestigateScreen(const Event& ev, int mode, int shift, int listed[6], int& count,
                           const std::string& taken = "") {
    ComposeGameScreen({.emptyScroll = true});
    TextLineAt(120, "Investigating...");
    if (!taken.empty()) {
        int y = 150;
        for (const std::string& line : WrapText("You take " + taken + ".", 26)) {
            DrawSmallText(465, y, line, kBlack);
            y += 15;
        }
    }
    BlitAll(Back(), 100, 100, sprites.mediumScroll, true);
    // Rebuilds the row-to-slot table on every draw, packing the remaining slots upwards. If slots
    // 0, 2 and 5 are left, rows 1 to 3 stand for them and count is 3. The caller must use this
    // fresh table for the next pick.
    count = 0;
    for (int k = 0; k < SlotCount(mode); ++k)
        if (LootSlotPresent(ev, shift, k)) listed[count++] = k;
    for (int k = 0; k < 6; ++k) {
        DrawSmallText(113, 145 + 25 * k, std::to_string(k + 1), kBlack);
        // All six buttons are drawn in either mode; rows from count on stay blank, and
        // InvestigateScreen ignores clicks on them.
        DrawStoneButton(125, 140 + 25 * k, kSlotCells, k < count ? SlotLabel(LootSlotItem(ev, shift, listed[k]), true) : "");
    }
    DrawStoneButton(225, 300, 2, "Done");
    Flip();
}

}  // namespace

// Words the strength needed to bash the door. Each name starts with a space because it follows the
// status, as in "A Locked Iron Door." for a need of 25. Values above 40 and below 0 both read as
// Vault.
const char* DoorMaterial(int reqStrength) {
    if (reqStrength >= 0 && reqStrength <= 15) return " Wooden";
    if (reqStrength >= 16 && reqStrength <= 20) return " Reinforced";
    if (reqStrength >= 21 && reqStrength <= 30) return " Iron";
    if (reqStrength >= 31 && reqStrength <= 40) return " Stone";
    return " Vault";
}

// A small state machine over the status flag. Most choices store the new status and return;
// relocking and failed attempts stay in the loop with the menu redrawn. Statuses without a
// matching test can only be left.
void DoorEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const DoorWords w = ev->door;
    const Character& pc = gGame.pc;
    const LockTools t = GatherLockTools(w.keyItem);
    // A local copy drives the loop, so a change made while the menu stays open must update both s
    // and the flag, as the relock branch does.
    int s = GetFlag(w.statusFlag);
    DrawDoorMenu(w, s, t);
    for (;;) {
        PollInput();
        if (s == 3 && KeyPressed('O')) {
            SetDoorStatus(w, 1);
            return;
        }
        if (s == 1 && KeyPressed('S')) {
            SetDoorStatus(w, 3);
            return;
        }
        if (s == 4 && KeyPressed('B')) {
            if (pc.stats[Stat::Strength] < w.reqStrength) {
                ShowLinesWaitEnter({{120, "You are not strong"},
                                    {135, "enough to bash open the"},
                                    {150, "door!"},
                                    {180, "Press <Enter> to continue"}});
                // The refusal took the place of the menu, so it has to be drawn again before
                // polling goes on. The other failed attempts in this file do the same.
                DrawDoorMenu(w, s, t);
                continue;
            }
            // Bashing ends in 2, not 1. A broken door offers neither shutting nor relocking,
            // unlike one that was picked or opened with the key.
            SetDoorStatus(w, 2);
            PlaySoundEffect("sound/Drop.WAV");
            return;
        }
        if (s == 4 && t.pick && KeyPressed('P')) {
            if (pc.stats[Stat::Dexterity] < w.reqDex) {
                ShowLinesWaitEnter({{120, "You do not have enough"},
                                    {135, "dexterity to pick the"},
                                    {150, "lock!"},
                                    {180, "Press <Enter> to continue"}});
                DrawDoorMenu(w, s, t);
                continue;
            }
            SetDoorStatus(w, 1);
            return;
        }
        if (s == 4 && t.key && KeyPressed('U')) {
            SetDoorStatus(w, 1);
            ShowLinesWaitLeave({{120, "The door opens with a"}, {135, "satisfying click!"}, {165, "(L)eave"}});
            return;
        }
        if ((s == 4 || s == 5) && t.knock && KeyPressed('K')) {
            // The scroll is used up here, before the status changes. If none could be taken, the
            // door keeps its lock and the menu stays.
            if (!CastKnock()) continue;
            SetDoorStatus(w, 1);
            ShowKnockLines("(L)eave", 210);
            WaitForLeave();
            return;
        }
        if (s == 3 && w.keyItem > 0 && KeyPressed('R')) {
            // The door goes from closed to locked and the loop continues, so the player can at
            // once unlock it again with the tools gathered at the start.
            s = 4;
            SetDoorStatus(w, s);
            DrawDoorMenu(w, s, t);
            continue;
        }
        if (LeaveKeyPressed()) return;
    }
}

// An ordinary simple door opens at once on the bump. A secret one first shows its text, if it has
// one, and then asks. Either way the result is written to the event record itself, so a copy of
// the event would not do.
void SimpleDoorEvent(int, int x, int y) {
    Event* ev = EventAt(x, y);
    if (!ev) return;
    if (ev->simpleDoor.secret != 1) {
        ev->simpleDoor.open = 1;
        PlaySoundEffect("sound/click.WAV");
        return;
    }
    if (ev->activeText != -1) {
        ShowEventText(ev->activeText);
        Flip();
        WaitForEnterSilently();
    }
    DrawLines({{120, "A SECRET door."}, {144, "(O)pen door"}, {156, "(L)eave"}});
    Flip();
    for (;;) {
        PollInput();
        if (KeyPressed('O')) {
            // The live record: the handler may not hold a stale copy.
            if (Event* live = EventAt(x, y)) live->simpleDoor.open = 1;
            return;
        }
        if (LeaveKeyPressed()) return;
    }
}

// Asks first and tests Strength only after the player chose to bash. A failure leaves the status
// flag as it was, so the wall can be tried again later.
void CrackEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const CrackWords w = ev->crack;
    DrawPrompt(ev->activeText, "(B)ash wall");
    if (!PromptChoice('B')) return;
    if (gGame.pc.stats[Stat::Strength] < w.reqStrength) {
        ShowLinesWaitEnter({{120, "You pound away at the"},
                            {135, "wall, but you are just"},
                            {150, "not strong enough to"},
                            {165, "make an impact."},
                            {195, "Press <ENTER> to continue"}});
    } else {
        SetFlag(w.statusFlag, 1);
        PlaySoundEffect("sound/Drop.WAV");
    }
}

namespace {

// "There is nothing left" / "to take." under the text; the arrow's release ends it.
void ShowNothingLeft(int activeText, int dx, int dy) {
    const int n = ShowEventText(activeText);
    TextLineAt(kMenuTop + 12 * (n + 1), "There is nothing left");
    TextLineAt(kMenuTop + 12 * (n + 2), "to take.");
    Flip();
    HoldMove(dx, dy);
}

void DrawChestMenu(int activeText, bool locked, const LockTools& t) {
    const int n = ShowEventText(activeText);
    MenuLine(n + 1, locked ? "It is locked!" : "(E)xamine contents");
    int row = n + 2;
    // A locked chest leaves a blank row under its heading. After a text of 4 lines the heading is
    // on row 5, Break on row 7, the available tools follow, and Leave closes the list. Unlocked,
    // Leave is on row 6.
    if (locked) {
        row = n + 3;
        MenuLine(row++, "(B)reak Lock");
        if (t.pick) MenuLine(row++, "(P)ick Lock");
        if (t.key) MenuLine(row++, "(U)se " + t.keyName);
        if (t.knock) MenuLine(row++, "(K)nock Spell");
    }
    MenuLine(row, "(L)eave");
    Flip();
}

void OpenChest(const ChestWords& w, int x, int y) {
    // Status 1 is stored before the contents are shown, so the chest counts as open even if
    // nothing is taken, and the next bump goes straight to the list.
    SetFlag(w.statusFlag, 1);
    InvestigateScreen(x, y, EventType::Chest, 1, 5);
}

}  // namespace

// Emptiness is tested before the lock, so a chest with nothing in it never asks to be opened.
// Status 3 means locked and 1 already opened; other values give the unlocked menu with its Examine
// choice. Each successful way in ends in OpenChest.
void ChestEvent(int type, int x, int y, int dx, int dy) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const ChestWords w = ev->chest;
    const int16_t activeText = ev->activeText;
    const Character& pc = gGame.pc;
    const LockTools t = GatherLockTools(w.keyItem);
    const int s = GetFlag(w.statusFlag);
    if (IsFloorEmpty(type, x, y, 1)) {
        ShowNothingLeft(activeText, dx, dy);
        return;
    }
    const bool locked = s == 3;
    DrawChestMenu(activeText, locked, t);
    if (s == 1) {
        OpenChest(w, x, y);
        return;
    }
    for (;;) {
        PollInput();
        if (locked && KeyPressed('B')) {
            if (pc.stats[Stat::Strength] < w.reqStrength) {
                ShowLinesWaitEnter({{120, "Try as you might, you"},
                                    {135, "are not strong enough"},
                                    {150, "to bust this lock!"},
                                    {180, "Press <Enter> to continue"}});
                DrawChestMenu(activeText, locked, t);
                continue;
            }
            PlaySoundEffect("sound/Drop.WAV");
            OpenChest(w, x, y);
            return;
        }
        if (locked && t.pick && KeyPressed('P')) {
            if (pc.stats[Stat::Dexterity] < w.reqDex) {
                ShowLinesWaitEnter({{120, "Try as you might, you"},
                                    {135, "do not have the nessasary"},
                                    {150, "dexterity to pick this lock!"},
                                    {180, "Press <Enter> to continue"}});
                DrawChestMenu(activeText, locked, t);
                continue;
            }
            OpenChest(w, x, y);
            return;
        }
        if (locked && t.key && KeyPressed('U')) {
            OpenChest(w, x, y);
            return;
        }
        if (locked && t.knock && KeyPressed('K')) {
            // A scroll that could not be taken opens nothing. Otherwise the message waits for
            // Enter, because the loot list would cover it at once.
            if (!CastKnock()) continue;
            ShowKnockLines("Press <Enter> to continue", 210);
            WaitForEnter();
            OpenChest(w, x, y);
            return;
        }
        if (!locked && KeyPressed('E')) {
            OpenChest(w, x, y);
            return;
        }
        if (LeaveKeyPressed()) return;
    }
}

// The mode must be the same for the emptiness test and the list, since it sets how many slots both
// look at. The shift of 0 matches what ShiftOf gives for types other than Chest.
void FloorItemsEvent(int type, int x, int y, int dx, int dy, int mode) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const int16_t activeText = ev->activeText;
    if (IsFloorEmpty(type, x, y, mode)) {
        ShowNothingLeft(activeText, dx, dy);
        return;
    }
    DrawPrompt(activeText, "(I)nvestigate");
    if (!PromptChoice('I')) return;
    InvestigateScreen(x, y, type, mode, 0);
}

// A missing event counts as empty, so callers need no separate case for it. One present slot is
// enough to return 0.
int IsFloorEmpty(int type, int x, int y, int mode) {
    const Event* ev = EventAt(x, y);
    if (!ev) return 1;
    const int shift = ShiftOf(type);
    for (int k = 0; k < SlotCount(mode); ++k)
        if (LootSlotPresent(*ev, shift, k)) return 0;
    return 1;
}

// Stays open until Done, D or Escape, also after the last item has gone. The type parameter is
// unused: the caller's shift already says where the slots begin.
void InvestigateScreen(int x, int y, int, int mode, int shift) {
    if (!EventAt(x, y) || shift < 0 || shift > 5) return;
    int listed[6] = {};
    int count = 0;
    DrawInvestigateScreen(*EventAt(x, y), mode, shift, listed, count);
    for (;;) {
        PollInput();
        // Fetched anew on each pass instead of keeping one pointer for the whole wait.
        const Event* ev = EventAt(x, y);
        if (!ev) return;
        for (int k = 0; k < 6; ++k) {
            if (!AreaClicked(125, 140 + 25 * k, 140, 20, '1' + k, 0, kVkLButton, 0)) continue;
            if (k >= count) break;
            PlaySoundEffect("sound/Click.WAV");
            // The row must be translated through listed, because rows close up as items go: with
            // slots 0, 2 and 5 left, key 2 takes slot 2, not slot 1.
            const int slot = listed[k];
            const ItemInstance item = LootSlotItem(*ev, shift, slot);
            if (TakeFromSlot(item)) {
                // The slot is marked only after the item has really been received; a refused item
                // stays in the list. The redraw then rebuilds listed and count, and names what was
                // taken.
                SetFlag(LootSlotFlag(*ev, shift, slot), -1);
                DrawInvestigateScreen(*ev, mode, shift, listed, count, SlotLabel(item));
            }
            break;
        }
        if (AreaClicked(225, 300, 40, 20, 'D', 1, kVkLButton, 0) || KeyPressed(kVkEscape)) return;
    }
}

// Takes a random part of up to half off the damage. For 20 the spread is 10, so a roll of 0 to 9
// leaves 11 to 20. A damage of 1 has a spread of 0, and the test avoids a modulo by zero. Negative
// input counts as 0.
int HazardDamage(int damage) {
    if (damage < 0) damage = 0;
    const int spread = damage / 2;
    return damage - (spread >= 1 ? RandomValue() % spread : 0);
}

const char* TrapDamageName(int damageType) {
    static const char* const kNames[] = {"Acid", "Cold", "Electric", "Fire", "Spear", "None", "Fall"};
    return damageType >= 0 && damageType <= 6 ? kNames[damageType] : "None";
}

// Returns 1 if the trap went off and 0 if there was none or its status flag is already nonzero;
// RunStepEvent applies the done flag only on 1. Ordinary traps are marked as spent here, after the
// damage is dealt.
int TrapStep(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return 0;
    const TrapWords w = ev->trap;
    const int16_t activeText = ev->activeText;
    if (GetFlag(w.statusFlag) != 0) return 0;
    Character& pc = gGame.pc;
    // A fall kills outright, with no roll, resistance or armour, and returns without touching the
    // status flag.
    if (w.damageType == 6) {
        pc.hp = 0;
        const int n = ShowEventText(activeText);
        MenuLine(n + 2, "Press <Enter> to continue");
        Flip();
        WaitForEnter();
        return 1;
    }
    // An unknown damage type hurts like "None".
    const int type = w.damageType >= 0 && w.damageType <= 5 ? w.damageType : 5;
    int d = HazardDamage(w.damage);
    switch (type) {
        case 0: d -= pc.resist[Resist::Acid]; break;
        case 1: d -= pc.resist[Resist::Cold]; break;
        case 2: d -= pc.resist[Resist::Elect]; break;
        case 3: d -= pc.resist[Resist::Fire]; break;
        // Spears are met by armour instead of a resistance, a fifth of it in whole numbers: armour
        // 23 takes off 4.
        case 4: d -= pc.armour / 5; break;
        default: break;
    }
    if (d < 0) d = 1;
    pc.hp = static_cast<int16_t>(std::max(0, pc.hp - d));
    // Injuries are checked only for a character who survived the hit.
    if (pc.hp != 0) InjuryCheck();
    const bool slain = pc.hp < 1;
    // Shared by the two draws below, so that the message before and after the effect is the same.
    // It reads d, type and slain, which are final by this point.
    auto draw = [&] {
        const int n = ShowEventText(activeText);
        MenuLine(n + 1, "You take " + DamagePoints(d) + " of");
        MenuLine(n + 2, std::string(TrapDamageName(type)) + " damage!");
        int last = n + 2;
        if (slain) MenuLine(++last, "You have been slain!");
        MenuLine(last + 2, slain ? "Press <Enter> to continue" : "(L)eave");
        Flip();
    };
    draw();
    int16_t tile = -1;
    // Type 5 has no element to show. For the others ElementEffect fills in tile, and a negative
    // result skips the picture.
    if (type != 5 && ElementEffect(tile, type) >= 0) {
        const ViewPoint o = ViewOrigin();
        // Drawn straight to the front surface over the character's cell: the map position less the
        // view origin, scaled by the cell size. It therefore has to come after the Flip inside
        // draw, and the second draw restores the panel before the wait.
        DrawMapTile(Front(), (pc.x - o.x) * kViewCellSize + kViewLeft, (pc.y - o.y) * kViewCellSize + kViewTop, tile,
                    true);
        PresentIfChanged();
        Delay(CombatMessagePause(pc.combatSpeed));
    }
    SetFlag(w.statusFlag, -1);
    draw();
    if (slain)
        WaitForEnter();
    else
        WaitForLeave();
    return 1;
}

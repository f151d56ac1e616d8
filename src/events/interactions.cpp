/*
 * Runs the dungeon mechanisms the player works by hand or steps on. Each handler looks up the
 * event on its cell, returns at once when there is none, and shows its text or screen, most of
 * them then polling keys for a choice. What has to last is kept in numbered game flags named by
 * the event's words, so a switch or an item place finds its earlier state when it is visited
 * again. Solving something applies a flag operation, and switches and item places undo that
 * operation when the solution is taken back. Item handlers pick an entry through
 * SelectBackpackItem and change the backpack and the flags together.
 */
#include "events/interactions.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "events/event.h"
#include "events/event_menu.h"
#include "events/event_text.h"
#include "events/passage.h"
#include "game/backpack_grid.h"
#include "game/item_info.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/items.h"
#include "rules/occupancy.h"
#include "rules/progression.h"

namespace {

constexpr int kFlashFlag = 1905;       // set by the content that arms the flash
constexpr int kFlashDoneFlag = 1912;   // 3 once the flash has gone off

// Indexed directly by the setting, so this table and the next must keep as many entries as
// SwitchSettings gives for kinds 3 and 4: six and nine.
const char* const kRingNames[6] = {"The dial is unset.",         "The dial is set to RED.",
                                   "The dial is set to GREEN.",  "The dial is set to BLUE.",
                                   "The dial is set to WHITE.",  "The dial is set to BLACK."};
const char* const kLetterNames[9] = {
    "The dial is set to 'ABC'",  "The dial is set to 'DEF'.", "The dial is set to 'GHI'.",
    "The dial is set to 'JKL'.", "The dial is set to 'MNO'.", "The dial is set to 'PQR'.",
    "The dial is set to 'STU'.", "The dial is set to 'VWX'.", "The dial is set to 'YZ'."};

bool IsDial(int switchType) { return switchType >= 2 && switchType <= 4; }

// The setting must already have passed through SwitchSetting, because kinds 3 and 4 index their
// tables with it unchecked.
std::string SwitchStateLine(int switchType, int s) {
    switch (switchType) {
        case 0: return s == 0 ? "The lever is UP." : "The lever is DOWN.";
        case 1: return s == 0 ? "The button is set to OFF." : "The button is set to ON.";
        case 2: return "The dial is set to " + std::to_string(s) + ".";
        case 3: return kRingNames[s];
        case 4: return kLetterNames[s];
        case 5: return s == 0 ? "The valve is OPEN" : "The valve is CLOSED.";
        default: return "";
    }
}

std::string SwitchActionLine(int switchType, int s) {
    switch (switchType) {
        case 0: return s == 0 ? "(P)ull lever" : "(P)ush lever";
        case 1: return "(P)ush button";
        case 2:
        case 3:
        case 4: return "(T)urn Dial";
        case 5: return "(T)urn Valve";
        default: return "";
    }
}

void DrawSwitchMenu(int16_t activeText, int switchType, int s) {
    // The line count doubles as the first menu row. After a text of 4 lines, the last at y 156,
    // the state is at y 180, the action at 210 and the leave row at 225.
    const int n = ShowEventText(activeText);
    MenuLine(n, SwitchStateLine(switchType, s));
    MenuLine(n + 2, SwitchActionLine(switchType, s));
    MenuLine(n + 3, "(L)eave");
    Flip();
}

// The flash of the special lever: once, after the flag that arms it.
void SpecialFlash(int16_t activeText, int switchType, int s) {
    // Both flags are fixed numbers rather than words of the event, so the flash belongs to
    // whichever lever, button or valve is worked first once it is armed. Flag 1912 at 3 then keeps
    // every later one from repeating it.
    if (GetFlag(kFlashFlag) != 1 || GetFlag(kFlashDoneFlag) == 3) return;
    PlaySoundEffect("sound/Laser.WAV");
    TileBackground(MapTile::Flash);
    Flip();
    Delay(30);
    // Drawing the menu again composes the whole screen, which removes the flash and shows the
    // switch in its new state.
    DrawSwitchMenu(activeText, switchType, s);
    Delay(30);
    SetFlag(kFlashDoneFlag, 3);
    PlaySoundEffect("sound/Drop.WAV");
}

// Turning the dial away from the right setting takes back what reaching it gave.
void CriticalTest(const SwitchWords& w, int old, int now) {
    // With a critical value of 3, turning from 2 to 3 applies the operation, from 3 to 4 undoes
    // it, and from 4 to 5 does nothing. A lever works the same way, so a second pull takes back
    // the first.
    if (now == w.criticalValue)
        ApplyFlagOp(w.successFlag, w.successOp, w.successValue);
    else if (old == w.criticalValue)
        UndoFlagOp(w.successFlag, w.successOp, w.successValue);
}

}  // namespace

int SwitchSettings(int switchType) {
    switch (switchType) {
        case 0:
        case 1:
        case 5: return 2;
        case 2: return 10;
        case 3: return 6;
        case 4: return 9;
        default: return 0;
    }
}

int SwitchSetting(int switchType, int value) {
    // An unknown kind has 0 settings, so no value passes the test and the result is 0.
    return value >= 0 && value < SwitchSettings(switchType) ? value : 0;
}

int NextSwitchSetting(int switchType, int value) {
    const int count = SwitchSettings(switchType);
    // Without this an unknown kind would divide by zero below.
    if (count == 0) return 0;
    // A dial of ten at 9 goes to 10 % 10 = 0. A lever whose flag holds 57 counts as 0 and goes to
    // 1.
    return (SwitchSetting(switchType, value) + 1) % count;
}

void SwitchEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const SwitchWords w = ev->switchEv;
    const int16_t activeText = ev->activeText;
    const int type = w.switchType;
    // The flag may hold a number outside this kind's range; reading it as 0 keeps the table
    // lookups of SwitchStateLine within bounds.
    int s = SwitchSetting(type, GetFlag(w.statusFlag));
    DrawSwitchMenu(activeText, type, s);
    for (;;) {
        PollInput();
        // Levers, buttons and valves leave the menu after one change, while dials stay in the
        // loop. An unknown kind matches neither test, so only a leave key ends its menu.
        const bool toggled = ((type == 0 || type == 1) && KeyPressed('P')) || (type == 5 && KeyPressed('T'));
        if (toggled || (IsDial(type) && KeyPressed('T'))) {
            const int old = s;
            s = NextSwitchSetting(type, s);
            // Stored at every turn rather than on leaving, so a dial keeps the setting it shows
            // and each step passes through CriticalTest, including those that merely pass over the
            // critical value.
            SetFlag(w.statusFlag, static_cast<int16_t>(s));
            CriticalTest(w, old, s);
            DrawSwitchMenu(activeText, type, s);
            if (!toggled) continue;  // a dial can be turned again and again
            SpecialFlash(activeText, type, s);
            return;
        }
        if (LeaveKeyPressed()) return;
    }
}

// Compares slot by slot and reads a missing typed letter as 0, so both words must end together.
// For a stored OAK, "oak" reaches 0 against 0 in the fourth slot and matches, while "oaks" fails
// there with S against 0, and "oa" fails in the third.
int AnswerMatches(const int16_t (&answer)[8], const std::string& typed) {
    for (size_t i = 0; i < 8; ++i) {
        const int want = answer[i];
        // The cast is needed because toupper is undefined for negative char values other than EOF.
        const int got = i < typed.size() ? std::toupper(static_cast<unsigned char>(typed[i])) : 0;
        if (want != got) return 0;
        if (want == 0) return 1;
    }
    // Reached only when all eight slots held equal letters, so a longer entry is the one thing
    // left to refuse.
    return typed.size() == 8;
}

void AnswerEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const AnswerWords w = ev->answer;
    const int16_t activeText = ev->activeText;
    DrawPrompt(activeText, "(A)nswer Question");
    if (!PromptChoice('A')) return;
    ShowEventText(activeText);
    DrawLabelBar(kMenuX, 200, 4, "");
    DrawSmallText(kMenuX, 230, "Type your answer,", kBlack);
    DrawSmallText(kMenuX, 245, "then press Enter.", kBlack);
    Flip();
    std::string typed;
    EditText(kMenuX, 200, 8, typed, 0, true);
    if (AnswerMatches(w.answer, typed)) {
        ApplyFlagOp(w.successFlag, w.successOp, w.successValue);
        ShowLinesWaitLeave({{120, "You are correct!"}, {150, "(L)eave"}});
    } else {
        ShowLinesWaitLeave({{120, "Your answer was wrong!"}, {150, "(L)eave"}});
    }
}

// Only shows the text and waits for a leave key; no flag is read or changed here.
void UseSpellEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const int n = ShowEventText(ev->activeText);
    MenuLine(n + 1, "(L)eave");
    Flip();
    PollUntilLeave();
}

namespace {

// A gem word outside 1 to 299, such as 0, means that there is no gem in that place.
bool IsGem(int item) { return item >= 1 && item <= 299; }

void PriseAttempt(const PriseGemsWords& w) {
    const int count = (IsGem(w.gem1) ? 1 : 0) + (IsGem(w.gem2) ? 1 : 0);
    const bool plural = count == 2;
    // A plain comparison with no chance involved: with reqDex 15, a dexterity of 14 fails every
    // time and 15 succeeds.
    if (gGame.pc.stats[Stat::Dexterity] < w.reqDex) {
        // Here -1 asks for the built-in message, whereas ShowEventText would draw its missing-text
        // line for it. Neither branch presents the screen, so the Flip below serves both.
        if (w.failText == -1) {
            DrawLines({{120, "You failed to prise"},
                       {135, plural ? "off the gems!" : "off the gem!"},
                       {165, "You hear a faint click!"},
                       {195, "(L)eave"}});
        } else {
            ShowEventText(w.failText);
        }
        // The status flag is left alone on failure, so the gems can be tried again, and every
        // failed try applies this operation.
        ApplyFlagOp(w.failFlag, w.failOp, w.failValue);
        Flip();
        WaitForLeave();
        return;
    }
    // Both gems or neither: one that finds no room leaves them in the wall.
    bool given1 = false, room = true;
    // If the first gem fits and the second does not, room ends false with given1 true, and the
    // first is taken back. If the first finds no room, the second is not tried and there is
    // nothing to take back. With no first gem, room is still true and the second is tried alone.
    if (IsGem(w.gem1)) room = given1 = GiveItem(w.gem1, 0, 0);
    if (room && IsGem(w.gem2)) room = GiveItem(w.gem2, 0, 0);
    if (!room) {
        if (given1) TakeItem(w.gem1);
        ShowLinesWaitLeave({{120, " You have no space in"},
                            {135, plural ? "your pack for the gems!" : "your pack for the gem!"},
                            {165, "(L)eave"}});
        return;
    }
    // Set only once the gems are in the pack, so a player with no space can make room and come
    // back.
    SetFlag(w.statusFlag, 1);
    ShowLinesWaitLeave({{135, "Success!"},
                        {165, plural ? "You pried off the gems!" : "You pried off the gem!"},
                        {195, "(L)eave"}});
}

}  // namespace

void PriseGemsEvent(int, int x, int y, int dx, int dy) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const PriseGemsWords w = ev->priseGems;
    const bool prised = GetFlag(w.statusFlag) != 0;
    const int n = ShowEventText(ev->activeText);
    if (!prised) {
        MenuLine(n + 1, "(P)rise gems");
        MenuLine(n + 2, "(L)eave");
    } else {
        MenuLine(n + 1, "You have already prised");
        MenuLine(n + 2, "off the gems.");
    }
    Flip();
    // With nothing left to choose there is no menu; HoldMove ends the message as it does in
    // ShowTouchText.
    if (prised) {
        HoldMove(dx, dy);
        return;
    }
    for (;;) {
        PollInput();
        if (KeyPressed('P')) {
            PriseAttempt(w);
            return;
        }
        if (LeaveKeyPressed()) return;
    }
}

void RuneEvent(int, int x, int y, int dx, int dy) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const RuneWords w = ev->rune;
    ComposeGameScreen();
    BlitAll(Back(), 180, 100, sprites.mediumScroll, true);
    DrawSmallText(200, 130, "Runes are recorded here:", kBlack);
    int yy = 160;
    for (const int16_t r : w.rune) {
        // A skipped word does not advance yy, so the runes shown close up without gaps.
        if (r < 1 || r > kRuneCount) continue;  // 0 is an empty word; others are no rune
        DrawPic(Back(), 200, yy, sprites.runePics, r - 1);
        // The picture is drawn for every valid rune, but its name only when the character knows
        // it.
        DrawSmallText(250, yy + 10, RuneKnown(r) ? RuneName(r) : "?", kBlack);
        yy += 30;
    }
    Flip();
    // The arrow that led here, or 0 when no direction was given. It is waited out first and never
    // closes the scroll afterwards: after a move to the left, the right, up and down arrows do, as
    // do Space and Enter.
    const int bump = dx < 0 ? kVkLeft : dx > 0 ? kVkRight : dy < 0 ? kVkUp : dy > 0 ? kVkDown : 0;
    while (bump && KeyDown(bump)) PollInput();
    for (;;) {
        PollInput();
        if (KeyDown(kVkSpace) || KeyDown(kVkReturn)) return;
        for (const int arrow : {kVkLeft, kVkRight, kVkUp, kVkDown})
            if (arrow != bump && KeyDown(arrow)) return;
    }
}

void ResetPushBlocks(int fromX, int fromY, int toX, int toY) {
    // Corners beyond the map are clamped, so -5 becomes 0. If a first corner lies past the second,
    // the loops visit no cell.
    const int x0 = std::max(0, fromX), y0 = std::max(0, fromY);
    const int x1 = std::min(kMapSize - 1, toX), y1 = std::min(kMapSize - 1, toY);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            OccupancyCell* c = OccupancyAt(x, y);
            // Other occupants stay where they are, and so does a block that was pushed outside the
            // rectangle.
            if (!c || c->kind != Occupant::Block) continue;
            // A block taken off a pad lets the pad go.
            if (const Event* ev = EventAt(x, y); ev && ev->type == EventType::PressurePad) ReleasePad(*ev);
            *c = {Occupant::Free, -1, -1};
        }
    const Character& pc = gGame.pc;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            const Event* ev = EventAt(x, y);
            OccupancyCell* c = OccupancyAt(x, y);
            // A Push cell held by any other occupant gets no block in this reset.
            if (!ev || ev->type != EventType::Push || !c || c->kind != Occupant::Free) continue;
            if (pc.x == x && pc.y == y) continue;  // never close a block over the character
            *c = {Occupant::Block, static_cast<int16_t>(x), static_cast<int16_t>(y)};
        }
}

void ResetPushEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const ResetPushWords w = ev->resetPush;
    DrawPrompt(ev->activeText, "(P)ush");
    if (!PromptChoice('P')) return;
    ResetPushBlocks(w.fromX, w.fromY, w.toX, w.toY);
}

void ToggleEvent(int, int x, int y, int dx, int dy) {
    const Event* ev = EventAt(x, y);
    // A negative text number means a silent toggle. It has to be caught here because ShowEventText
    // would draw a message for -1.
    if (!ev || ev->activeText < 0) return;
    ShowEventText(ev->activeText);
    Flip();
    HoldMove(dx, dy);
}

namespace {

constexpr int kGreenGem = 1;

// Words such as 0 or -1 fall outside this range and stand for no item.
bool IsItemNumber(int item) { return item >= 1 && item <= 299; }

void DrawSelectScreen() {
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    BlitAll(Back(), 100, 10, sprites.bigScroll, true);
    Blit(Back(), 180, 73, sprites.charScreen, kCharScreenArea, false);
    DrawSmallText(180, 62, "Select an item from your Backpack :", kBlack);
    DrawStoneButton(280, 375, 4, "Cancel");
    DrawGridItems(BackpackView(180, 74));
    Flip();
}

// The lowest entry on the backpack grid holding the item; -1 when none.
int CarriedEntry(int item) {
    for (int e = 0; e < kBackpackEntries; ++e) {
        int col, row;
        // A matching number is not enough: the entry must also have a place on the grid. With
        // several copies the lowest entry is taken.
        if (gGame.pc.backpack[e].item == item && EntryOrigin(gGame.pc.backpackGrid, e, col, row)) return e;
    }
    return -1;
}

// The carried entry goes and newItem (none when not an item number) comes
// in its place; with no room for newItem nothing changes.
bool ExchangeEntry(int entry, int newItem) {
    int col, row;
    // The position is read before the cells are cleared, since it is needed to put the entry back.
    if (!EntryOrigin(gGame.pc.backpackGrid, entry, col, row)) return false;
    // Clearing first lets the new item use the space of the one it replaces, so an exchange can
    // work even in a full pack.
    ClearGridCells(entry);
    if (IsItemNumber(newItem) && !GiveItem(newItem, 0, 0)) {
        PutEntryAt(entry, col, row);
        return false;
    }
    // The entry itself is released last, because until GiveItem has succeeded it may have to go
    // back on the grid. When newItem is no item number, the old item simply goes and the exchange
    // counts as done.
    FreeEntry(entry);
    return true;
}

void ShowNoRoom() { ShowMessage(100, 120, " You have no space in", "your pack for that item!"); }

}  // namespace

int SelectBackpackItem() {
    // Clicks are tested from x 181, the same origin as the cell rectangle in the loop below, so
    // the two must be changed together.
    const GridView hit = BackpackView(181, 74);
    DrawSelectScreen();
    for (;;) {
        PollInput();
        int col, row;
        const bool onCell = GridCellAt(hit, display.cursorX, display.cursorY, col, row);
        const int entry = onCell ? GridEntry(col, row) : -1;
        // The result is an index into the backpack, not an item number, and an item covering
        // several cells gives the same entry from each of them.
        if (entry >= 0 && AreaClicked(181 + kCellPitch * col, 74 + kCellPitch * row, kCellPitch, kCellPitch, 0, 0,
                                      kVkLButton, 0))
            return entry;
        if (entry >= 0 && KeyDown(kVkRButton)) {
            ShowItemInfo(entry);
            // The information is shown over this screen, so the selection has to be drawn again
            // before polling goes on.
            DrawSelectScreen();
            continue;
        }
        if (AreaClicked(280, 375, 80, 20, 'C', 1, kVkLButton, 0) || KeyPressed(kVkEscape)) return -1;
    }
}

bool PlaceAccepted(int rule, int reqItem, int noGreenGem, int item) {
    // Tested before the rule, so the gem is refused even where rule 0 asks for item 1 or rule 2
    // takes anything.
    if (noGreenGem && item == kGreenGem) return false;
    switch (rule) {
        case 0: return item == reqItem;
        case 1: {
            const ItemDef* want = IsItemNumber(reqItem) ? FindItem(reqItem) : nullptr;
            const ItemDef* got = FindItem(item);
            // If either number has no definition there is no type to compare, and the item is
            // refused.
            return want && got && want->type == got->type;
        }
        case 2: return true;
        default: return false;
    }
}

namespace {

void DrawUseItemMenu(int16_t activeText, const UseItemWords& w) {
    const int n = ShowEventText(activeText);
    if (GetFlag(w.statusFlag) == 1) {
        const int item = GetFlag(w.placedItemFlag);
        MenuLine(n + 1, IsItemNumber(item) ? ItemName(item) : "?");
        MenuLine(n + 2, "is placed here.");
        int last = n + 2;
        // The leave row follows whatever was drawn last. With n = 3 the item takes rows 4 and 5; a
        // removable one adds row 7 and puts the leave row at 8, otherwise that row is 6.
        if (w.removable != 0) MenuLine(last = n + 4, "(R)etrieve Item");
        MenuLine(last + 1, "(L)eave");
    } else {
        MenuLine(n + 1, "(P)lace Item Here");
        MenuLine(n + 2, "(L)eave");
    }
    Flip();
}

// Place an item: 1 accepted, 0 refused, -1 cancelled.
int PlaceItemHere(const UseItemWords& w) {
    const int entry = SelectBackpackItem();
    if (entry < 0) return -1;
    // A copy, because the item number is still needed after FreeEntry has released the entry.
    const ItemInstance it = gGame.pc.backpack[entry];
    if (!PlaceAccepted(w.placeRule, w.reqItem, w.noGreenGem, it.item)) return 0;
    // Number, power and charges go into three flags, which is all RetrieveItem has to rebuild the
    // item from.
    SetFlag(w.placedItemFlag, it.item);
    SetFlag(w.placedPowerFlag, it.power);
    SetFlag(w.placedChargesFlag, it.charges);
    FreeEntry(entry);
    SetFlag(w.statusFlag, 1);
    // Being accepted is not the same as being right: rules 1 and 2 may take another item, which
    // then lies here without triggering the success operation.
    if (it.item == w.reqItem) ApplyFlagOp(w.successFlag, w.successOp, w.successValue);
    return 1;
}

void RetrieveItem(const UseItemWords& w) {
    const int item = GetFlag(w.placedItemFlag);
    // A flag holding no item number gives nothing back.
    if (!IsItemNumber(item)) return;
    // The item is given before any flag changes, so with no room it stays placed and can be
    // retrieved later.
    if (!GiveItem(item, GetFlag(w.placedPowerFlag), GetFlag(w.placedChargesFlag))) {
        ShowNoRoom();
        return;
    }
    SetFlag(w.statusFlag, 0);
    // The same test as in PlaceItemHere, so only an item that triggered the success operation has
    // it undone.
    if (item == w.reqItem) UndoFlagOp(w.successFlag, w.successOp, w.successValue);
    SetFlag(w.placedItemFlag, -1);
}

}  // namespace

void UseItemEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const UseItemWords w = ev->useItem;
    const int16_t activeText = ev->activeText;
    DrawUseItemMenu(activeText, w);
    for (;;) {
        PollInput();
        // Read again on every pass, because a retrieval clears the flag and the same menu must
        // then offer placing instead.
        const bool placed = GetFlag(w.statusFlag) == 1;
        if (!placed && KeyPressed('P')) {
            // Only a refusal (0) gets the message; cancelling (-1) and success both leave without
            // one.
            if (PlaceItemHere(w) == 0)
                ShowLinesWaitEnter({{120, "Hmm. That object does"},
                                    {135, "not seem to fit. "},
                                    {150, "Perhaps you should try"},
                                    {165, "something else."},
                                    {195, "Press <Enter> to continue"}});
            return;
        }
        if (placed && w.removable != 0 && KeyPressed('R')) {
            RetrieveItem(w);
            DrawUseItemMenu(activeText, w);
            continue;
        }
        if (LeaveKeyPressed()) return;
    }
}

void SwapItemEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const SwapItemWords w = ev->swapItem;
    const int16_t activeText = ev->activeText;
    // An empty first slot selects the exchange without a menu: if the character carries takeItem
    // it is traded for giveItem at once. Otherwise the player chooses an item to offer.
    if (w.placeItem[0] == 0) {
        const int entry = IsItemNumber(w.takeItem) ? CarriedEntry(w.takeItem) : -1;
        bool swapped = false;
        if (entry >= 0) {
            swapped = ExchangeEntry(entry, w.giveItem);
            if (!swapped) ShowNoRoom();
        }
        // okText appears only after a completed trade; without the item, or without room for the
        // new one, the normal text is shown.
        const int n = ShowEventText(swapped ? w.okText : activeText);
        MenuLine(n + 1, "(L)eave");
        Flip();
        PollUntilLeave();
        return;
    }
    DrawPrompt(activeText, "(P)lace Item Here");
    if (!PromptChoice('P')) return;
    const int entry = SelectBackpackItem();
    if (entry >= 0) {
        const int item = gGame.pc.backpack[entry].item;
        // The slot that matches also picks the reward. With placeItem 12, 40, 0 an offered 40
        // stops at k = 1 and brings swapItem[1], while an offered 7 runs to k = 3 and does not
        // fit.
        int k = 0;
        while (k < 3 && !(IsItemNumber(w.placeItem[k]) && w.placeItem[k] == item)) ++k;
        if (k == 3)
            ShowMessage(220, 180, "That item did not fit.", "");
        else if (ExchangeEntry(entry, w.swapItem[k]))
            ShowMessage(220, 180, "The item has been exchanged!", "");
        else
            ShowNoRoom();
    }
    // Reached after a cancel too, so the event text replaces the selection screen in every case.
    ShowEventText(activeText);
    Flip();
}

void PressurePadStep(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const Event pad = *ev;
    ComposeGameScreen();
    ViewPoint o = ViewOrigin();
    // Map cells are 32 pixels wide, and the extra 16 points at the middle of the character's cell:
    // 6 columns right of the view origin gives x = 6 * 32 + 16 = 208.
    DrawBigText((gGame.pc.x - o.x) * 32 + 16, (gGame.pc.y - o.y) * 32, "Click!", kWhite);
    Flip();
    Delay(400);
    RedrawGameScreen();
    // The pad acts only after the pause and the redraw, so the word is gone from the screen before
    // its flags change.
    PressPad(pad);
    PlaySoundEffect("sound/Click.WAV");
}

#include "frontend/inventory.h"

#include <string>

#include "data/game_state.h"
#include "frontend/character_sheet.h"
#include "game/backpack_grid.h"
#include "game/item_info.h"
#include "game/spells.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/items.h"
#include "rules/magic.h"

namespace {

constexpr int kStatsPage = 0, kInvPage = 1;
constexpr int kGridX = 340, kGridY = 108;
constexpr int kTickX = 455, kTickY = 435;
constexpr int kBlockedTile = 817;
constexpr int kNameX = 14, kNameY = 412;

struct InventoryState {
    int page = kInvPage;
    HeldItem held;
    bool turnPassed = false;
    bool done = false;
    std::string note;  // why the last drop on a slot was refused, until the next click
};

// The left and top edges count, the right and bottom ones do not: x 455 with w 20 covers 455 to
// 474, so boxes that touch share no pixel.
bool InBox(int x, int y, int w, int h)
{
    return display.cursorX >= x && display.cursorX < x + w && display.cursorY >= y && display.cursorY < y + h;
}

// Polls until the button is up, so that one press acts once. Without it the next Pass would still
// see the button down and could put back an item just picked up.
void WaitButtonRelease(int button)
{
    while (KeyDown(button)) PollInput();
}

// The slot whose hit box (its size times 30 pixels) holds the cursor, or -1.
int SlotUnderCursor()
{
    // Wand is the highest slot index handled here, and the first slot that matches wins.
    for (int s = 0; s <= EquipSlot::Wand; ++s) {
        const SlotInfo& slot = kSlots[s];
        if (InBox(slot.x, slot.y, slot.w * kCellSize, slot.h * kCellSize)) return s;
    }
    return -1;
}

bool TwoHandedWielded()
{
    // A null definition counts as not two-handed.
    const ItemDef* weapon = EntryDef(SlotEntry(EquipSlot::Weapon));
    return weapon && weapon->type == ItemType::Weapon2H;
}

void DrawFigure()
{
    for (int s = 0; s <= EquipSlot::Wand; ++s) {
        int entry = SlotEntry(s);
        if (entry < 0) continue;
        const SlotInfo& slot = kSlots[s];
        int item = gGame.pc.backpack[entry].item, w, h;
        ItemPixelSize(item, w, h);
        // Centred in its slot, which may be larger than the item.
        DrawItemPicture(slot.x + (slot.w * kCellPitch - 1 - w) / 2, slot.y + (slot.h * kCellPitch - 1 - h) / 2, item);
    }
    // Both hands hold a two-handed weapon: the shield slot is closed.
    if (TwoHandedWielded() && SlotEntry(EquipSlot::Shield) < 0 && sprites.mapTiles.Get(kBlockedTile)) {
        // The tile is repeated for each cell of the slot. The source rectangle starts at 1,1 to
        // leave out the tile's first row and column.
        const SlotInfo& shield = kSlots[EquipSlot::Shield];
        for (int c = 0; c < shield.w; ++c)
            for (int r = 0; r < shield.h; ++r)
                Blit(Back(), shield.x + kCellPitch * c, shield.y + kCellPitch * r, sprites.mapTiles[kBlockedTile],
                     Rect{1, 1, kCellSize, kCellSize}, true);
    }
}

// What the name line shows, as one number: the entry in hand, else the one
// under the cursor (a backpack cell on the Inv page, or a worn slot), or an
// empty slot under the cursor (below -1), or nothing (-1).
int NameLineKey(const InventoryState& s)
{
    if (!s.held.Empty()) return s.held.entry;
    int col = 0, row = 0;
    if (s.page == kInvPage && GridCellAt(BackpackView(kGridX, kGridY), display.cursorX, display.cursorY, col, row))
        return GridEntry(col, row);
    const int slot = SlotUnderCursor();
    if (slot < 0) return -1;
    const int entry = SlotEntry(slot);
    return entry >= 0 ? entry : -2 - slot;
}

// Pictures alone do not tell a sword from a sword + 2: the name stands on
// the slate under the figure, as the information panel's first line has it.
// An empty slot says what it is for; under it stands why the last drop on
// a slot was refused.
void DrawNameLine(const InventoryState& s)
{
    static const std::string kHint = "Hold the right button on an item for more.";
    const int key = NameLineKey(s);
    if (key <= -2) {
        DrawSmallText(kNameX, kNameY, std::string(kSlotNames[-2 - key]) + " slot", kBlack);
    } else {
        const std::string& name = ItemNameLine(key);
        DrawSmallText(kNameX, kNameY, name.empty() ? kHint : name, kBlack);
    }
    int y = kNameY + 16;
    for (const std::string& line : WrapText(s.note, 52)) {
        DrawSmallText(kNameX, y, line, kRed);
        y += 14;
    }
}

void Compose(const InventoryState& s)
{
    BlitAll(Back(), 0, 0, sprites.charScreen, false);
    DrawFigure();
    if (s.page == kInvPage) {
        DrawGridItems(BackpackView(kGridX, kGridY));
        DrawStoneButton(340, 75, 4, "Use");
        DrawStoneButton(440, 75, 4, "Drop");
        static const std::string kDropQuestText = "Drop Quest items?";  // built once: redraws allocate nothing
        DrawSmallText(340, 440, kDropQuestText, kBlack);
        DrawPic(Back(), kTickX, kTickY, sprites.framePics, gDropQuestItems ? 4 : 3, true);
    } else {
        DrawCharacterSheet();
    }
    DrawStoneButton(340, 400, 4, "Stats");
    DrawStoneButton(440, 400, 4, "Inv");
    DrawStoneButton(540, 400, 4, "Quit");
    DrawNameLine(s);
    DrawHeldItem(s.held);
}

// Only these two reasons have a message; after any other refusal the click simply has no effect.
void ShowRefusal(const InventoryState& s, WearRefusal why)
{
    if (why == WearRefusal::Intellect) {
        Compose(s);
        ShowMessage(200, 180, "Require higher intellect!", "");
    } else if (why == WearRefusal::Dependants) {
        Compose(s);
        ShowMessage(200, 180, "You must remove dependant", "items first!");
    }
}

// Left button on a slot: take off, put on, or swap with the held item.
void SlotClick(InventoryState& s, int slot)
{
    WearRefusal why;
    if (s.held.Empty()) {
        if (SlotEntry(slot) < 0) return;
        int entry = -1;
        why = TakeOffSlot(slot, entry);
        if (why == WearRefusal::None) s.held.Take(entry, nullptr, -1, -1, slot);
    } else {
        int entry = s.held.entry;
        why = WearHeld(slot, entry);
        if (why == WearRefusal::None) {
            if (entry >= 0) s.held.Take(entry, nullptr, -1, -1, slot);
            else s.held.Clear();
        }
    }
    if (why == WearRefusal::None) PlaySoundEffect("sound/WaterWalk.WAV");
    else if (why == WearRefusal::Silent && !s.held.Empty()) s.note = WhyNotWorn(slot, s.held.entry);
    else ShowRefusal(s, why);
}

void DropHeld(InventoryState& s)
{
    const ItemDef* def = EntryDef(s.held.entry);
    // Quest items and keyrings can be dropped only while the quest tick is on; otherwise the click
    // is ignored without a message. Other items go straight to the question.
    bool guarded = def && (def->type == ItemType::Quest || def->type == ItemType::Keyring);
    if (guarded && !gDropQuestItems) return;
    Compose(s);
    if (!AskYesNo(200, 180, "Loose Item Forever?")) return;
    PlaySoundEffect("sound/Drop.WAV");
    // The entry is freed before the hand is cleared, because its index is read from the hand.
    FreeEntry(s.held.entry);
    s.held.Clear();
}

void UseHeld(InventoryState& s)
{
    bool close = false;
    const ItemInstance* inst = EntryAt(s.held.entry);
    const bool magic = inst && IsMagicItem(inst->item);
    // Both handlers follow one contract: true empties the hand, false leaves the item held.
    // Whether the screen should close is reported separately through close.
    if (magic ? UseMagicItem(s.held.entry, close) : UseItem(s.held.entry, close)) {
        s.held.Clear();
    } else if (const ItemDef* def = EntryDef(s.held.entry); def && def->type == ItemType::Food) {
        // Food in the pack is only carried or sold; the character eats from
        // the rations counted on the panel, and only when resting.
        Compose(s);
        ShowMessage(200, 180, "You eat from your rations", "when you rest (Z).");
    }
    // The screen closes only once a kept item is back in the backpack.
    if (close && ReturnHeldItem(s.held)) s.done = true;
}

// The item summoning dialog over the inventory (Ctrl+U).
void SummonDialog(const InventoryState& s)
{
    PlaySoundEffect("sound/Cheat.WAV");
    int32_t number = 1, power = 0, charges = 0;
    const struct {
        const char* label;
        int key;
        int32_t* value;
        int32_t max;
    } fields[3] = {{"Item Number:", 'N', &number, kItemCount - 1},
                   {"Item Power:", 'P', &power, 199},
                   {"Item Charges:", 'C', &charges, 199}};
    constexpr int kX = 200, kY = 200;
    for (;;) {
        Compose(s);
        BlitAll(Back(), kX, kY, sprites.smallScroll, true);
        for (int i = 0; i < 3; ++i) {
            DrawSmallText(kX + 30, kY + 30 + 25 * i, fields[i].label, kBlack);
            DrawLabelBar(kX + 115, kY + 24 + 25 * i, 4, std::to_string(*fields[i].value));
        }
        DrawStoneButton(kX + 30, kY + 110, 4, "Summon");
        DrawStoneButton(kX + 115, kY + 110, 4, "Quit");
        Flip();
        PollInput();
        for (int i = 0; i < 3; ++i)
            if (Clicked(kX + 30, kY + 28 + 25 * i, 13, fields[i].key))
                *fields[i].value = EnterNumber(kX + 115, kY + 24 + 25 * i, 4, 3, 0, fields[i].max);
        if (Clicked(kX + 30, kY + 110, 8, 'S')) {
            const ItemDef* def = FindItem(number);
            if (def && def->type != ItemType::Key && !GiveItem(number, power, charges)) {
                Compose(s);
                ShowMessage(200, 180, "You have no room left", "in your backpack!");
            }
        }
        if (Clicked(kX + 115, kY + 110, 8, kVkEscape, 'Q')) return;
    }
}

// One pass of the loop after polling; true when the screen must be redrawn.
bool Pass(InventoryState& s)
{
    const GridView pack = BackpackView(kGridX, kGridY);
    int col = 0, row = 0;
    if (KeyDown(kVkLButton)) {
        s.note.clear();
        int slot = SlotUnderCursor();
        if (s.page == kInvPage && GridCellAt(pack, display.cursorX, display.cursorY, col, row)) {
            GridClick(pack, col, row, s.held);
            WaitButtonRelease(kVkLButton);
            return true;
        }
        if (slot >= 0) {
            SlotClick(s, slot);
            WaitButtonRelease(kVkLButton);
            return true;
        }
    }
    if (KeyDown(kVkRButton)) {
        int entry = -1;
        if (s.page == kInvPage && GridCellAt(pack, display.cursorX, display.cursorY, col, row))
            entry = GridEntry(col, row);
        else if (int slot = SlotUnderCursor(); slot >= 0)
            entry = SlotEntry(slot);
        if (entry >= 0) {
            Compose(s);
            ShowItemInfo(entry);
        }
        WaitButtonRelease(kVkRButton);
        return true;
    }
    if (s.page == kInvPage) {
        if (Clicked(340, 75, 8, 'D')) {
            if (!s.held.Empty()) UseHeld(s);
            return true;
        }
        if (Clicked(440, 75, 8)) {
            if (!s.held.Empty()) DropHeld(s);
            return true;
        }
        if (AreaClicked(kTickX, kTickY, 20, 20, 0, 1, kVkLButton, 0)) {
            gDropQuestItems = !gDropQuestItems;
            return true;
        }
        if (KeyDown(kVkControl) && KeyPressed('U')) {
            SummonDialog(s);
            return true;
        }
    } else if (SkillPointClicks()) {
        return true;
    }
    if (Clicked(340, 400, 8, 'S')) {
        s.page = kStatsPage;
        return true;
    }
    if (Clicked(440, 400, 8, 'I')) {
        if (s.page == kStatsPage) s.turnPassed = true;
        s.page = kInvPage;
        return true;
    }
    if (s.held.Empty() && Clicked(540, 400, 8, kVkEscape, 'Q')) {
        s.done = true;
        return false;
    }
    return false;
}

}  // namespace

void ComposeInventoryScreen(int page)
{
    InventoryState s;
    // Any page number other than 0 opens the item page.
    s.page = page == kStatsPage ? kStatsPage : kInvPage;
    Compose(s);
}

int InventoryScreen(int page)
{
    InventoryState s;
    s.page = page == kStatsPage ? kStatsPage : kInvPage;
    HeldItemGuard guard{s.held};
    bool redraw = true;
    int lastX = -1, lastY = -1, lastNamed = -100;
    while (!s.done) {
        // A held item follows the cursor; the name line follows what it points at.
        bool moved = !s.held.Empty() && (display.cursorX != lastX || display.cursorY != lastY);
        const int named = NameLineKey(s);
        if (redraw || moved || named != lastNamed) {
            Compose(s);
            Flip();
            lastX = display.cursorX, lastY = display.cursorY;
            lastNamed = named;
        }
        PollInput();
        redraw = Pass(s);
    }
    return s.turnPassed ? 1 : 0;
}

/*
 * Runs two modal loops over the save slots, one that loads a game and one that writes it, with
 * deletion in both. Each loop first calls LoadSaveList, then polls input, lets SelectRow move the
 * selection, and tests the buttons only when the selection did not change in that pass. The
 * Compose functions build a page in the back buffer without showing it, so a message box or name
 * field can be laid over it; the Draw functions add the flip. The state shared with the rest of
 * the game is gSaveIndex, which the rows are drawn from, and gGame.saveSlot, which SaveOnto
 * changes.
 */
#include "frontend/save_screens.h"

#include <iterator>
#include <string>

#include "data/file_io.h"
#include "data/game_state.h"
#include "data/map_tiles.h"
#include "data/restore.h"
#include "data/level.h"
#include "data/report.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/surface.h"
#include "platform/widgets.h"

namespace {

// Row i starts at y = 115 + 25 * i, so the ninth row is at 315, clear of the buttons at 364.
// Drawing, clicking and name entry rely on the same spacing.
constexpr int kRowX = 80;
constexpr int kRowY = 115;
constexpr int kRowStep = 25;
constexpr int kButtonY = 364;

const char* const kRestoreHelp[] = {
    "To restore a character save game,", "select the save game slot then ", "click on the 'load' button.",
    "There are nine save game slots",    "available. If you try to create", "a new character when all nine  ",
    "slots are full, you will get an",   "error message. To resolve this",  "you must first delete a saved",
    "game slot.",                        "To delete a saved game, select",  "the slot then click the 'delete'",
    "button."};
// One y per help line; the larger jumps, such as 130 to 160, separate the paragraphs.
const int kRestoreHelpY[] = {100, 115, 130, 160, 175, 190, 205, 220, 235, 250, 280, 295, 310};

const char* const kSaveHelp[] = {"Select a save game slot then",     "click on the 'save' button.",
                                 "An alternative saving method is",  "the 'fast save'. In-game, press",
                                 "<CONTROL+F> to fast save to your", "default slot.",
                                 "To delete a saved game, select",   "the slot then click the 'delete'",
                                 "button."};
const int kSaveHelpY[] = {100, 115, 145, 160, 175, 190, 280, 295, 310};

// Accepts out-of-range numbers, so callers can pass -1 for "nothing selected" without testing it
// first.
bool SlotUsed(int slot) { return slot >= 0 && slot < kSaveSlots && gSaveIndex.used[slot] == 1; }

void DrawSlotRows(int selected)
{
    for (int i = 0; i < kSaveSlots; ++i) {
        int y = kRowY + kRowStep * i;
        DrawStoneButton(kRowX, y, 10, "");
        if (SlotUsed(i)) {
            DrawSmallText(125, y + 5, std::to_string(i + 1), kBlack);
            DrawSmallText(150, y + 5, FixedString(gSaveIndex.slotName[i]), kBlack);
        } else {
            DrawSmallText(150, y + 5, "Empty", kBlack);
        }
    }
    // The marks sit 6 pixels above the row's top edge: row 2 starts at y 165 and its marks at 159.
    // A selection of -1 draws none.
    if (selected >= 0 && selected < kSaveSlots) {
        DrawMapTile(Back(), 74, 109 + kRowStep * selected, MapTile::MarkLeft);
        DrawMapTile(Back(), 253, 109 + kRowStep * selected, MapTile::MarkRight);
    }
}

// The restore and the save page share the book, the rows, the buttons and
// the help column; they differ in what stands behind the book and in words.
struct SlotPage {
    const char* title;
    const char* buttons[3];
    const char* const* help;
    const int* helpY;
    int helpLines;
};
// ComposeSlotPage walks text and positions with one count, so a line added to one array without
// its y in the other would read past the end.
static_assert(std::size(kRestoreHelp) == std::size(kRestoreHelpY) && std::size(kSaveHelp) == std::size(kSaveHelpY));
constexpr SlotPage kRestorePage{"Restore Character", {"Load", "Delete", "Cancel"}, kRestoreHelp, kRestoreHelpY,
                                static_cast<int>(std::size(kRestoreHelp))};
constexpr SlotPage kSavePage{"Save Character", {"Save", "Delete", "Quit"}, kSaveHelp, kSaveHelpY,
                             static_cast<int>(std::size(kSaveHelp))};

void ComposeSlotPage(const SlotPage& page, int selected)
{
    BlitAll(Back(), 0, 0, sprites.bookScreen, true);
    DrawBigText(80, 80, page.title, kBlack);
    DrawSlotRows(selected);
    for (int k = 0; k < 3; ++k) DrawStoneButton(80 + 70 * k, kButtonY, 3, page.buttons[k]);
    for (int i = 0; i < page.helpLines; ++i) DrawSmallText(340, page.helpY[i], page.help[i], kBlack);
}

void ComposeRestoreScreen(int selected)
{
    BlitAll(Back(), 0, 0, sprites.menuScreen, false);
    ComposeSlotPage(kRestorePage, selected);
}

void DrawRestoreScreen(int selected)
{
    ComposeRestoreScreen(selected);
    Flip();
}

// The game screen is composed first because the book is laid over it; the restore page puts the
// menu picture there instead.
void ComposeSaveScreen(int selected)
{
    ComposeGameScreen();
    ComposeSlotPage(kSavePage, selected);
}

void DrawSaveScreen(int selected)
{
    ComposeSaveScreen(selected);
    Flip();
}

// Slot rows (hot keys 1..9), Up and Down; true when the selection changed.
bool SelectRow(int& selected)
{
    // '1' + i turns row 0 into key '1' and row 8 into key '9'.
    for (int i = 0; i < kSaveSlots; ++i)
        if (Clicked(kRowX, kRowY + kRowStep * i, 20, '1' + i)) {
            selected = i;
            return true;
        }
    if (KeyPressed(kVkUp)) {
        // Held at the first row rather than wrapping. With nothing selected (-1), Up and Down both
        // lead to row 0.
        selected = selected - 1 < 0 ? 0 : selected - 1;
        return true;
    }
    if (KeyPressed(kVkDown)) {
        selected = selected + 1 > kSaveSlots - 1 ? kSaveSlots - 1 : selected + 1;
        return true;
    }
    return false;
}

// What the help column says while a slot's name is typed.
const char* const kNamingHelp[] = {"Type a name for this save,", "then press Enter. ESCAPE or", "'Quit' saves nothing."};
constexpr int kNamingHelpY = 215;

// Saving onto the selected slot: name it, write the game, then the index.
// False when the naming was cancelled with Escape (the list stays open);
// true when the screen closes, saved or quit.
bool SaveOnto(int slot)
{
    // Kept so that a cancelled naming or a failed write leaves the game tied to the slot it had
    // before.
    int16_t ownSlot = gGame.saveSlot;
    gGame.saveSlot = static_cast<int16_t>(slot);
    std::string name = SlotUsed(slot) ? FixedString(gSaveIndex.slotName[slot]) : "";
    // The back buffer holds an older frame after a flip: compose afresh.
    ComposeSaveScreen(slot);
    // An empty bar covers the row's old number and name, so the text being typed does not overlap
    // them.
    DrawLabelBar(kRowX, kRowY + kRowStep * slot, 10, "");
    for (int i = 0; i < 3; ++i) DrawSmallText(340, kNamingHelpY + 15 * i, kNamingHelp[i], kBlack);
    Flip();
    EditOptions options;
    options.minLen = 1;
    // Escape must lead out: a used slot of another game would otherwise have
    // to be overwritten once chosen.
    options.allowEscape = true;
    // The same place as the third button, 80 + 70 * 2 = 220, so clicking 'Quit' ends the typing.
    options.cancelBox = Rect{220, kButtonY, 60, 15};
    options.tooShortHint = "A save needs a name.";
    options.hintX = 340;
    options.hintY = kNamingHelpY + 15 * 3;
    const EditEnd end = EditText(100, 114 + kRowStep * slot, 25, name, options);
    // Escape gives false and returns to the list; a click on 'Quit' gives true and closes the
    // whole screen.
    if (end != EditEnd::Entered) {
        gGame.saveSlot = ownSlot;
        return end == EditEnd::CancelClicked;
    }
    while (KeyDown(kVkReturn)) PollInput();
    // Composed, not shown: the message box presents it.
    ComposeGameScreen();
    // A failed write also closes the screen, but without the "Game Saved" message and with the
    // former slot number back.
    if (!SaveGameAs(slot, name)) {
        gGame.saveSlot = ownSlot;
        return true;
    }
    ShowMessage(160, 155, "     - Game Saved! -", "");
    return true;
}

}  // namespace

bool RestoreCharacter()
{
    LoadSaveList();
    int selected = -1;
    DrawRestoreScreen(selected);
    for (;;) {
        PollInput();
        bool changed = SelectRow(selected);
        // Load and Delete react only on a used slot, so an empty row can be selected but does
        // nothing.
        if (!changed && SlotUsed(selected)) {
            if (Clicked(80, kButtonY, 6, 'L')) {
                // When loading fails the loop goes on, and the page is redrawn.
                if (LoadGame(selected)) return true;
                changed = true;
            } else if (Clicked(150, kButtonY, 6, 'D')) {
                // Counted before the deletion, so the number still includes the slot about to go.
                int used = UsedSaveSlots();
                ComposeRestoreScreen(selected);  // the question stands over this page
                DeleteSave(selected, used);
                changed = true;
            }
        }
        if (!changed && Clicked(220, kButtonY, 6, kVkEscape, 'C')) return false;
        if (changed) DrawRestoreScreen(selected);
    }
}

void SaveCharacter()
{
    LoadSaveList();
    // A game whose slot number is outside the list starts with no row selected.
    int selected = gGame.saveSlot >= 0 && gGame.saveSlot < kSaveSlots ? gGame.saveSlot : -1;
    DrawSaveScreen(selected);
    for (;;) {
        PollInput();
        bool changed = SelectRow(selected);
        // An empty slot is enough here, unlike on the restore page, because saving may fill it.
        if (!changed && selected >= 0) {
            if (Clicked(150, kButtonY, 6, 'D')) {
                ComposeSaveScreen(selected);  // the box stands over this page
                // Tested before SlotUsed: the slot of the running game is refused whether or not
                // the index lists it as used.
                if (selected == gGame.saveSlot) {
                    ShowMessage(210, 175, "Can't delete current save!", "");
                } else if (SlotUsed(selected)) {
                    int used = UsedSaveSlots();
                    DeleteSave(selected, used);
                }
                changed = true;
            } else if (Clicked(80, kButtonY, 6, 'S')) {
                if (SaveOnto(selected)) return;
                // Naming was cancelled with Escape, so the list is drawn again over the name
                // field.
                changed = true;
            }
        }
        if (!changed && Clicked(220, kButtonY, 6, kVkEscape, 'Q')) return;
        if (changed) DrawSaveScreen(selected);
    }
}

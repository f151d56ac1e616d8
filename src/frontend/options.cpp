/*
 * Holds the options menu of the running game and the game speed page of the main menu. GameOptions
 * opens the sub-pages, which write straight into the character in gGame.pc; Redraw then composes
 * the game screen anew with the panel for the current view, and the panels read their marks back
 * from the same fields. The game speed is kept apart from the character, in the global gameSpeed
 * and a file of its own, and can be cancelled.
 */
#include "frontend/options.h"

#include <string>

#include "data/file_io.h"
#include "data/game_state.h"
#include "data/map_tiles.h"
#include "frontend/save_screens.h"
#include "frontend/front_pages.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

// The index is the value stored in the character, so the order must not change. "Challenging" with
// its closing zero fills the 12 bytes exactly.
const char kHardnessNames[5][12] = {"Easy", "Fair", "Normal", "Challenging", "Hellish"};
const char kCombatSpeedNames[5][11] = {"Very Slow", "Slow", "Normal", "Quick", "Fast"};

namespace {

constexpr int kBoxEmpty = 3, kBoxTicked = 4;     // frame pieces of the check box

enum ScrollView { kOptionsView = 3, kHardnessView = 4, kAudioView = 5, kCombatSpeedView = 6 };

void DrawPanel(int view);

// The game screen with the page of this menu on its scroll.
void Redraw(int view, bool present = true) {
    ComposeGameScreen({.emptyScroll = true});
    DrawPanel(view);
    // With present false the picture stays on the back buffer, so that a box can be laid over it
    // before anything is shown.
    if (present) Flip();
}

// Rows are 25 pixels apart like the buttons, with the marks six pixels above each button's top.
void MarkRow(int row) {
    DrawMapTile(Back(), 473, 149 + 25 * row, MapTile::MarkLeft, true);
    DrawMapTile(Back(), 574, 149 + 25 * row, MapTile::MarkRight, true);
}

void DrawChoicePanel(const char* title, const char (*names)[12], int count, int chosen) {
    DrawBigText(475, 120, title, kBlack);
    // Five choices fill the heights 155 to 255; a sixth would fall on the Done button at 280. A
    // `chosen` out of range simply leaves all rows unmarked.
    for (int k = 0; k < count; ++k) DrawStoneButton(480, 155 + 25 * k, 6, names[k]);
    if (chosen >= 0 && chosen < count) MarkRow(chosen);
    DrawStoneButton(480, 280, 6, "Done");
}

// A page of five choices; a click or its key sets the value at once.
void ChoicePage(int view, int16_t& value, const char keys[5]) {
    Redraw(view);
    for (;;) {
        PollInput();
        for (int k = 0; k < 5; ++k) {
            if (Clicked(480, 155 + 25 * k, 12, keys[k])) {
                // `value` refers to the character's own field, so it must be set before Redraw,
                // whose panel marks the row from that field. There is no way to cancel: leaving
                // the page keeps the last choice.
                value = static_cast<int16_t>(k);
                Redraw(view);
            }
        }
        if (Clicked(480, 280, 12, kVkEscape, 'D')) return;
    }
}

void AudioPage() {
    Character& pc = gGame.pc;
    Redraw(kAudioView);
    for (;;) {
        PollInput();
        if (Clicked(480, 180, 12, 'P')) {
            pc.music = 1;
            Redraw(kAudioView);
            PlayLevelTune();
        }
        if (Clicked(480, 155, 12, 'S')) {
            pc.music = 0;
            Redraw(kAudioView);
            PlayLevelTune();
        }
        // The box is tested as an area of 15 by 15 pixels, at the place where DrawAudioPanel puts
        // its picture.
        if (AreaClicked(560, 215, 15, 15, 'W', 1, kVkLButton, 0)) {
            pc.walkSound = pc.walkSound ? 0 : 1;
            Redraw(kAudioView);
        }
        if (Clicked(480, 250, 12, kVkEscape, 'D')) return;
    }
}

void DrawGameSpeedPage() {
    BlitAll(Back(), 0, 0, sprites.menuScreen, false);
    DrawSmallText(230, 200, "Adjust overall game speed:", kBlack);
    DrawSmallText(230, 225, "Speed:", kBlack);
    DrawLabelBar(280, 220, 3, std::to_string(gameSpeed));
    DrawSmallText(230, 250, "Range = 0 (fast) to 100 (slow)", kBlack);
    DrawStoneButton(230, 310, 3, "Done");
    DrawStoneButton(330, 310, 3, "Cancel");
    Flip();
}

void DrawOptionsPanel() {
    static const char* const kButtons[6] = {"Hardness", "Audio", "Combat Speed", "Save Game", "Quit Game", "Done"};
    DrawBigText(470, 120, "Game Options:", kBlack);
    for (int k = 0; k < 6; ++k) DrawStoneButton(470, 160 + 25 * k, 7, kButtons[k]);
}

void DrawHardnessPanel() { DrawChoicePanel("Hardness:", kHardnessNames, 5, gGame.pc.hardness); }

void DrawCombatSpeedPanel() {
    char names[5][12] = {};
    // The speed names are stored in rows of 11 bytes and DrawChoicePanel takes rows of 12, so they
    // are copied into wider rows first.
    for (int k = 0; k < 5; ++k) SetFixedString(names[k], kCombatSpeedNames[k]);
    DrawChoicePanel("Combat Speed:", names, 5, gGame.pc.combatSpeed);
}

void DrawAudioPanel() {
    const Character& pc = gGame.pc;
    DrawBigText(475, 120, "Audio:", kBlack);
    DrawStoneButton(480, 155, 6, "Stop Music");
    DrawStoneButton(480, 180, 6, "Play Music");
    // Row 1 is Play Music and row 0 Stop Music, so the marks show the present setting.
    MarkRow(pc.music ? 1 : 0);
    DrawSmallText(480, 220, "Walk sound?", kBlack);
    DrawPic(Back(), 560, 215, sprites.framePics, pc.walkSound ? kBoxTicked : kBoxEmpty, true);
    DrawStoneButton(480, 250, 6, "Done");
}

void DrawPanel(int view) {
    switch (view) {
        case kOptionsView: DrawOptionsPanel(); break;
        case kHardnessView: DrawHardnessPanel(); break;
        case kAudioView: DrawAudioPanel(); break;
        case kCombatSpeedView: DrawCombatSpeedPanel(); break;
        default: break;
    }
}

}  // namespace

void LoadGameSpeed() {
    // Missing or damaged: the default is in use; put a good file back.
    if (!ReadGameSpeedFile()) SaveGameSpeed();
}

// When the file cannot be written the directories are checked and false is returned; gameSpeed
// itself keeps its value for this run.
bool SaveGameSpeed() {
    if (WriteGameSpeedFile()) return true;
    CheckGameDirectories();
    return false;
}

// A typed speed is in use at once. Done writes it to the file, while Cancel puts back the speed
// held in `before` and writes nothing. The closing wait for D and Escape keeps a held key from
// reaching the main menu, where Escape asks whether to quit.
void GameSpeedScreen() {
    const int16_t before = gameSpeed;
    DrawGameSpeedPage();
    for (;;) {
        PollInput();
        if (Clicked(280, 220, 6)) {
            bool escaped = false;
            const int32_t typed = EnterNumber(280, 220, 3, 3, 0, kMaxGameSpeed, &escaped);
            // Escape in the number field leaves the speed as it was, whatever number came back.
            if (!escaped) gameSpeed = ClampGameSpeed(typed);
            DrawGameSpeedPage();
        }
        if (Clicked(230, 310, 6, 'D')) {
            SaveGameSpeed();
            break;
        }
        if (Clicked(330, 310, 6, kVkEscape, 'C')) {
            gameSpeed = before;
            break;
        }
    }
    while (KeyDown('D') || KeyDown(kVkEscape)) PollInput();
}

// Returns true only for a confirmed Quit Game; Done, Escape and a save all return false.
bool GameOptions() {
    Redraw(kOptionsView);
    for (;;) {
        PollInput();
        // Position and spacing repeat those of DrawOptionsPanel, and k is the button's index in
        // its list; the two must change together.
        auto button = [](int k, int key1, int key2 = 0) {
            return Clicked(470, 160 + 25 * k, 14, key1, key2);
        };
        if (button(0, 'H')) {
            // One key for each name in kHardnessNames, in the same order, since the index becomes
            // the stored value.
            static const char kKeys[5] = {'E', 'F', 'N', 'C', 'H'};
            ChoicePage(kHardnessView, gGame.pc.hardness, kKeys);
            Redraw(kOptionsView);
        }
        if (button(1, 'A')) {
            AudioPage();
            Redraw(kOptionsView);
        }
        if (button(2, 'C')) {
            static const char kKeys[5] = {'V', 'S', 'N', 'Q', 'F'};
            ChoicePage(kCombatSpeedView, gGame.pc.combatSpeed, kKeys);
            Redraw(kOptionsView);
        }
        if (button(4, 'Q')) {
            Redraw(kOptionsView, false);
            // The same warning as Ctrl+Q: the game goes back to the main menu unsaved.
            if (AskYesNo(210, 175, "    Really Quit?", "Unsaved progress is lost.", false)) return true;
            Redraw(kOptionsView);
        }
        if (button(3, 'S')) {
            if (SavingOff()) {  // a playtest: not even the save page, which may mend the index
                Redraw(kOptionsView, false);
                TellSavingOff();
                Redraw(kOptionsView);
                // Saving is off, so the menu stays open after the notice instead of closing as it
                // does after a save.
                continue;
            }
            Redraw(kOptionsView);
            // The menu closes after the save page whatever came of it, and the game screen is
            // drawn again without the scroll's menu.
            SaveCharacter();
            RedrawGameScreen();
            return false;
        }
        if (button(5, kVkEscape, 'D')) return false;
    }
}

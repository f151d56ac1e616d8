/*
 * Carries the program from its start to the farewell. MainMenu loads the speed and the databases,
 * shows the title, then polls for the eight entries and the editor key. A chosen screen runs its
 * own loop to the end, after which the menu is drawn again because they all share one back buffer.
 * New Character and Restore Character go on into the game loop only when they report a game ready.
 * The menu ends on a confirmed Quit or when display.quitProgram is set.
 */
#include "frontend/main_menu.h"

#include <string>
#include <vector>

#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/map_tiles.h"
#include "frontend/save_screens.h"
#include "game/screen_hooks.h"
#include "frontend/creation_pages.h"
#include "frontend/front_pages.h"
#include "frontend/front_text.h"
#include "frontend/library.h"
#include "frontend/options.h"
#include "game/game_loop.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/random.h"

namespace {

// Null until SetWorldEditorEntry is called; MainMenu tests it before the call.
WorldEditorEntry worldEditor = nullptr;

constexpr int kMenuX = 230;
// Entry k stands at kMenuTop + 20 * k, so Quit, entry 7, is at 310. The click test in MainMenu
// uses the same sum.
constexpr int kMenuTop = 170;
constexpr int kBoxX = 210, kBoxY = 175;  // where the menu's boxes stand
// The title is drawn eight times a second, its streaks moving eight pixels a
// frame: at the display's rate the whole screen would be scaled and shown 60
// times a second for a few specks, over half a core without a GPU.
constexpr uint32_t kTitleFrameMs = 125;
constexpr int kStreakStep = 8;

// The order is fixed by the indices passed to `entry` in MainMenu; moving a text here without its
// index there would start the wrong screen.
const char* const kMenuEntries[8] = {"     Library",       "    World Map",  "    Objective", "  New Character",
                                     "Restore Character", "   Game Speed", "    Credits",   "      Quit"};

// Stop whatever tune is open, without the failure box when none is.
void SilenceTune() {
    if (audio.tuneOpen) StopTune();
    audio.tunePlaying = false;
}

// The tune is stopped once the game loop returns, so that a level's music does not run on under
// the menu.
void RunGame() {
    GameLoop();
    SilenceTune();
}

// The page with its eight entries, on the back buffer.
void DrawMenuPage() {
    BlitAll(Back(), 0, 0, sprites.menuScreen, false);
    for (int k = 0; k < 8; ++k) DrawBigText(kMenuX, kMenuTop + 20 * k, kMenuEntries[k], kBlack);
}

}  // namespace

void SetWorldEditorEntry(WorldEditorEntry entry) { worldEditor = entry; }

void InstallFrontEndHooks() {
    UseScreenDataHooks();
}

// Does not flip: the box that follows is laid over this page first. Both NewCharacter and the Quit
// entry call it just before their box.
void ComposeMainMenu() {
    DrawMenuPage();
    // The menu's boxes stand at one place and cover every entry: the page
    // under them is laid bare again, or the first entry's letter tops would
    // peek through the scroll's open top.
    const Rect under{kBoxX, kMenuTop, sprites.smallScroll.w, sprites.smallScroll.h + kBoxY - kMenuTop};
    // Source and target are the same rectangle, since the menu picture lies at 0, 0. It begins at
    // 170, five rows above the box, and is five rows taller than the scroll to reach the same
    // bottom edge.
    Blit(Back(), under.x, under.y, sprites.menuScreen, under, false);
}

void DrawMainMenu() {
    DrawMenuPage();
    Flip();
}

// Shows the maker's card for two seconds, then draws the title until a key ends it. The random
// generator must be seeded before this, as the streaks take their places from it.
void ShowTitle() {
    TileBackground(MapTile::Dark);
    DrawBigText(215, 180, "Trosk Presents", kWhite);
    Flip();
    Delay(2000);

    struct Streak {
        int16_t x, y;
    } streaks[kTitleStreaks];
    for (Streak& s : streaks) {
        s.x = static_cast<int16_t>(20 + RandomValue() % 530);
        s.y = static_cast<int16_t>(20 + RandomValue() % 410);
    }
    Host& host = CurrentHost();
    for (;;) {
        const uint32_t frameStart = host.Ticks();
        PollInput();
        if (AnyTitleKey()) break;
        BlitAll(Back(), 0, 0, sprites.titleScreen, false);
        for (Streak& s : streaks) {
            s.x = static_cast<int16_t>(s.x + kStreakStep);
            s.y = static_cast<int16_t>(s.y + kStreakStep);
            if (s.x > 630 || s.y > 460) {
                // A streak that has left the picture comes in again at the left or top edge. Of r
                // from 0 to 999, 250 gives the left edge at height 250, and 700 gives the top edge
                // at x 300.
                int r = RandomValue() % 1000;
                if (r < 400) {
                    s.x = 0;
                    s.y = static_cast<int16_t>(r);
                } else {
                    s.x = static_cast<int16_t>(r - 400);
                    s.y = 0;
                }
            }
            DrawPic(Back(), s.x, s.y, sprites.fontGlyphs, kStreakGlyph, true);
        }
        Flip();
        // Only the rest of the frame is waited for: 40 ms of work leaves a delay of 85. The test
        // before the subtraction matters, since these are unsigned and a slow frame would wrap to
        // a huge delay.
        uint32_t spent = host.Ticks() - frameStart;
        if (spent < kTitleFrameMs) Delay(kTitleFrameMs - spent);
    }
    // Waits for release, so that the key that ended the title does not also act on the menu.
    WaitTitleKeysUp();
}

// Each page takes 24 lines of gIntro.text from `first` on: 13 in the left column and 11 in the
// right, where the prompt needs the space below. The second page therefore starts at 24.
void ShowObjective() {
    auto page = [](int first, const char* title, const char* prompt) {
        BlitAll(Back(), 0, 0, sprites.menuScreen, false);
        BlitAll(Back(), 0, 0, sprites.bookScreen, true);
        DrawSmallText(80, 80, title, kBlue);
        DrawSmallText(430, 80, "The year : 3382", kBlue);
        for (int i = 0; i < 13; ++i) DrawSmallText(80, 120 + 20 * i, FixedString(gIntro.text[first + i]), kBlack);
        for (int i = 0; i < 11; ++i)
            DrawSmallText(330, 120 + 20 * i, FixedString(gIntro.text[first + 13 + i]), kBlack);
        DrawSmallText(330, 360, prompt, kBlue);
        Flip();
    };
    page(0, "THE OBJECTIVE", "Press <enter> to continue");
    PlayTune("Music/Ostrel-tune6");
    bool second = false;
    for (;;) {
        PollInput();
        // Escape on the first page leaves at once and skips the second page; on the second page
        // both Enter and Escape end the screen.
        if (KeyPressed(kVkEscape)) break;
        if (Clicked(330, 360, 18, kVkReturn)) {
            second = true;
            break;
        }
    }
    if (second) {
        page(24, "THE OBJECTIVE - page 2", "Press <enter> to end");
        for (;;) {
            PollInput();
            if (Clicked(330, 360, 18, kVkReturn, kVkEscape)) break;
        }
    }
    SilenceTune();
}

// Waits for Escape to go down and then up again. Without the second wait a key still held could
// reach the menu, where Escape asks whether to quit.
void ShowCredits() {
    PlayTune("music/Ostrel-tune5");
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    BlitAll(Back(), 174, 20, sprites.creditPicture, true);
    // Three groups of three, four and two lines, 12 pixels apart within a group. CreditLines has
    // to supply a line for each of the nine heights.
    static const int kLineY[9] = {330, 342, 354, 376, 388, 400, 412, 436, 448};
    const std::vector<std::string>& lines = CreditLines();
    for (int i = 0; i < 9; ++i) DrawSmallText(300, kLineY[i], lines[static_cast<size_t>(i)], kBlack);
    DrawBigText(15, 40, "Morvaine", kBlack);
    DrawBigText(15, 55, " Version 3.4", kBlack);
    DrawBigText(15, 85, "Press ESCAPE to", kBlack);
    DrawBigText(15, 100, " return to the", kBlack);
    DrawBigText(15, 115, "  main menu!", kBlack);
    Flip();
    while (!KeyDown(kVkEscape)) PollInput();
    while (KeyDown(kVkEscape)) PollInput();
    SilenceTune();
    PlaySoundEffect("sound/click.WAV");
}

void ShowFarewell() {
    TileBackground(MapTile::Dark);
    const std::vector<Quotation>& all = Quotations();
    if (!all.empty()) {
        // The second remainder keeps the index inside the list when it holds fewer than
        // kFarewellCount quotations; an empty list is skipped above, as a remainder by zero is
        // undefined.
        const Quotation& q = all[static_cast<size_t>(RandomValue() % kFarewellCount) % all.size()];
        const int n = static_cast<int>(q.lines.size());
        for (int i = 0; i < n - 1; ++i) DrawBigText(q.x, 200 + 15 * i, q.lines[static_cast<size_t>(i)], kWhite);
        // The last line stands 30 pixels below the one before it instead of 15. With three lines
        // the heights are 200, 215 and 245.
        DrawBigText(q.x, 200 + 15 * (n - 2) + 30, q.lines.back(), kWhite);
    }
    DrawBigText(190, 440, "Press ESCAPE to leave game", kWhite);
    Flip();
    while (!KeyDown(kVkEscape) && !KeyDown(kVkSpace) && !KeyDown(kVkReturn)) PollInput();
}

bool NewCharacter() {
    // The list is loaded before the search for a free slot, so that the answer rests on the saves
    // as they stand now.
    LoadSaveList();
    if (FirstFreeSaveSlot() < 0) {
        ComposeMainMenu();  // the box stands over the menu
        ShowMessage(kBoxX, kBoxY, "  No Free Save Game Slots!", "");
        return false;
    }
    return CreateCharacter();
}

// The order of the start matters: the hooks go in before anything is loaded, and the seed is set
// before the title, which already draws random numbers.
void MainMenu() {
    InstallFrontEndHooks();
    LoadGameSpeed();
    LoadDatabases();
    SeedRandom(CurrentHost().TimeOfDaySeed());
    PlayTune("Music/Ostrel-tune31");
    ShowTitle();
    SilenceTune();
    CurrentHost().ShowPointer(true);
    DrawMainMenu();

    bool quitChosen = false;
    while (!quitChosen && !display.quitProgram) {
        PollInput();
        auto entry = [](int k, int key1, int key2 = 0) {
            return Clicked(kMenuX, kMenuTop + 20 * k, 18, key1, key2);
        };
        if (entry(0, 'L')) {
            ShowLibrary();
            DrawMainMenu();
        }
        if (entry(1, 'W', 'M')) {
            ShowWorldMap();
            DrawMainMenu();
        }
        if (entry(2, 'O')) {
            ShowObjective();
            DrawMainMenu();
        }
        if (entry(3, 'N')) {
            if (NewCharacter()) RunGame();
            // Tested as soon as the game returns, so that the menu is not drawn again when the
            // program is closing.
            if (display.quitProgram) break;
            DrawMainMenu();
        }
        if (entry(4, 'R')) {
            if (RestoreCharacter()) RunGame();
            if (display.quitProgram) break;
            DrawMainMenu();
        }
        if (KeyDown(kVkControl) && KeyPressed('U')) {
            PlaySoundEffect("sound/Cheat.WAV");
            if (worldEditor) worldEditor();
            DrawMainMenu();
        }
        if (entry(5, 'G')) {
            GameSpeedScreen();
            DrawMainMenu();
        }
        if (entry(6, 'C')) {
            ShowCredits();
            DrawMainMenu();
        }
        if (entry(7, kVkEscape, 'Q')) {
            ComposeMainMenu();
            if (AskYesNo(kBoxX, kBoxY, "   Really Quit?"))
                quitChosen = true;
            else
                DrawMainMenu();
        }
    }
    // A program ended through display.quitProgram skips the farewell, which would otherwise sit
    // waiting for a key.
    if (quitChosen && !display.quitProgram) ShowFarewell();
}

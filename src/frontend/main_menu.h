#pragma once
// The program's home screen and outermost loop: the start sequence (game
// speed, databases, maker's card, animated title), the eight menu entries,
// the hidden editor key and the farewell.

// The whole front end. Returns when the program is to end.
void MainMenu();

// Pieces of the front end, callable on their own (tests, other screens).
// ComposeMainMenu draws the menu page on the back buffer only, for a box
// shown over it: the entries are drawn (and traced) but the page under the
// box is laid bare again. DrawMainMenu shows the menu with its entries.
void ComposeMainMenu();
void DrawMainMenu();
void ShowTitle();
void ShowCredits();
void ShowObjective();
void ShowFarewell();
// The New Character entry: refuses with a message when all nine save slots
// are used; otherwise runs CreateCharacter. True when a game is ready.
bool NewCharacter();

// Message boxes for the data layer's problems and questions, the game
// screen's redraw and level tunes.
void InstallFrontEndHooks();

// The world editor behind Ctrl+U. Until one is installed the key only
// plays its sound and returns to the menu.
using WorldEditorEntry = void (*)();
void SetWorldEditorEntry(WorldEditorEntry entry);

// The title animation's falling streaks.
constexpr int kTitleStreaks = 40;
constexpr int kStreakGlyph = 305;  // big font, White row, the '@' cell: a thin diagonal stroke
constexpr int kFarewellCount = 26;

#pragma once
// Character creation: four pages (sex, alignment, twelve skill points over
// six statistics, the name), then the first save and the start level.

// Page results.
constexpr int kPageDone = 0;
constexpr int kPageCancelled = 1;

constexpr int kCreationPoints = 12;
constexpr int kStatStart = 5;
constexpr int kStatCap = 10;       // a statistic can be raised to this at creation
constexpr int kNameMaxLength = 12;
constexpr int kFirstItem = 282;    // every new character carries it

// The main menu's entry: refuses with a message when all nine save slots
// are used; otherwise runs CreateCharacter. True when a game is ready.
bool NewCharacter();
// Reset, the four pages, the finishing values, the first save, the start
// level and its occupancy, the save again. False when a page was cancelled
// or the game could not be saved or entered.
bool CreateCharacter();

// The fixed start values of every new character (the whole GameState).
void ResetNewCharacter();
// Values derived from the chosen statistics, and the first item.
void ApplyFinishingValues();

int SexPage();
int AlignmentPage();
int StatisticsPage();
int NamePage();

#pragma once
// Character creation: four pages (sex, alignment, twelve skill points over
// six statistics, the name), then the first save and the start level.

// Page results.
constexpr int kPageDone = 0;
constexpr int kPageCancelled = 1;

// Reset, the four pages, the finishing values, the first save, the start
// level and its occupancy, the save again. False when a page was cancelled
// or the game could not be saved or entered.
bool CreateCharacter();

int SexPage();
int AlignmentPage();
int StatisticsPage();
int NamePage();

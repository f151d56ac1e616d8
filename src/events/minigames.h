#pragma once
// Gambling tables, puzzles, the combination lock, order buttons and the
// searching of scenery.
#include <array>
#include <cstdint>

void GambleEvent(int type, int x, int y);
void PuzzleEvent(int type, int x, int y);
void AlienCodeEvent(int type, int x, int y);
void OrderSwitchEvent(int type, int x, int y);
void SearchEvent(int type, int x, int y, int dx, int dy);

// ---- The rules of the games, for tests ---------------------------------------

// Shields: four faces 0..6; four alike pay 300 x bet, three alike or two
// pairs 10 x bet, anything else nothing.
int ShieldsPayout(const std::array<int, 4>& faces, int bet);
// Lucky Six: five dice 1..6; sixes x bet, or 7500 x bet for five sixes.
int LuckySixPayout(const std::array<int, 5>& dice, int bet);
constexpr int kLuckySixJackpot = 7500;
// Fortune Wheel: 25 x bet when the result is the chosen number.
int WheelPayout(int chosen, int result, int bet);
constexpr int kWheelNumbers = 30;

// Towers: three poles of four places, top to bottom; 0 empty, bars 1..4
// red and 5..8 green (the number within its colour is its width).
struct Towers {
    int8_t pole[3][4];
};
// One of the five start layouts (0..4).
Towers TowersLayout(int layout);
// The top bar of `from` onto the pile of `to` (which may be `from` itself);
// false when `from` is empty or `to` is full (nothing moves).
bool TowersMove(Towers& t, int from, int to);
bool TowersSolved(const Towers& t);
bool PoleHasBar(const Towers& t, int pole);
bool PoleFull(const Towers& t, int pole);

// Sliding shields: [column][row], -1 an empty place.
struct Sliding {
    int8_t cell[3][3];
};
Sliding SlidingStart();
bool SlidingSolved(const Sliding& s);
// A click on place (c, r) with `selected` (-1 none, else c * 3 + r): selects,
// deselects or moves. True when a shield moved.
bool SlidingClick(Sliding& s, int c, int r, int& selected);

// Crossword: the inner 10 x 10, [row][column] from 0; '#' black, ' ' empty.
constexpr int kCrosswordSize = 10;
struct Crossword {
    char cell[kCrosswordSize][kCrosswordSize];
};
Crossword CrosswordStart();
bool CrosswordSolved(const Crossword& c);
// Letter (A..Z) or ' ' into a cell; false for a black cell.
bool CrosswordWrite(Crossword& c, int row, int col, char letter);
extern const char* const kCrosswordSolution[kCrosswordSize];
extern const char* const kFindAWordRows[10];

// The next symbol of the lock (1..10, 10 wraps to 1).
int NextLockSymbol(int symbol);
// The order buttons' status after pressing button orderNo.
int16_t OrderPress(int16_t status, int orderNo);

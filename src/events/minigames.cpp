/*
 * Runs the games of chance, puzzles, lock, order buttons and scenery searches that level events
 * start. The rules come first, as functions on plain state that use neither screen nor input; the
 * screens then draw that state and feed clicks and keys into the rules. A game loop draws to the
 * back buffer, flips, polls input and changes its state, so a change shows on the next pass. The
 * handlers at the end find the event at a cell, prompt the player and run what it names. Gold
 * lives in gGame.pc: a table takes the stake before the draw, so a payout is the gross amount.
 */
#include "events/minigames.h"

#include <algorithm>
#include <string>

#include "data/game_state.h"
#include "data/level.h"
#include "events/doors.h"
#include "events/event.h"
#include "events/event_menu.h"
#include "events/event_text.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/random.h"

// ---- Rules -------------------------------------------------------------------

int ShieldsPayout(const std::array<int, 4>& faces, int bet) {
    // One counter per face 0..6; a face outside that range is skipped, so it can neither index
    // past the array nor count towards a win.
    int counts[7] = {};
    for (int f : faces)
        if (f >= 0 && f < 7) ++counts[f];
    // The largest group and the number of exact pairs together decide the payout. Faces 2 2 5 5
    // give most 2 and pairs 2, so bet 5 pays 50; faces 2 2 5 6 give a single pair and pay nothing.
    int pairs = 0, most = 0;
    for (int c : counts) {
        most = std::max(most, c);
        pairs += c == 2;
    }
    // Four alike has to be tested on its own: a group of four is neither a three nor a pair, so
    // the line below would not catch it.
    if (most == 4) return 300 * bet;
    if (most == 3 || pairs == 2) return 10 * bet;
    return 0;
}

// A six returns the stake once, and five sixes replace that sum with the jackpot: at bet 10, two
// sixes pay 20, four pay 40 and five pay 75000.
int LuckySixPayout(const std::array<int, 5>& dice, int bet) {
    const int sixes = static_cast<int>(std::count(dice.begin(), dice.end(), 6));
    return sixes == 5 ? kLuckySixJackpot * bet : sixes * bet;
}

// A hit at bet 10 pays 250. The stake was taken before the spin, so the player ends 240 up.
int WheelPayout(int chosen, int result, int bet) { return chosen == result ? 25 * bet : 0; }

namespace {

// Indexed [layout][pole][place]. Each layout holds the bars 1 to 8 once, with the zeros above the
// bars of a pole. The pole tests and TowersMove rely on that order: a gap below a bar would break
// them.
constexpr int8_t kLayouts[5][3][4] = {
    {{0, 5, 2, 7}, {0, 8, 1, 6}, {0, 0, 3, 4}}, {{8, 4, 3, 5}, {0, 0, 1, 6}, {0, 0, 2, 7}},
    {{0, 0, 4, 1}, {0, 0, 2, 5}, {8, 7, 3, 6}}, {{7, 2, 8, 1}, {0, 0, 0, 0}, {3, 6, 4, 5}},
    {{0, 2, 4, 5}, {0, 0, 7, 3}, {0, 8, 6, 1}},
};

// True when the pole reads first, first + 1, first + 2, first + 3 from the top, which is a pyramid
// with its narrowest bar uppermost. With first 5 that is 5 6 7 8, the green set.
bool PoleIs(const Towers& t, int p, int first) {
    for (int k = 0; k < 4; ++k)
        if (t.pole[p][k] != first + k) return false;
    return true;
}

}  // namespace

Towers TowersLayout(int layout) {
    Towers t{};
    // An index outside the table takes the nearest layout: -1 gives layout 0 and 7 gives layout 4.
    const int l = std::clamp(layout, 0, 4);
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 4; ++k) t.pole[p][k] = kLayouts[l][p][k];
    return t;
}

// Bars rest on the bottom, so the lowest place alone tells whether the pole holds one and the
// highest alone tells whether it is full. Neither function checks the pole index, which has to be
// 0 to 2.
bool PoleHasBar(const Towers& t, int pole) { return t.pole[pole][3] != 0; }
bool PoleFull(const Towers& t, int pole) { return t.pole[pole][0] != 0; }

bool TowersMove(Towers& t, int from, int to) {
    // These tests also bound the two searches below: a bar on the source stops the walk down, and
    // a free top place on the target stops the walk up.
    if (from < 0 || from > 2 || to < 0 || to > 2 || !PoleHasBar(t, from) || PoleFull(t, to)) return false;
    // Off the source first, so that a move onto its own pole puts the bar back.
    int top = 0;
    while (t.pole[from][top] == 0) ++top;
    // No rule about widths applies, so a wide bar may lie on a narrow one. In layout 0, moving
    // pole 0 to pole 2 lifts bar 5 from place 1 and turns 0 0 3 4 into 0 5 3 4.
    const int8_t bar = t.pole[from][top];
    t.pole[from][top] = 0;
    // Searching from the bottom up lands the bar directly on the pile and keeps the zeros above
    // the bars.
    int place = 3;
    while (t.pole[to][place] != 0) --place;
    t.pole[to][place] = bar;
    return true;
}

bool TowersSolved(const Towers& t) {
    // The pyramids may stand on any two different poles. They use up all eight bars, so the third
    // pole is then empty and needs no test.
    for (int red = 0; red < 3; ++red)
        for (int green = 0; green < 3; ++green)
            if (red != green && PoleIs(t, red, 1) && PoleIs(t, green, 5)) return true;
    return false;
}

// Seven shields, 0 to 6, and two empty places in opposite corners. Each inner brace is a column,
// so shield 0 stands below the top-left gap, not to the right of it.
Sliding SlidingStart() { return Sliding{{{-1, 0, 1}, {2, 3, 4}, {5, 6, -1}}}; }

bool SlidingSolved(const Sliding& s) {
    // Written by column like the start position. The two gaps have to be back in their starting
    // corners as well, because the comparison covers the empty places too.
    constexpr int8_t goal[3][3] = {{-1, 1, 0}, {3, 2, 6}, {5, 4, -1}};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (s.cell[c][r] != goal[c][r]) return false;
    return true;
}

namespace {

// Column and row distances add up to 1 for the four direct neighbours; a diagonal gives 2 and the
// place itself 0, so neither counts.
bool Beside(int c1, int r1, int c2, int r2) { return std::abs(c1 - c2) + std::abs(r1 - r2) == 1; }

// Tells whether a shield can move at all; SlidingClick asks this before it lets one be selected.
bool HasEmptyNeighbour(const Sliding& s, int c, int r) {
    for (int nc = 0; nc < 3; ++nc)
        for (int nr = 0; nr < 3; ++nr)
            if (Beside(c, r, nc, nr) && s.cell[nc][nr] < 0) return true;
    return false;
}

}  // namespace

bool SlidingClick(Sliding& s, int c, int r, int& selected) {
    if (c < 0 || c > 2 || r < 0 || r > 2) return false;
    // A click on a shield changes at most the selection. One that is hemmed in is ignored and
    // leaves an earlier selection standing.
    if (s.cell[c][r] >= 0) {
        if (selected == c * 3 + r)
            selected = -1;
        else if (HasEmptyNeighbour(s, c, r))
            selected = c * 3 + r;  // another movable shield takes the selection
        return false;
    }
    // From here on the clicked place is empty, so the click names a destination and means
    // something only with a shield selected.
    if (selected < 0) return false;
    // Undoes the c * 3 + r packing: selection 5 is column 1, row 2.
    const int sc = selected / 3, sr = selected % 3;
    // A gap out of reach keeps the selection, so the player can try another destination without
    // picking the shield again.
    if (!Beside(sc, sr, c, r)) return false;
    // The shield is copied before its old place is emptied. From the start, clicking (0, 1)
    // selects 1, and clicking (0, 0) then moves shield 0 up and leaves (0, 1) empty.
    s.cell[c][r] = s.cell[sc][sr];
    s.cell[sc][sr] = -1;
    selected = -1;
    return true;
}

// Serves both as the map of black cells for CrosswordStart and as the answer for CrosswordSolved.
// No word in it contains a Q, which matters because PlayCrossword keeps that key for quitting.
const char* const kCrosswordSolution[kCrosswordSize] = {
    "##GARNET##", "#S####M##O", "#A####E##N", "OPAL##RUBY", "#P####A##X",
    "#H##T#L#P#", "DIAMOND#E#", "#R##P###A#", "#E#JASPER#", "####Z###L#",
};

// These letters are only drawn; no code compares the player's marks with a solution. Words may run
// backwards: NOGARDEVAC read from the right is CAVE DRAGON.
const char* const kFindAWordRows[10] = {
    "DSKSILISAB", "OASPOLCYCP", "GAYEGOLEMC", "NBSRCRYRHR", "RTAUDTMIOO",
    "OHTNDUMPNC", "CCYRSEUMAL", "IRRDRHMAGI", "NOGARDEVAC", "UESUSAGEPH",
};

Crossword CrosswordStart() {
    Crossword c{};
    // Black cells are copied from the solution and letters become blanks, so the two grids share
    // one shape.
    for (int r = 0; r < kCrosswordSize; ++r)
        for (int k = 0; k < kCrosswordSize; ++k) c.cell[r][k] = kCrosswordSolution[r][k] == '#' ? '#' : ' ';
    c.cell[8][8] = kCrosswordSolution[8][8];  // the R given at the start
    return c;
}

// The whole grid is compared, black cells included. That works because CrosswordStart copies them
// and CrosswordWrite refuses to change them.
bool CrosswordSolved(const Crossword& c) {
    for (int r = 0; r < kCrosswordSize; ++r)
        for (int k = 0; k < kCrosswordSize; ++k)
            if (c.cell[r][k] != kCrosswordSolution[r][k]) return false;
    return true;
}

bool CrosswordWrite(Crossword& c, int row, int col, char letter) {
    // Bounds are tested before the cell is read. Only black cells are protected, so the letter
    // given at the start can be overwritten or blanked like the others.
    if (row < 0 || row >= kCrosswordSize || col < 0 || col >= kCrosswordSize || c.cell[row][col] == '#') return false;
    c.cell[row][col] = letter;
    return true;
}

// A value outside 1 to 10 also goes to 1, so one click brings any symbol back into range.
int NextLockSymbol(int symbol) { return symbol >= 10 || symbol < 1 ? 1 : symbol + 1; }

int16_t OrderPress(int16_t status, int orderNo) {
    // Button 0 starts the sequence whatever the status was. Pressing 0, 1, 2 gives status 1, 2, 3.
    if (orderNo == 0) return 1;
    // A wrong button drops the status to 0, which no button but 0 can match, so the player has to
    // begin again from the first one.
    return status == orderNo ? static_cast<int16_t>(status + 1) : 0;
}

// ---- Screens -----------------------------------------------------------------

namespace {

Character& Pc() { return gGame.pc; }

// Draws the common backdrop of the gambling tables into the back buffer. It comes before a table's
// own text and pictures, which go on top, and the caller flips.
void GameBoard(const char* title) {
    ComposeGameScreen({.emptyScroll = true});
    DrawSmallText(kMenuX, kMenuTop, title, kBlack);
    BlitAll(Back(), 100, 100, sprites.mediumScroll, true);
}

std::string BetLine(int bet) { return "Bet size is : " + std::to_string(bet) + " gp."; }

// The y given here has to be the one passed to DrawPlayQuit, or the clickable areas part from the
// drawn buttons: Shields uses 315, the other tables 310.
bool PlayPressed(int y) { return Clicked(125, y, 6, 'P'); }
bool QuitPressed(int y) { return Clicked(205, y, 6, 'Q', kVkEscape); }
void DrawPlayQuit(int y) {
    DrawStoneButton(125, y, 3, "Play");
    DrawStoneButton(205, y, 3, "Quit");
}

// Pays out a gross amount; the tables have already deducted the stake.
void Win(int payout) {
    Pc().gold += payout;
    PlaySoundEffect("sound/Cash.WAV");
}

// ---- Shields ----

constexpr int kShieldX[4] = {120, 200, 120, 200};
constexpr int kShieldY[4] = {140, 140, 230, 230};
constexpr int kShieldBack = 7;

// Draws the first `shown` shields face up and the rest as backs, so the same function serves the
// idle table, each step of the deal and the result. A non-empty line replaces the bet size.
void DrawShields(int bet, const std::array<int, 4>& faces, int shown, const std::string& line) {
    GameBoard("Playing 'Shields'...");
    DrawSmallText(140, 120, line.empty() ? BetLine(bet) : line, kBlack);
    for (int i = 0; i < 4; ++i) DrawPic(Back(), kShieldX[i], kShieldY[i], sprites.shieldPics, i < shown ? faces[i] : kShieldBack);
    DrawPlayQuit(315);
    if (Pc().gold < bet) {
        DrawSmallText(120, 160, "You have run out of money!", kBlack);
        DrawSmallText(120, 180, "We hope you enjoyed your", kBlack);
        DrawSmallText(120, 200, "stay and look forward to", kBlack);
        DrawSmallText(120, 220, "your future patronage.", kBlack);
    }
}

void Shields(int bet) {
    std::array<int, 4> faces{};
    int shown = 0;
    std::string line;
    for (;;) {
        DrawShields(bet, faces, shown, line);
        Flip();
        PollInput();
        // With less gold than the stake, Play does nothing and only Quit has an effect.
        if (PlayPressed(315) && Pc().gold >= bet) {
            Pc().gold -= bet;
            // The generator is seeded from the tick count at each deal, before the faces are drawn
            // from it.
            SeedRandom(CurrentHost().Ticks());
            // The draw runs from 1 to 7, while faces and their pictures count from 0.
            for (int& f : faces) f = RandomNumber(7) - 1;
            line.clear();
            // Five frames: all backs first, then one more face in each, with 400 ms between them.
            // All four faces are already fixed, so the deal is only display.
            for (shown = 0; shown <= 4; ++shown) {
                DrawShields(bet, faces, shown, line);
                Flip();
                if (shown < 4) Delay(400);
            }
            // The loop leaves the counter at 5; the table redraws with exactly four faces open
            // until the next deal.
            shown = 4;
            if (const int payout = ShieldsPayout(faces, bet); payout > 0) {
                Win(payout);
                line = "You win " + std::to_string(payout) + " gp!";
            }
        }
        if (QuitPressed(315)) return;
    }
}

// ---- Lucky Six ----

void DrawLuckySix(int bet, const std::array<int, 5>& dice, bool rolled) {
    GameBoard("Playing 'Lucky Six'...");
    DrawSmallText(140, 130, BetLine(bet), kBlack);
    DrawSmallText(140, 160, "Jackpot : " + std::to_string(kLuckySixJackpot * bet) + " gp.", kBlack);
    DrawPlayQuit(310);
    // Before the first roll the dice are all 0, which is no face of a die, so nothing is drawn for
    // them.
    if (!rolled) return;
    // Face 1 is picture 52 and face 6 is picture 57.
    for (int i = 0; i < 5; ++i) DrawPic(Back(), 130 + 25 * i, 190, sprites.framePics, 51 + dice[i]);
    const int sixes = static_cast<int>(std::count(dice.begin(), dice.end(), 6));
    if (sixes == 5) {
        DrawSmallText(130, 230, "JACKPOT!", kBlack);
        DrawSmallText(130, 260, "You win " + std::to_string(LuckySixPayout(dice, bet)) + " gp!", kBlack);
    } else if (sixes > 0) {
        DrawSmallText(130, 230,
                      "You win : " + std::to_string(sixes) + " x " + std::to_string(bet) + " = " +
                          std::to_string(LuckySixPayout(dice, bet)) + " gp.",
                      kBlack);
    }
}

void LuckySix(int bet) {
    std::array<int, 5> dice{};
    bool rolled = false;
    for (;;) {
        DrawLuckySix(bet, dice, rolled);
        Flip();
        PollInput();
        if (PlayPressed(310) && Pc().gold >= bet) {
            Pc().gold -= bet;
            for (int& d : dice) d = RandomNumber(6);
            rolled = true;
            // Without a six the payout is 0, and skipping Win also keeps the cash sound from
            // playing.
            if (std::count(dice.begin(), dice.end(), 6) > 0) Win(LuckySixPayout(dice, bet));
        }
        if (QuitPressed(310)) return;
    }
}

// ---- Fortune Wheel ----

void DrawWheel(int bet, int chosen) {
    GameBoard("Playing 'Fortune Wheel'");
    DrawSmallText(140, 130, BetLine(bet), kBlack);
    DrawSmallText(125, 160, "Bet on number (1-30) :", kBlack);
    DrawLabelBar(125, 180, 2, std::to_string(chosen));
    DrawPlayQuit(310);
}

void FortuneWheel(int bet) {
    int chosen = 1;
    for (;;) {
        DrawWheel(bet, chosen);
        Flip();
        PollInput();
        // A click on the number's label opens the entry field in the same spot.
        if (AreaClicked(125, 180, 40, 20, 0, 1, kVkLButton, 0))
            {
            bool escaped = false;
            const int typed = EnterNumber(125, 180, 2, 2, 1, kWheelNumbers, &escaped);
            // An abandoned entry leaves the earlier number in place.
            if (!escaped) chosen = typed;
        }
        if (PlayPressed(310) && Pc().gold >= bet) {
            // The stake goes before the result is drawn, so the payout has no need to return it
            // separately.
            Pc().gold -= bet;
            const int result = RandomNumber(kWheelNumbers);
            DrawWheel(bet, chosen);
            DrawSmallText(125, 210, "The wheel spins...", kBlack);
            Flip();
            Delay(1500);
            DrawPic(Back(), 160, 230, sprites.framePics, 38);
            // A single digit starts 3 pixels further right, so that it sits as central on the
            // picture as two digits do.
            DrawSmallText(result < 10 ? 167 : 164, 236, std::to_string(result), kBlack);
            if (const int payout = WheelPayout(chosen, result, bet); payout > 0) {
                Win(payout);
                DrawSmallText(125, 260, "You win " + std::to_string(payout) + " gp!", kBlack);
            } else {
                DrawSmallText(125, 260, "You loose!", kBlack);
            }
            Flip();
            // Holds the result on screen: the next pass redraws the table without it.
            Delay(2000);
        }
        if (QuitPressed(310)) return;
    }
}

// ---- Puzzles ----

bool QuitPuzzle() { return Clicked(320, 380, 8, 'Q', kVkEscape); }

void DrawLinesFrom(int x, int y, int step, std::initializer_list<const char*> lines) {
    for (const char* l : lines) {
        DrawSmallText(x, y, l, kBlack);
        y += step;
    }
}

void DrawTowers(const Towers& t, int selected) {
    ComposeGameScreen({.emptyScroll = true});
    BlitAll(Back(), 5, 5, sprites.bigScroll, true);
    for (int i = 0; i < 16; ++i) DrawPic(Back(), 50 + 20 * i, 200, sprites.framePics, 30);
    for (int p = 0; p < 3; ++p) {
        const int x = 100 + 100 * p;
        for (int k = 0; k < 5; ++k) DrawPic(Back(), x, 110 + 20 * k, sprites.framePics, 31);
        DrawPic(Back(), x, 215, sprites.framePics, selected == p ? 35 : 34);
        constexpr int kPlaceY[4] = {123, 144, 165, 186};
        for (int k = 0; k < 4; ++k) {
            const int bar = t.pole[p][k];
            if (bar == 0) continue;
            // The colour offset is taken off to get the width in pieces: bar 7 is green and 3
            // wide, bar 3 is red and 3 wide.
            const int width = bar > 4 ? bar - 4 : bar;
            // The pieces are 20 apart and centred on x + 10. For width 3 on the middle pole, x is
            // 200 and the pieces start at 180, 200 and 220. The widest bar takes 80 pixels, so
            // bars on poles 100 apart do not meet.
            for (int piece = 0; piece < width; ++piece)
                DrawPic(Back(), x + 10 - 10 * width + 20 * piece, kPlaceY[k], sprites.framePics, bar > 4 ? 33 : 32);
        }
    }
    DrawLinesFrom(60, 280, 18,
                  {"Move the bars between the poles to form two pyramids -",
                   "a red one and a green one. Only the top most bar",
                   "on each pole can be moved. Click on the arrows",
                   "underneath each pole to highlight and move the", "bars around."});
    DrawStoneButton(320, 380, 4, "Quit");
}

bool PlayTowers() {
    // The draw from 1 to 5 is shifted to the layout numbers 0 to 4.
    Towers t = TowersLayout(RandomNumber(5) - 1);
    int selected = -1;
    for (;;) {
        DrawTowers(t, selected);
        Flip();
        PollInput();
        for (int p = 0; p < 3; ++p) {
            // Each pole answers to its arrow and to the digit keys 1 to 3.
            if (!AreaClicked(100 + 100 * p, 215, 20, 20, '1' + p, 1, kVkLButton, 0)) continue;
            // The first press picks a source and is ignored on an empty pole; the second names the
            // target. A full target is refused and the source stays selected.
            if (selected < 0) {
                if (PoleHasBar(t, p)) selected = p;
            } else if (!PoleFull(t, p)) {
                // Choosing the source again when it has a free place puts the bar back and simply
                // ends the selection.
                TowersMove(t, selected, p);
                selected = -1;
            }
        }
        if (TowersSolved(t)) return true;
        if (QuitPuzzle()) return false;
    }
}

constexpr int kSelectedShieldMark = 36;

void DrawSliding(const Sliding& s, int selected) {
    ComposeGameScreen({.emptyScroll = true});
    BlitAll(Back(), 5, 5, sprites.bigScroll, true);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            if (s.cell[c][r] < 0) continue;
            DrawPic(Back(), 100 + 80 * c, 50 + 82 * r, sprites.shieldPics, s.cell[c][r]);
            // Drawn after the shield so that the mark lies on top of it.
            if (selected == c * 3 + r) DrawPic(Back(), 100 + 80 * c, 50 + 82 * r, sprites.framePics, kSelectedShieldMark);
        }
    DrawLinesFrom(60, 320, 18,
                  {"This is a 'sliding tile puzzle'. Click on a shield",
                   "to select it, then click on its destination. To",
                   "win, place the shields in the correct order, leaving",
                   "the top-left and bottom-right slots blank."});
    DrawStoneButton(320, 380, 4, "Quit");
}

bool PlaySliding() {
    Sliding s = SlidingStart();
    int selected = -1;
    for (;;) {
        DrawSliding(s, selected);
        Flip();
        PollInput();
        // The click areas repeat the positions used in DrawSliding; columns are 80 apart but only
        // 70 wide, so a click between two columns hits nothing. SlidingClick's result is not
        // needed, as the board is tested on every pass.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                if (AreaClicked(100 + 80 * c, 50 + 82 * r, 70, 82, 0, 0, kVkLButton, 0)) SlidingClick(s, c, r, selected);
        if (SlidingSolved(s)) return true;
        if (QuitPuzzle()) return false;
    }
}

// Board cells are 20 pixels square and start here. Drawing and click tests both go through CellX
// and CellY, which keeps them in step.
constexpr int kGridX = 100, kGridY = 60;
int CellX(int x) { return kGridX + 20 * x; }
int CellY(int y) { return kGridY + 20 * y; }

// The 12 x 12 board: its frame ring, the numbers around it and the inner cells.
void DrawLetterBoard(int cells, bool framed) {
    ComposeGameScreen({.emptyScroll = true});
    BlitAll(Back(), 5, 5, sprites.bigScroll, true);
    // The find-a-word board wants the scroll alone and draws its letters from cell 0; the
    // crossword has the frame in cell 0 and its letters from cell 1.
    if (!framed) return;
    for (int i = 0; i < cells; ++i) {
        DrawSmallText(CellX(i) + 4, kGridY - 14, std::to_string(i + 1), kBlack);
        DrawSmallText(kGridX - 18, CellY(i) + 6, std::to_string(i + 1), kBlack);
        for (int j = 0; j < cells; ++j)
            if (i == 0 || j == 0 || i == cells - 1 || j == cells - 1) DrawPic(Back(), CellX(i), CellY(j), sprites.framePics, 30);
    }
}

void DrawCrossword(const Crossword& c, int selX, int selY) {
    DrawLetterBoard(12, true);
    for (int r = 0; r < kCrosswordSize; ++r)
        for (int k = 0; k < kCrosswordSize; ++k) {
            // The inner grid sits one cell inside the frame, so row 0, column 0 is drawn at board
            // cell (1, 1), pixel (120, 80).
            const int x = CellX(k + 1), y = CellY(r + 1);
            if (c.cell[r][k] == '#') {
                DrawPic(Back(), x, y, sprites.framePics, 31);
                continue;
            }
            DrawPic(Back(), x, y, sprites.framePics, 11);
            if (c.cell[r][k] != ' ') DrawSmallText(x + 7, y + 6, std::string(1, c.cell[r][k]), kBlack);
        }
    // The selection is in board cells already and takes no offset, unlike the grid indices above.
    DrawPic(Back(), CellX(selX), CellY(selY), sprites.framePics, kSelectedShieldMark);
    DrawLinesFrom(60, 318, 12,
                  {"Complete the crossword puzzle to win. Use arrow keys or",
                   "mouse to highlight a square and letter keys to add a", "letter."});
    DrawStoneButton(320, 380, 4, "Quit");
}

bool PlayCrossword() {
    Crossword c = CrosswordStart();
    int selX = 1, selY = 1;  // in board cells; the inner area is 1..10
    for (;;) {
        DrawCrossword(c, selX, selY);
        Flip();
        PollInput();
        for (int x = 1; x <= kCrosswordSize; ++x)
            for (int y = 1; y <= kCrosswordSize; ++y)
                if (AreaClicked(CellX(x), CellY(y), 20, 20, 0, 0, kVkLButton, 0)) selX = x, selY = y;
        // The arrow keys stop at the inner edge, which keeps the selection off the frame and the
        // indices passed to CrosswordWrite within 0 to 9.
        if (KeyPressed(kVkLeft)) selX = std::max(1, selX - 1);
        if (KeyPressed(kVkRight)) selX = std::min(kCrosswordSize, selX + 1);
        if (KeyPressed(kVkUp)) selY = std::max(1, selY - 1);
        if (KeyPressed(kVkDown)) selY = std::min(kCrosswordSize, selY + 1);
        // Blanking cannot complete the puzzle, so no solved test follows it.
        if (KeyPressed(kVkSpace)) CrosswordWrite(c, selY - 1, selX - 1, ' ');
        for (int k = 'A'; k <= 'Z'; ++k) {
            if (k == 'Q' || !KeyPressed(k)) continue;  // Q quits
            // The row comes from selY and the column from selX, each less the frame. A letter on a
            // black cell is refused, and the solved test runs only after one was really written.
            if (CrosswordWrite(c, selY - 1, selX - 1, static_cast<char>(k)) && CrosswordSolved(c)) return true;
        }
        if (QuitPuzzle()) return false;
    }
}

void DrawFindAWord(const bool (&marked)[10][10]) {
    DrawLetterBoard(10, false);
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 10; ++k) {
            const int x = CellX(k), y = CellY(r);
            if (marked[r][k]) DrawPic(Back(), x, y, sprites.framePics, 33);
            DrawSmallText(x + 7, y + 6, std::string(1, kFindAWordRows[r][k]), marked[r][k] ? kWhite : kBlack);
        }
    DrawLinesFrom(60, 298, 12,
                  {"This is a find-a-word puzzle. Locate the names of", "various monsters and 'colour' the letters by ",
                   "clicking on them. A secret 7 letter word will", "be revealed by the remaining letters."});
    DrawStoneButton(320, 380, 4, "Done");
}

// Returns nothing because the marks are never judged: the player reads the word and leaves. They
// are local, so the next visit starts with a clear board.
void PlayFindAWord() {
    bool marked[10][10] = {};
    for (;;) {
        DrawFindAWord(marked);
        Flip();
        PollInput();
        // A second click on a letter takes its mark away again.
        for (int r = 0; r < 10; ++r)
            for (int k = 0; k < 10; ++k)
                if (AreaClicked(CellX(k), CellY(r), 20, 20, 0, 0, kVkLButton, 0)) marked[r][k] = !marked[r][k];
        if (Clicked(320, 380, 8, 'D', kVkEscape)) return;
    }
}

// Common ending of a solved puzzle. The player reads the message first and the event's flag
// changes after it; an abandoned puzzle never gets here and leaves the flag alone.
void Solved(const PuzzleWords& w, const char* message) {
    PlaySoundEffect("sound/Click.WAV");
    ComposeGameScreen({.emptyScroll = true});
    ShowMessage(200, 160, message, "");
    ApplyFlagOp(w.successFlag, w.successOp, w.successValue);
}

// ---- The lock ----

void DrawLock(const int (&symbols)[5]) {
    ComposeGameScreen({.emptyScroll = true});
    BlitAll(Back(), 180, 180, sprites.smallScroll, true);
    // Symbols 1 to 10 are the pictures 60 to 69.
    for (int i = 0; i < 5; ++i) DrawPic(Back(), 215 + 30 * i, 210, sprites.framePics, 59 + symbols[i]);
    DrawSmallText(215, 250, "Click on icons to change.", kBlack);
    DrawStoneButton(260, 290, 3, "Done");
}

void OpenLock(const AlienCodeWords& w) {
    int symbols[5];
    // The start is random on each visit, so progress on the lock is not kept after leaving.
    for (int& s : symbols) s = RandomNumber(10);
    for (;;) {
        DrawLock(symbols);
        Flip();
        PollInput();
        bool changed = false;
        for (int i = 0; i < 5; ++i)
            if (AreaClicked(215 + 30 * i, 210, 20, 20, 0, 1, kVkLButton, 0)) {
                symbols[i] = NextLockSymbol(symbols[i]);
                changed = true;
            }
        // Only a click opens it: a start that happens to match waits for one.
        if (changed && std::equal(std::begin(symbols), std::end(symbols), std::begin(w.code))) {
            // The picture on screen still shows the symbols before the last click, so the matching
            // row is drawn once more before the lock opens.
            DrawLock(symbols);
            Flip();
            ApplyFlagOp(w.successFlag, w.successOp, w.successValue);
            PlaySoundEffect("sound/Alien.WAV");
            Delay(300);
            return;
        }
        if (Clicked(260, 290, 6, kVkEscape, 'D')) return;
    }
}

}  // namespace

// ---- Handlers ----------------------------------------------------------------

void GambleEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    // The words are copied, so the game works on its own values and not through the event pointer.
    const GambleWords w = ev->gamble;
    DrawPrompt(ev->activeText, "(P)lay");
    // A played game returns straight from the handler; only an unknown type comes round to the
    // prompt again.
    for (;;) {
        if (!PromptChoice('P')) return;
        // A negative bet from a file would pay for playing.
        const int bet = std::max<int>(0, w.betSize);
        switch (w.gameType) {
            case 0: Shields(bet); return;
            case 1: LuckySix(bet); return;
            case 2: FortuneWheel(bet); return;
            default: break;  // an unknown game: Play does nothing
        }
    }
}

void PuzzleEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const PuzzleWords w = ev->puzzle;
    DrawPrompt(ev->activeText, "(P)lay");
    // Each puzzle builds its state on entry, so giving up and coming back starts afresh. The flag
    // operation runs only behind a true result, and the find-a-word puzzle has none to give.
    for (;;) {
        if (!PromptChoice('P')) return;
        switch (w.puzzleType) {
            case 0:
                if (PlayTowers()) Solved(w, "You hear a faint click!");
                return;
            case 1:
                if (PlaySliding()) Solved(w, " You hear a faint click!");
                return;
            case 2:
                if (PlayCrossword()) Solved(w, "You hear a faint click!");
                return;
            case 3: PlayFindAWord(); return;
            default: break;  // an unknown puzzle: Play does nothing
        }
    }
}

void AlienCodeEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const AlienCodeWords w = ev->alienCode;
    DrawPrompt(ev->activeText, "(I)nvestigate");
    if (PromptChoice('I')) OpenLock(w);
}

void OrderSwitchEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const OrderWords w = ev->order;
    DrawPrompt(ev->activeText, "(P)ush button");
    if (!PromptChoice('P')) return;
    // The status lives in a single flag which all buttons of one sequence have to name; each press
    // reads it and writes back the next step or the reset.
    SetFlag(w.statusFlag, OrderPress(GetFlag(w.statusFlag), w.orderNo));
    PlaySoundEffect("sound/Order" + std::to_string(w.soundNo) + ".wav");
    Delay(150);
}

void SearchEvent(int type, int x, int y, int dx, int dy) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const SearchWords w = ev->search;
    // Read before anything else happens, because the flag is set further down and the sound
    // depends on the earlier state.
    const bool firstSearch = GetFlag(w.picFlag) == 0;
    // Something is offered only while it lies there by the one presence rule.
    if (w.itemFlag != 0 && !IsFloorEmpty(type, x, y, 0)) {
        if (!firstSearch) PlaySoundEffect("sound/Text.WAV");
        InvestigateScreen(x, y, type, 0, 0);
    } else {
        HoldMove(dx, dy);
        display.skipRedraw = false;  // a bump against a wall still redraws
    }
    // Done once per place, whether or not an item was on offer, so a search that turns up nothing
    // can still trigger the event's flag.
    if (firstSearch) {
        SetFlag(w.picFlag, 1);
        ApplyFlagOp(w.successFlag, w.successOp, w.successValue);
    }
}

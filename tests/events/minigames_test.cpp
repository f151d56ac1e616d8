#include "events/minigames.h"

#include <cstring>
#include <map>
#include <queue>
#include <regex>

#include "event_fixture.h"
#include "events/dispatcher.h"
#include "rules/random.h"

namespace playtest {
namespace {

class MiniGamesTest : public EventTest {
protected:
    static std::string Repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
    // The number in the pattern's first group on the first trace line matching it; 0 for none.
    long FirstNumber(const std::string& pattern) const {
        const std::regex re(pattern);
        for (const std::string& l : host->TraceLines()) {
            std::smatch m;
            if (std::regex_search(l, m, re)) return std::stol(m[1]);
        }
        return 0;
    }
};

// ---- Payouts -----------------------------------------------------------------

TEST_F(MiniGamesTest, ShieldsPayouts) {
    struct Case {
        std::array<int, 4> faces;
        int times;
    } cases[] = {
        {{3, 3, 3, 3}, 300}, {{2, 2, 5, 5}, 10}, {{2, 5, 2, 5}, 10}, {{2, 2, 2, 5}, 10}, {{6, 0, 6, 6}, 10},
        {{1, 2, 3, 4}, 0},   {{1, 1, 2, 3}, 0},  {{0, 6, 3, 1}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShieldsPayout(c.faces, 7), 7 * c.times) << c.faces[0] << c.faces[1] << c.faces[2] << c.faces[3];
}

TEST_F(MiniGamesTest, LuckySixAndWheelPayouts) {
    EXPECT_EQ(LuckySixPayout({1, 2, 3, 4, 5}, 10), 0);
    EXPECT_EQ(LuckySixPayout({6, 2, 6, 4, 5}, 10), 20);
    EXPECT_EQ(LuckySixPayout({6, 6, 6, 6, 5}, 10), 40);
    EXPECT_EQ(LuckySixPayout({6, 6, 6, 6, 6}, 10), 75000) << "the jackpot instead of 5 x bet";
    EXPECT_EQ(WheelPayout(7, 7, 10), 250);
    EXPECT_EQ(WheelPayout(7, 8, 10), 0);
}

TEST_F(MiniGamesTest, ShieldsWithExactlyTheBet) {
    PutEast(EventType::Gamble).gamble = {10, 0, 0};
    Pc().gold = 10;
    Touch("press P\npress P\npress Q\n");
    EXPECT_TRUE(Traced("Playing 'Shields'..."));
    EXPECT_TRUE(Traced(At(140, 120, "Bet size is : 10 gp.")));
    // One play on exactly the bet; what it won is all there is.
    EXPECT_EQ(Pc().gold, FirstNumber("\"You win ([0-9]+) gp!\""));
    if (Pc().gold < 10) {
        EXPECT_TRUE(Traced(At(120, 160, "You have run out of money!")));
    }
}

TEST_F(MiniGamesTest, ShieldsPlaysKeepTheBooks) {
    PutEast(EventType::Gamble).gamble = {5, 0, 0};
    Pc().gold = 1000;
    Touch("press P\n" + Repeat("press P\n", 60) + "press Escape\n");
    // A win's line stands until the next play brings the bet line back.
    const std::regex win("\"You win ([0-9]+) gp!\"");
    long total = 0;
    bool counted = false;
    for (const std::string& l : host->TraceLines()) {
        if (l.find("Bet size is : 5 gp.") != std::string::npos) counted = false;
        std::smatch m;
        if (!counted && std::regex_search(l, m, win)) {
            total += std::stol(m[1]);
            counted = true;
        }
    }
    EXPECT_EQ(Pc().gold, 1000 - 60 * 5 + total);
    EXPECT_GT(total, 0) << "60 plays should win something";
}

TEST_F(MiniGamesTest, LuckySixLines) {
    PutEast(EventType::Gamble).gamble = {10, 1, 0};
    Pc().gold = 1000;
    Touch("press P\n" + Repeat("press P\n", 50) + "press Q\n");
    EXPECT_TRUE(Traced("Playing 'Lucky Six'..."));
    EXPECT_TRUE(Traced(At(140, 160, "Jackpot : 75000 gp.")));
    // Every result line multiplies out.
    const std::regex line("\"You win : ([0-9]) x 10 = ([0-9]+) gp.\"");
    int lines = 0;
    for (const std::string& l : host->TraceLines()) {
        std::smatch m;
        if (!std::regex_search(l, m, line)) continue;
        ++lines;
        EXPECT_EQ(std::stoi(m[1]) * 10, std::stoi(m[2]));
    }
    EXPECT_GT(lines, 0);
    EXPECT_TRUE(Traced("sound sound/Cash.WAV"));
    EXPECT_EQ(Pc().gold % 10, 0);
    EXPECT_LT(Pc().gold, 1500);
}

TEST_F(MiniGamesTest, TheWheelPaysOnItsNumber) {
    PutEast(EventType::Gamble).gamble = {2, 2, 0};
    Pc().gold = 200;
    // Bet on 17 (typed into the bar), then spin 60 times.
    Touch("press P\nclick 130 185\ntype 17\npress Enter\n" + Repeat("press P\n", 60) + "press Q\n");
    EXPECT_TRUE(Traced("Playing 'Fortune Wheel'"));
    const int wins = CountTrace("\"You win 50 gp!\"");
    EXPECT_EQ(CountTrace("\"You loose!\"") + wins, 60);
    EXPECT_EQ(Pc().gold, 200 - 60 * 2 + wins * 50);
    EXPECT_TRUE(Traced(At(135, 186, "17")));
}

TEST_F(MiniGamesTest, UnknownGamesAndPuzzlesDoNothing) {
    PutEast(EventType::Gamble).gamble = {10, 3, 0};
    Pc().gold = 50;
    Touch("press P\npress P\npress L\n");
    EXPECT_EQ(Pc().gold, 50);
    EXPECT_FALSE(Traced("Playing"));
    // A negative bet from a level file plays for nothing rather than paying.
    Start(1, 10, 10);
    PutEast(EventType::Gamble).gamble = {-10, 1, 0};
    Pc().gold = 0;
    Touch("press P\npress P\npress Q\n");
    EXPECT_TRUE(Traced("Bet size is : 0 gp."));
    EXPECT_EQ(Pc().gold, 0);
    Start(1, 10, 10);
    PutEast(EventType::Puzzle).puzzle = {9, 600, FlagOp::Set, 1};
    Touch("press P\npress L\n");
    EXPECT_EQ(Flag(600), 0);
    EXPECT_FALSE(Traced("Quit"));
}

// ---- Puzzles -------------------------------------------------------------------

TEST_F(MiniGamesTest, TowersMoves) {
    for (int l = 0; l < 5; ++l) {
        const Towers t = TowersLayout(l);
        int seen = 0;
        for (const auto& p : t.pole)
            for (int8_t b : p)
                if (b) seen |= 1 << b;
        EXPECT_EQ(seen, 0x1FE) << "layout " << l << " holds bars 1..8 once";
    }
    // Onto its own pole: the pole stays as it was.
    Towers t = TowersLayout(0);
    const Towers before = t;
    ASSERT_TRUE(TowersMove(t, 0, 0));
    EXPECT_EQ(0, std::memcmp(&t, &before, sizeof t));
    // A full pole takes nothing; an empty one gives nothing.
    Towers full = TowersLayout(1);
    EXPECT_FALSE(TowersMove(full, 1, 0));
    Towers empty = TowersLayout(3);
    EXPECT_FALSE(TowersMove(empty, 1, 0));
    // A move goes top to top.
    ASSERT_TRUE(TowersMove(t, 2, 1));
    EXPECT_EQ(t.pole[1][0], 3);
    EXPECT_EQ(t.pole[2][2], 0);
    // Either pyramid on either pole.
    Towers solved{{{1, 2, 3, 4}, {0, 0, 0, 0}, {5, 6, 7, 8}}};
    EXPECT_TRUE(TowersSolved(solved));
    Towers swapped{{{0, 0, 0, 0}, {5, 6, 7, 8}, {1, 2, 3, 4}}};
    EXPECT_TRUE(TowersSolved(swapped));
    Towers mixed{{{1, 2, 3, 8}, {0, 0, 0, 0}, {5, 6, 7, 4}}};
    EXPECT_FALSE(TowersSolved(mixed));
}

TEST_F(MiniGamesTest, TowersSelectionThroughTheScreen) {
    PutEast(EventType::Puzzle).puzzle = {0, 600, FlagOp::Set, 1};
    // Select pole 2, then pole 2 again: the same bar back on its own pole.
    Touch("press P\npress 2\npress 2\npress Q\n");
    EXPECT_TRUE(Traced("Move the bars between the poles to form two pyramids -"));
    EXPECT_EQ(Flag(600), 0);
    EXPECT_FALSE(Traced("You hear a faint click!"));
}

// The fewest clicks that solve the sliding shields, found by a search.
std::vector<std::pair<int, int>> SlidingSolution() {
    auto key = [](const Sliding& s) { return std::string(reinterpret_cast<const char*>(s.cell), 9); };
    std::map<std::string, std::pair<std::string, std::pair<int, int>>> from;  // state -> (previous, move)
    std::queue<Sliding> q;
    const Sliding start = SlidingStart();
    q.push(start);
    from[key(start)] = {"", {-1, -1}};
    while (!q.empty()) {
        Sliding s = q.front();
        q.pop();
        if (SlidingSolved(s)) {
            std::vector<std::pair<int, int>> moves;
            for (std::string k = key(s); !from[k].first.empty(); k = from[k].first) moves.push_back(from[k].second);
            return {moves.rbegin(), moves.rend()};
        }
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) {
                if (s.cell[c][r] < 0) continue;
                for (int e = 0; e < 9; ++e) {
                    Sliding n = s;
                    int sel = -1;
                    SlidingClick(n, c, r, sel);
                    if (sel < 0 || !SlidingClick(n, e / 3, e % 3, sel)) continue;
                    if (from.count(key(n))) continue;
                    from[key(n)] = {key(s), {c * 3 + r, e}};
                    q.push(n);
                }
            }
    }
    return {};
}

TEST_F(MiniGamesTest, SlidingShieldsSolvedInTheirShortestMoves) {
    // Rules first: only beside an empty place; a second click deselects.
    Sliding s = SlidingStart();
    int sel = -1;
    SlidingClick(s, 1, 1, sel);
    EXPECT_EQ(sel, -1) << "the middle has no empty neighbour";
    SlidingClick(s, 0, 1, sel);
    EXPECT_EQ(sel, 1);
    SlidingClick(s, 0, 1, sel);
    EXPECT_EQ(sel, -1);
    SlidingClick(s, 0, 1, sel);
    EXPECT_FALSE(SlidingClick(s, 2, 2, sel)) << "not beside the selected shield";
    // Both corners must end empty.
    Sliding nearly{{{1, -1, 0}, {3, 2, 6}, {5, 4, -1}}};
    EXPECT_FALSE(SlidingSolved(nearly));

    const auto moves = SlidingSolution();
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.size(), 12u);
    PutEast(EventType::Puzzle).puzzle = {1, 600, FlagOp::Set, 4};
    std::string script = "press P\n";
    auto clickPlace = [](int p) {
        return "click " + std::to_string(130 + 80 * (p / 3)) + " " + std::to_string(90 + 82 * (p % 3)) + "\n";
    };
    for (const auto& m : moves) script += clickPlace(m.first) + clickPlace(m.second);
    Touch(script + "press Enter\n");
    EXPECT_EQ(Flag(600), 4);
    EXPECT_TRUE(Traced("\" You hear a faint click!\""));
    EXPECT_TRUE(Traced("sound sound/Click.WAV"));
}

TEST_F(MiniGamesTest, TheCrosswordsLastLetter) {
    Crossword c = CrosswordStart();
    EXPECT_EQ(c.cell[8][8], 'R');
    EXPECT_FALSE(CrosswordWrite(c, 0, 0, 'A')) << "a black cell";
    for (int r = 0; r < kCrosswordSize; ++r)
        for (int k = 0; k < kCrosswordSize; ++k)
            if (c.cell[r][k] != '#') c.cell[r][k] = kCrosswordSolution[r][k];
    EXPECT_TRUE(CrosswordSolved(c));
    CrosswordWrite(c, 3, 0, 'X');
    EXPECT_FALSE(CrosswordSolved(c));
    CrosswordWrite(c, 3, 0, 'O');
    EXPECT_TRUE(CrosswordSolved(c)) << "retyping the one wrong letter solves it";

    // Through the screen: every letter but the given R, each cell clicked;
    // the puzzle closes on the last one.
    PutEast(EventType::Puzzle).puzzle = {2, 600, FlagOp::Add, 2};
    std::string script = "press P\n";
    for (int r = 0; r < kCrosswordSize; ++r)
        for (int k = 0; k < kCrosswordSize; ++k) {
            const char want = kCrosswordSolution[r][k];
            if (want == '#' || (r == 8 && k == 8)) continue;
            script += "click " + std::to_string(100 + 20 * (k + 1) + 5) + " " + std::to_string(60 + 20 * (r + 1) + 5) +
                      "\npress " + std::string(1, want) + "\n";
        }
    // A wrong letter first on row 1's last cell would keep it open; the arrows stay inside.
    Touch(script + "press Enter\n");
    EXPECT_EQ(Flag(600), 2);
    EXPECT_TRUE(Traced("\"You hear a faint click!\""));
}

TEST_F(MiniGamesTest, CrosswordLettersNeedTheRightCell) {
    PutEast(EventType::Puzzle).puzzle = {2, 600, FlagOp::Set, 1};
    // At (1, 1), a black cell: A writes nothing. Up and Left stay inside; Right twice reaches G's cell.
    Touch("press P\npress A\npress Up\npress Left\npress Right\npress Right\npress G\npress Q\n");
    EXPECT_EQ(Flag(600), 0);
    EXPECT_FALSE(Traced("\"A\""));
    EXPECT_TRUE(Traced("\"G\""));
}

TEST_F(MiniGamesTest, FindAWordHasNoPrize) {
    PutEast(EventType::Puzzle).puzzle = {3, 600, FlagOp::Set, 1};
    Touch("press P\nclick 105 65\nclick 105 65\nclick 125 65\npress D\n");
    EXPECT_TRUE(Traced("This is a find-a-word puzzle. Locate the names of"));
    EXPECT_EQ(Flag(600), 0);
}

// ---- Lock, order buttons and search ---------------------------------------------

TEST_F(MiniGamesTest, TheLockOpensOnlyAtItsExactCode) {
    EXPECT_EQ(NextLockSymbol(10), 1);
    EXPECT_EQ(NextLockSymbol(3), 4);
    Event& e = PutEast(EventType::AlienCode);
    e.alienCode = {{3, 10, 1, 7, 5}, 600, FlagOp::Set, 1};
    // The start is drawn from the generator: see it first, then set the dials.
    SeedRandom(77);
    int start[5];
    for (int& s : start) s = RandomNumber(10);
    std::string script = "press I\n";
    int clicks[5];
    for (int i = 0; i < 5; ++i) {
        clicks[i] = (e.alienCode.code[i] - start[i] + 10) % 10;
        if (i == 4 && clicks[i] == 0) clicks[i] = 10;  // the last dial must be clicked to test
    }
    // All but one more click on the last dial: one short, still shut.
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < clicks[i] - (i == 4 ? 1 : 0); ++k)
            script += "click " + std::to_string(220 + 30 * i) + " 215\n";
    SeedRandom(77);
    Touch(script + "press D\n");
    EXPECT_EQ(Flag(600), 0);
    SeedRandom(77);
    Touch(script + "click 340 215\n");
    EXPECT_EQ(Flag(600), 1);
    EXPECT_TRUE(Traced("sound sound/Alien.WAV"));
}

TEST_F(MiniGamesTest, OrderButtons) {
    struct Case {
        int16_t status;
        int order;
        int16_t after;
    } cases[] = {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {1, 2, 0}, {3, 1, 0}, {3, 0, 1}, {0, 2, 0}};
    for (const Case& c : cases) EXPECT_EQ(OrderPress(c.status, c.order), c.after) << c.status << " " << c.order;
    // Three buttons in a row, pressed 0, 1, 2 through the game loop.
    for (int i = 0; i < 3; ++i) {
        Event b = NewEvent(EventType::Order);
        b.order = {610, static_cast<int16_t>(i), static_cast<int16_t>(i + 1)};
        b.activeText = kNoText;
        Put(11, 9 + i, b);
    }
    SaveAs(1);
    Start(1, 10, 10);
    Play("press Up\npress Right\npress P\nwait 200\npress Down\npress Right\npress P\nwait 200\npress Down\n"
         "press Right\npress P\nwait 200\n");
    EXPECT_EQ(Flag(610), 3);
    EXPECT_TRUE(Traced("sound sound/Order3.wav"));
    // A wrong button drops the count.
    Play("press Right\npress P\nwait 200\n");
    EXPECT_EQ(Flag(610), 0);
}

TEST_F(MiniGamesTest, SearchingScenery) {
    Event& e = PutEast(EventType::Search);
    e.search.itemFlag = 620;
    e.search.item = 41;
    e.search.picFlag = 621;
    e.search.successFlag = 622;
    e.search.successOp = FlagOp::Add;
    e.search.successValue = 1;
    NameItem(41, "Rope", ItemType::Rope);
    // The first search: the item is offered, the picture turns, the prize once.
    Touch("press D\n");
    EXPECT_EQ(Flag(621), 1);
    EXPECT_EQ(Flag(622), 1);
    EXPECT_FALSE(Traced("sound sound/Text.WAV"));
    EXPECT_TRUE(Traced("Rope"));
    // Again: the sound, the item taken this time; no second prize.
    Touch("press 1\npress D\n");
    EXPECT_TRUE(Traced("sound sound/Text.WAV"));
    EXPECT_TRUE(InventoryHas(41));
    EXPECT_EQ(Flag(620), -1);
    EXPECT_EQ(Flag(622), 1);
    // Taken: a bump, no screen, and the redraw goes on.
    Touch("");
    EXPECT_FALSE(Traced("Rope"));
    EXPECT_FALSE(display.skipRedraw);
    // No item at all is a bump as well.
    Start(1, 10, 10);
    Event& none = PutEast(EventType::Search);
    none.search = {};
    none.search.itemFlag = 630;
    none.search.item = 0;
    none.search.picFlag = 631;
    Touch("");
    EXPECT_FALSE(Traced("Done"));
    EXPECT_EQ(Flag(631), 1);
}

}  // namespace
}  // namespace playtest

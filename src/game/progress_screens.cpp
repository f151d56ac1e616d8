/*
 * Shows the quest log, the rune pages, the status messages and the affliction legend, each over
 * the normal game screen. A paged screen is composed on the back buffer and flipped once, then a
 * loop polls input and draws again when the page or view has changed. QuestLog and RunePages
 * return with their last page still on screen, so the caller must redraw the game. StatusClicks
 * restores the view itself.
 */
#include "game/progress_screens.h"

#include <cstring>
#include <string>

#include "data/database.h"
#include "data/game_state.h"
#include "game/view.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/surface.h"
#include "platform/widgets.h"
#include "rules/progression.h"

namespace {

// Shared by drawing and click tests so that they stay in line. The width passed to Clicked is
// twice the one passed to DrawStoneButton: 2 and 4 for "Prev", 7 and 14 for the debt button.
constexpr int kButtonY = 385;
constexpr int kQuestX = 50, kQuestTop = 92, kQuestStep = 12;

// Copes with a fixed-size text field that is filled to its last byte and has no zero at the end.
std::string Bounded(const char* s, size_t n) { return std::string(s, strnlen(s, n)); }

void QuestHeading() {
    ComposeGameScreen({.bigScroll = true});
    DrawBigText(50, 50, "Currently Active Quests:", kBlack);
    // Under the big letters, as the shops and scripts have it: at 60 it ran
    // through the bottom of the title.
    DrawSmallText(50, 70, std::string(56, '-'), kBlack);
}

// first is a quest number, not a page number. Unlisted quests are passed over without counting, so
// a page may span many numbers.
void DrawQuestPage(int first) {
    QuestHeading();
    int y = kQuestTop, shown = 0;
    for (int q = first; q < kQuestCount && shown < kQuestsPerPage; ++q) {
        if (!QuestListed(q)) continue;
        const QuestText* text = FindQuest(q);
        // A listed quest without text draws nothing but still takes its blank step and its place
        // on the page.
        for (int k = 0; text && k < 5; ++k) {
            const std::string line = Bounded(text->line[k], sizeof(text->line[k]));
            if (line.empty()) continue;
            DrawSmallText(kQuestX, y, line, k == 0 ? kRed : kBlack);
            y += kQuestStep;
        }
        // Leaves one empty line between quests: three lines of text plus this step take 4 x 12 =
        // 48 pixels.
        y += kQuestStep;
        ++shown;
    }
    DrawStoneButton(100, kButtonY, 7, "Current Debt");
    DrawStoneButton(250, kButtonY, 2, "Prev");
    DrawStoneButton(300, kButtonY, 2, "Next");
    DrawStoneButton(350, kButtonY, 2, "Done");
    Flip();
}

void DrawMainQuest() {
    QuestHeading();
    DrawSmallText(50, 90, "Main Quest:", kRed);
    // The leading spaces leave room for the red label drawn at the same position.
    DrawSmallText(50, 90, "            Repay debt of 100,000gp to the Merchant", kBlack);
    DrawSmallText(50, 102, "Guild of Middengrave.", kBlack);
    DrawSmallText(50, 124, "Remaining debt : " + std::to_string(gGame.debt) + " gp", kBlack);
    DrawStoneButton(100, kButtonY, 7, "Other Quests");
    DrawStoneButton(350, kButtonY, 2, "Done");
    Flip();
}

void DrawRuneRow(int x, int y, int rune) {
    // Runes count from 1 and their pictures from 0. The picture appears even for an unknown rune;
    // dashes replace just the name.
    DrawPic(Back(), x, y, sprites.runePics, rune - 1, true);
    DrawSmallText(x + 60, y + 8, RuneKnown(rune) ? RuneName(rune) : "------------", kBlack);
}

void DrawRuneColumn(int x, int y, int from, int to) {
    for (int rune = from; rune <= to; ++rune, y += 35) DrawRuneRow(x, y, rune);
}

void DrawRunePage(int page) {
    ComposeGameScreen();
    BlitAll(Back(), 0, 0, sprites.bookScreen, true);
    DrawBigText(80, 80, "Known Glyphs + Runes", kBlue);
    // The gaps in this text are filled by the two numbers drawn next, so the three positions
    // belong together.
    DrawBigText(400, 80, "Page   of ", kBlue);
    DrawBigText(449, 80, std::to_string(page), kBlue);
    DrawBigText(502, 80, std::to_string(kRunePages), kBlue);
    DrawBigText(340, 360, "PREV  NEXT  DONE", kBlue);
    // Page 1 holds ten runes because the introduction takes up space; pages 2 and 3 hold twelve
    // each, and the last holds 35 to 40. A page number above 4 would repeat the last set.
    switch (page) {
        case 1:
            DrawSmallText(80, 120, "  What follows is a brief", kBlack);
            DrawSmallText(80, 135, "translation of each of the", kBlack);
            DrawSmallText(80, 150, "runes that are currently", kBlack);
            DrawSmallText(80, 165, "known to you.", kBlack);
            DrawRuneColumn(80, 190, 1, 4);
            DrawRuneColumn(340, 120, 5, 10);
            break;
        case 2:
            DrawRuneColumn(80, 120, 11, 16);
            DrawRuneColumn(340, 120, 17, 22);
            break;
        case 3:
            DrawRuneColumn(80, 120, 23, 28);
            DrawRuneColumn(340, 120, 29, 34);
            break;
        default: DrawRuneColumn(80, 120, 35, 40); break;
    }
    Flip();
}

void BarMessage(const std::string& line) {
    CopyShownToBack();
    ShowMessage(150, 150, line, "");
    RedrawGameScreen();
}

}  // namespace

void QuestLog() {
    int first = 0;
    bool mainQuest = false;
    DrawQuestPage(first);
    for (;;) {
        PollInput();
        const int was = first;
        const bool wasMain = mainQuest;
        // Paging is off while the debt is shown, so first keeps its value and switching back
        // returns to the same quest page.
        if (!mainQuest && Clicked(250, kButtonY, 4, 'P')) first = PrevQuestPage(first);
        // When the listed quests fit on one page there is nothing to turn to, so Next is ignored.
        if (!mainQuest && Clicked(300, kButtonY, 4, 'N') && ListedQuestCount() > kQuestsPerPage)
            first = NextQuestPage(first);
        if (Clicked(350, kButtonY, 4, 'D', kVkEscape)) return;
        if (Clicked(100, kButtonY, 14, 0)) mainQuest = !mainQuest;
        if (first != was || mainQuest != wasMain) mainQuest ? DrawMainQuest() : DrawQuestPage(first);
    }
}

void RunePages() {
    int page = 1;
    DrawRunePage(page);
    for (;;) {
        PollInput();
        const int was = page;
        // The three click areas lie over the words of the single "PREV  NEXT  DONE" text at (340,
        // 360), so moving that text means moving them too. Paging stops at both ends and does not
        // wrap.
        if (Clicked(340, 360, 4, 'P') && page > 1) --page;
        if (Clicked(400, 360, 4, 'N') && page < kRunePages) ++page;
        if (Clicked(460, 360, 4, 'D', kVkEscape)) return;
        if (page != was) DrawRunePage(page);
    }
}

void StatusClicks() {
    const Character& pc = gGame.pc;
    // The bars are 7 pixels wide and start 10 apart, so a click in the 3-pixel gap hits none. The
    // key is 0 because they answer to the mouse alone.
    auto bar = [](int x) { return AreaClicked(x, 19, 7, 41, 0, 1, kVkLButton, 0) != 0; };
    if (bar(500)) BarMessage("   Current Hp : " + std::to_string(pc.hp) + " / " + std::to_string(pc.maxHp));
    if (bar(510))
        BarMessage("   Energy : " + std::to_string(pc.energy) + " / " + std::to_string(pc.maxEnergy));
    if (bar(520))
        BarMessage("Current Mana Pts : " + std::to_string(pc.mana) + " / " + std::to_string(pc.maxMana));
    if (AreaClicked(301, 442, 141, 31, 0, 1, kVkLButton, 0)) {
        AfflictionLegend();
        RedrawGameScreen();
    }
}

void AfflictionLegend() {
    // Must stay in the same order as kStatusIconPics, since one index picks both the icon and its
    // meaning.
    static const char* const kMeaning[7] = {"Energy Drain.", "Poisoned.", "Diseased.", "Serious Injury.",
                                            "Exhausted.",    "Blessed.",  "Heroism."};
    ComposeGameScreen();
    BlitAll(Back(), 100, 100, sprites.mediumScroll, true);
    DrawSmallText(120, 120, "Afflictions and Effects : ", kBlack);
    for (int k = 0; k < 7; ++k) {
        // Seven rows, 23 pixels apart, run from y = 140 to 278 and so end above the button at 304.
        const int y = 140 + 23 * k;
        DrawPic(Back(), 120, y, sprites.framePics, kStatusIconPics[k], true);
        DrawSmallText(150, y + 6, kMeaning[k], kBlack);
    }
    DrawStoneButton(170, 304, 3, "Done");
    Flip();
    for (;;) {
        PollInput();
        if (Clicked(170, 304, 6, 'D', kVkEscape)) return;
    }
}

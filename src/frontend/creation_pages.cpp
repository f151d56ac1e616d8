/*
 * Walks the player through four modal pages that fill in gGame.pc, then loads the start level and
 * writes the saves. Each page function pairs a drawing helper, which composes a whole picture and
 * flips it, with a loop that polls input until the page is done or cancelled. Choices go straight
 * into gGame.pc, so a cancelled run leaves a partly filled character there and CreateCharacter has
 * to reset it before the first page. The click areas repeat the coordinates used in the drawing
 * helpers, so moving a line of text means changing both places.
 */
#include "frontend/creation_pages.h"

#include <string>

#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/restore.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/creation.h"
#include "rules/occupancy.h"

namespace {

// Book over the menu picture, title, page number, the figure.
void DrawPageFrame(int page, bool cancelHint) {
    BlitAll(Back(), 0, 0, sprites.menuScreen, false);
    BlitAll(Back(), 0, 0, sprites.bookScreen, true);
    DrawBigText(80, 80, "CHARACTER CREATION", kBlack);
    DrawBigText(400, 80, "PAGE " + std::to_string(page) + " of 4", kBlack);
    // The picture holds a man above and a woman below: both until a sex is
    // chosen, then the chosen one alone, in the middle of the page.
    const Surface& portraits = sprites.manPicture;
    // The woman's half starts one row below the middle. With a picture 201 rows high, half is 100:
    // the man takes rows 0 to 99, the woman rows 101 to 200, and either one is drawn at y 165
    // instead of 115.
    const int sex = gGame.pc.sex, half = portraits.h / 2;
    if (sex == 0 || sex == 1)
        Blit(Back(), 340, 115 + half / 2, portraits, Rect{0, sex == 1 ? half + 1 : 0, portraits.w, half}, true);
    else
        BlitAll(Back(), 340, 115, portraits, true);
    if (cancelHint) DrawSmallText(368, 365, "Press ESCAPE to cancel", kBlack);
}

// The array arrives without its length, so n must match the number of strings at each call.
void DrawLines(int x, int y, const char* const* lines, int n) {
    for (int i = 0; i < n; ++i) DrawSmallText(x, y + 15 * i, lines[i], kBlack);
}

void DrawSexPage() {
    static const char* const kText[] = {
        "The first step to creating your", "new character is to select your", "sex. The choice you make is, in",
        "game terms, purely cosmetic and",  "will not effect you statistics",  "or in-game options in any way."};
    DrawPageFrame(1, true);
    DrawLines(80, 120, kText, 6);
    DrawSmallText(80, 225, "Select your Sex:", kBlue);
    DrawSmallText(80, 255, "1) Male", kBlack);
    DrawSmallText(80, 275, "2) Female", kBlack);
    Flip();
}

void DrawAlignmentPage() {
    static const char* const kText[] = {
        "The next step is to choose your",  "character's alignment. It would", "be wise to choose carefully as",
        "your alignment will restrict",     "some of the options available to", "you during the game."};
    DrawPageFrame(2, true);
    DrawLines(80, 120, kText, 6);
    DrawSmallText(80, 225, "Select Alignment:", kBlue);
    for (int i = 0; i < Alignment::Count; ++i)
        DrawSmallText(80, 255 + 20 * i, std::to_string(i + 1) + ") " + kAlignmentNames[i], kBlack);
    Flip();
}

// Why the last key did nothing, under the statistics (empty: nothing to say).
void DrawStatisticsPage(const std::string& why) {
    // This text speaks of twelve points, while a redo hands out kCreationPoints; the two have to
    // agree.
    static const char* const kText[] = {"You have a total of twelve skill", "points to divide up between your",
                                        "primary statistics. All of the", "statistics will be equally useful",
                                        "during the game."};
    Character& pc = gGame.pc;
    DrawPageFrame(3, true);
    DrawLines(76, 120, kText, 5);
    for (int i = 1; i <= 6; ++i) {
        DrawSmallText(86, 210 + 15 * i, std::to_string(i) + ") " + kStatNames[i], kBlack);
        DrawSmallText(176, 210 + 15 * i, std::to_string(pc.stats[i]), kBlack);
    }
    if (!why.empty()) DrawSmallText(76, 322, why, kRed);
    // The same test on skillPoints splits the input handling in StatisticsPage, so the prompt
    // shown matches the keys that work.
    if (pc.skillPoints > 0) {
        DrawSmallText(76, 345, "You have " + std::to_string(pc.skillPoints) + " skill points left", kBlue);
        DrawSmallText(76, 362, "Press 1 to 6 to add a point.", kBlack);
    } else {
        DrawSmallText(76, 345, "KEEP or REDO statistics?", kBlue);
        DrawSmallText(76, 362, "K keeps them, R starts again.", kBlack);
    }
    Flip();
}

void DrawNamePage(const std::string& hint) {
    static const char* const kText[] = {"Congratulations. You are nearly", "ready to venture out into the ",
                                        "world. Before we continue, you", "must give your new character a",
                                        "name:"};
    // No cancel hint in the frame, because this page words its own ESCAPE line below.
    DrawPageFrame(4, false);
    DrawLines(76, 120, kText, 5);
    DrawLabelBar(86, 215, 6, "");
    DrawSmallText(76, 250, "Type a name and press Enter.", kBlack);
    DrawSmallText(76, 265, "ESCAPE cancels the character.", kBlack);
    // Below the line the name field keeps for its own hint.
    if (!hint.empty()) DrawSmallText(76, 305, hint, kRed);
    Flip();
}

// Also true for an empty string, where the search finds nothing either.
bool AllBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

int SexPage() {
    DrawSexPage();
    for (;;) {
        PollInput();
        if (AreaClicked(80, 255, 50, 6, '1', 1, kVkLButton, 0)) {
            gGame.pc.sex = 0;
            return kPageDone;
        }
        if (AreaClicked(80, 275, 60, 6, '2', 1, kVkLButton, 0)) {
            gGame.pc.sex = 1;
            return kPageDone;
        }
        if (KeyPressed(kVkEscape)) return kPageCancelled;
    }
}

int AlignmentPage() {
    static const int kWidths[5] = {9, 7, 9, 9, 7};
    DrawAlignmentPage();
    for (;;) {
        PollInput();
        for (int i = 0; i < 5; ++i) {
            // Row, key and stored value all come from i: the third line lies at y 295, answers to
            // key 3 and stores alignment 2.
            if (Clicked(80, 255 + 20 * i, kWidths[i], '1' + i)) {
                gGame.pc.alignment = static_cast<int16_t>(i);
                return kPageDone;
            }
        }
        if (KeyPressed(kVkEscape)) return kPageCancelled;
    }
}

// Moves points one at a time from skillPoints into the statistics, so their sum stays the same
// until R resets both. The page can only be finished with no points left, since K counts as an
// answer in that branch alone.
int StatisticsPage() {
    Character& pc = gGame.pc;
    std::string why;
    DrawStatisticsPage(why);
    for (;;) {
        PollInput();
        bool changed = false;
        std::string said;
        if (pc.skillPoints > 0) {
            for (int i = 1; i <= 6; ++i) {
                if (!AreaClicked(86, 210 + 15 * i, 90, 6, '0' + i, 1, kVkLButton, 0)) continue;
                // A statistic at the cap is refused before anything is changed, so the point stays
                // available for another one.
                if (pc.stats[i] >= kStatCap) {
                    said = std::string(kStatNames[i]) + " cannot go above " + std::to_string(kStatCap) + ".";
                } else {
                    ++pc.stats[i];
                    --pc.skillPoints;
                    changed = true;
                }
                // At most one statistic is raised per pass, so skillPoints is tested again before
                // the next point is spent and cannot drop below zero.
                break;
            }
            if (KeyPressed('K') || KeyPressed('R')) said = "Spend every point first, then K or R.";
        } else {
            if (AreaClicked(76, 345, 25, 6, 'K', 1, kVkLButton, 0)) return kPageDone;
            if (AreaClicked(124, 345, 25, 6, 'R', 1, kVkLButton, 0)) {
                pc.skillPoints = kCreationPoints;
                // Points and statistics must be reset together; restoring only the points would
                // let the player stack a second set on top of the first.
                for (int i = Stat::Strength; i <= Stat::Intellect; ++i) pc.stats[i] = kStatStart;
                changed = true;
            }
            // Skipped after a redo, when points are available again and the refusal would be
            // untrue.
            for (int i = 1; i <= 6 && !changed; ++i)
                if (KeyPressed('0' + i)) said = "No points left: press K or R.";
        }
        // Leaving here keeps the points already spent in gGame.pc; nothing is rolled back.
        if (KeyPressed(kVkEscape)) return kPageCancelled;
        // What was said stands until the next change or the next refusal.
        if (changed || (!said.empty() && said != why)) {
            // A successful change normally arrives with an empty text, which clears the old
            // refusal. Repeating the same refusal causes no redraw, as the page already shows it.
            why = said;
            DrawStatisticsPage(why);
        }
    }
}

int NamePage() {
    std::string name, hint;
    EditOptions options;
    options.minLen = 1;
    options.allowEscape = true;
    options.tooShortHint = "Your character needs a name.";
    options.hintX = 76;
    options.hintY = 290;
    for (;;) {
        // Drawn anew for each try, so the hint about blanks appears only after such a name was
        // entered.
        DrawNamePage(hint);
        name.clear();
        // Any ending other than Entered counts as a cancel, and the character's name is left
        // untouched.
        if (EditText(86, 215, kNameMaxLength, name, options) != EditEnd::Entered) return kPageCancelled;
        // A name of blanks would look like an empty save slot: ask again.
        if (!AllBlank(name)) break;
        hint = "A name of blanks will not do.";
    }
    SetFixedString(gGame.pc.name, name);
    return kPageDone;
}

// Stops at the first step that fails. The pages come before any save, so cancelling one writes
// nothing to disk.
bool CreateCharacter() {
    ResetNewCharacter();
    if (SexPage() != kPageDone) return false;
    if (AlignmentPage() != kPageDone) return false;
    if (StatisticsPage() != kPageDone) return false;
    if (NamePage() != kPageDone) return false;
    ApplyFinishingValues();
    // The start level first: a world without it must not cost a save slot.
    if (!LoadLevel(gGame.pc.level, false)) return false;
    // Occupancy is built only once the level is loaded and this first save has succeeded. If the
    // last save fails, the result is false although this one was already made.
    if (!SaveNewCharacter()) return false;
    BuildOccupancy();
    return SaveGame(false, gGame.saveSlot);
}

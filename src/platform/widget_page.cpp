/*
 * Draws a page of sample widgets and runs it until Quit or Escape. Each pass of the outer loop
 * paints the whole page from the current name, number and answer and flips it; the inner loop then
 * polls until one item is used. That item's modal widget runs inside the inner loop, and its
 * result shows at the next repaint.
 */
#include "platform/widget_page.h"

#include <string>

#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

void RunWidgetPage() {
    std::string name = "Wanderer";
    int32_t number = 0;
    std::string answer = "-";
    bool done = false;
    while (!done) {
        BlitAll(Back(), 0, 0, sprites.slateScreen, false);
        DrawPanel(40, 40, 26, 18);
        DrawBigText(70, 60, "Morvaine widgets", kBlue);
        DrawRule(70, 82, 12);
        DrawBigText(70, 100, "(N)ame:", kBlack);
        DrawLabelBar(200, 98, 12, name);
        DrawBigText(70, 140, "(E)nter number:", kBlack);
        DrawSmallText(240, 144, std::to_string(number), kBlue);
        DrawBigText(70, 180, "(A)sk a question", kBlack);
        DrawSmallText(250, 184, "answer: " + answer, kRed);
        DrawBigText(70, 220, "(M)essage", kBlack);
        DrawStoneButton(70, 300, 5, "Quit");
        DrawSmallText(70, 340, "Click a line or press its key. Escape leaves.", kBlack);
        Flip();
        // Raised by each branch, so the page is painted again only after something was used, not
        // on every poll.
        bool acted = false;
        while (!acted) {
            PollInput();
            // The 7 is the length of "(N)ame:", which gives a click box 7 * 10 = 70 pixels wide.
            if (TextItemClicked(70, 100, 7, 'N', 0, kVkLButton, 1)) {
                DrawLabelBar(200, 98, 12, "");
                EditText(200, 98, 20, name, 1, true);
                acted = true;
            } else if (TextItemClicked(70, 140, 15, 'E', 0, kVkLButton, 1)) {
                number = EnterNumber(240, 138, 5, 5, 0, 99999);
                acted = true;
            } else if (TextItemClicked(70, 180, 16, 'A', 0, kVkLButton, 1)) {
                answer = AskYesNo(210, 150, "Is the debt paid?") ? "yes" : "no";
                acted = true;
            } else if (TextItemClicked(70, 220, 9, 'M', 0, kVkLButton, 1)) {
                ShowMessage(210, 150, "The widgets work.", "Press OK.");
                acted = true;
            } else if (AreaClicked(70, 300, 100, 20, kVkEscape, 1, kVkLButton, 0)) {
                // Both flags go up because each ends one of the two nested loops.
                done = acted = true;
            }
        }
    }
}

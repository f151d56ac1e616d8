#include "events/event_text.h"

#include "data/level.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/widgets.h"

int ShowEventText(int text) {
    RedrawGameScreen(0, 1, 0, -1, -1, 0);
    if (text == -1 || text < 0 || text >= kTextCount) {
        DrawSmallText(465, 120, "MISSING TEXT MESSAGE!", kBlack);
        return 1;
    }
    int lines = 0;
    for (int i = 0; i < kTextLines; ++i) {
        const std::string line = LevelTextLine(text, i);
        if (line.empty()) continue;
        DrawSmallText(465, 120 + 12 * i, line, kBlack);
        lines = i + 1;
    }
    return lines;
}

void ShowTouchText(int x, int y, int dx, int dy, int which) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const int text = which ? ev->activeText : ev->elseText;
    display.skipRedraw = true;
    ShowEventText(text);
    Flip();
    HoldMove(dx, dy);
}

void PlayEventSound() { PlaySoundEffect("sound/Text.WAV"); }

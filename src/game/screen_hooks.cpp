#include "game/screen_hooks.h"

#include <string>

#include "data/game_state.h"
#include "data/level.h"
#include "data/report.h"
#include "platform/audio.h"
#include "platform/widgets.h"

namespace {

void ScreenMessage(int x, int y, const std::string& line1, const std::string& line2)
{
    ShowMessage(x, y, line1, line2);
}

bool ScreenAskYesNo(int x, int y, const std::string& q) { return AskYesNo(x, y, q); }

// A file problem: split over the two lines of a message box.
void ScreenProblem(const std::string& text)
{
    ReportProblemToStderr(text);
    constexpr size_t kWidth = 28;
    std::string line1 = text, line2;
    if (text.size() > kWidth) {
        size_t cut = text.rfind(' ', kWidth);
        if (cut == std::string::npos) cut = kWidth;
        line1 = text.substr(0, cut);
        line2 = text.substr(cut + (text[cut] == ' ' ? 1 : 0));
        if (line2.size() > kWidth) line2 = line2.substr(0, kWidth - 3) + "...";
    }
    ShowMessage(160, 155, line1, line2);
}

}  // namespace

void UseScreenDataHooks()
{
    gDataHooks.message = ScreenMessage;
    gDataHooks.askYesNo = ScreenAskYesNo;
    SetProblemReporter(ScreenProblem);
    levelTuneSource.midiTrack = [] { return static_cast<int>(gLevel.midiTrack); };
    levelTuneSource.musicOn = [] { return gGame.pc.music != 0; };
}

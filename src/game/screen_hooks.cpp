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

// A problem the player meets: the full text on stderr, and in a box that
// wraps it over as many lines as it needs, with paths cut to file names.
void ScreenProblem(const std::string& text)
{
    ReportProblemToStderr(text);
    ShowLongMessage(ShortenPaths(text));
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

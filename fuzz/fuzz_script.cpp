// The script interpreter on a level whose seven scripts are the input's
// bytes: every script runs with the replay host answering every question,
// and must end, touch nothing but the game state, and leave the scripts as
// they were.
#include <algorithm>
#include <cstring>

#include "fuzz_play.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetUpPlay();
    static const std::vector<ReplayCommand> answers = PlayAnswers();
    NewLevel(3);
    uint8_t* scripts = reinterpret_cast<uint8_t*>(gLevel.scripts);
    std::memcpy(scripts, data, std::min(size, sizeof gLevel.scripts));
    static Level before;
    before = gLevel;
    FreshCharacter();

    ReplayHost host;
    for (int s = 0; s < kScriptCount; ++s) WithReplayHost(host, answers, [s] { RunScript(s, 10, 10); });
    // No level can be loaded here, so the scripts in memory must be the ones given.
    FUZZ_CHECK(std::memcmp(&before, &gLevel, sizeof before) == 0);
    return 0;
}

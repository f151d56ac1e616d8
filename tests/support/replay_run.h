#pragma once
// Run a piece of the game in-process under the replay host.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/replay_host.h"
#include "platform/sprites.h"

// Installs a replay host with the script, a fresh display and audio state,
// runs body until it returns or the replay ends. True when body returned
// before the replay ran out.
inline bool RunReplay(ReplayHost& host, const std::string& script, const std::function<void()>& body) {
    std::string error;
    EXPECT_TRUE(host.LoadScript(script, error)) << error;
    host.KeepTrace(true);
    SetHost(&host);
    SetUpDisplay();
    ResetAudio();
    bool returned = false;
    try {
        body();
        returned = true;
    } catch (const HostQuit&) {
    }
    SetHost(nullptr);
    return returned;
}

// The trace lines that start with prefix.
inline std::vector<std::string> TraceWith(const ReplayHost& host, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : host.TraceLines())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// Cut the sheets the build made, once per test binary; false when absent.
inline bool LoadBuiltArt() {
    static int state = 0;  // 0 not tried, 1 ok, 2 missing
    if (state == 0) {
        std::string error;
        state = CutSheets(std::string(MORVAINE_WORLD_DIR) + "/art", error) ? 1 : 2;
    }
    return state == 1;
}

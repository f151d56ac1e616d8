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

// Cut the sheets the build made (again if a test released them); false when
// the build made none.
inline bool LoadBuiltArt() {
    static bool missing = false;
    if (missing) return false;
    if (sprites.mapTiles.Count() > 0 && sprites.fontGlyphs.Get(33)) return true;
    std::string error;
    missing = !CutSheets(std::string(MORVAINE_WORLD_DIR) + "/art", error);
    return !missing;
}

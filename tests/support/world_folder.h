// A temporary world folder that the game runs in under the replay host: the
// data folders, empty sound files (so effects show in the trace), every
// program-wide record back at its start, and the trace read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "main_reset.h"
#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/report.h"
#include "events/script.h"
#include "frontend/options.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "replay_run.h"
#include "rules/items.h"
#include "rules/occupancy.h"
#include "rules/random.h"

class WorldFolderTest : public ::testing::Test {
protected:
    Sprites saved;
    std::filesystem::path root, oldCwd;
    std::unique_ptr<ReplayHost> host;

    // Makes /tmp/<stem>-XXXXXX with the data folders and an empty <name>.WAV
    // for each sound, and works from there; false when it cannot be made.
    bool EnterWorldFolder(const std::string& stem, std::initializer_list<const char*> sounds) {
        std::string tmpl = "/tmp/" + stem + "-XXXXXX";
        if (!::mkdtemp(tmpl.data())) return false;
        root = tmpl;
        for (const char* d : {"LevelData", "GameData", "SaveGames", "sound"})
            std::filesystem::create_directories(root / d);
        for (const char* s : sounds) std::ofstream(root / "sound" / (std::string(s) + ".WAV")) << "RIFF";
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(root);
        return true;
    }
    void LeaveWorldFolder() {
        std::filesystem::current_path(oldCwd);
        std::filesystem::remove_all(root);
    }

    // Level, game state, databases, hooks, speed and dice as at start-up,
    // with the data read from the working folder.
    static void ResetWorldRecords() {
        SetDataRoot("");
        ResetProgramState();
    }

    // Run body under the replay host with the script; true when body returned.
    bool Run(const std::string& script, const std::function<void()>& body) {
        host = std::make_unique<ReplayHost>();
        return RunReplay(*host, script, body);
    }
    int CountTrace(const std::string& needle) const {
        return static_cast<int>(std::count_if(host->TraceLines().begin(), host->TraceLines().end(),
                                              [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
    }
    bool Traced(const std::string& needle) const { return CountTrace(needle) > 0; }
    // Index of the first trace line holding needle at or after `from`; -1 when none.
    int Find(const std::string& needle, int from = 0) const {
        const auto& lines = host->TraceLines();
        for (size_t i = static_cast<size_t>(std::max(from, 0)); i < lines.size(); ++i)
            if (lines[i].find(needle) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
};

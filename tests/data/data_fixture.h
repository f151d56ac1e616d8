// A temporary world folder with the data layer reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "main_reset.h"
#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/report.h"
#include "platform/audio.h"
#include "rules/occupancy.h"

// What the hooks set in SetUp record. The members are static so that lambdas without captures can
// reach them; they outlive each test, which is why SetUp clears them.
struct DataCapture {
    static inline std::vector<std::string> problems;
    static inline std::vector<std::string> messages;
    static inline bool answer = true;
    static inline int tunes = 0;
};

// Each test gets its own folder as the data root; names given to Path and FilesIn are relative to
// it.
class DataTest : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override
    {
        // mkdtemp writes the unique name over the X's, so this must be a writable array.
        char tmpl[] = "/tmp/morvaine-data-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        std::filesystem::create_directories(root / "LevelData");
        std::filesystem::create_directories(root / "GameData");
        std::filesystem::create_directories(root / "SaveGames");
        SetDataRoot(root.string());
        ResetProgramState();
        SetWriteFailureAfter(-1);
        DataCapture::problems.clear();
        DataCapture::messages.clear();
        DataCapture::answer = true;
        DataCapture::tunes = 0;
        SetProblemReporter([](const std::string& t) { DataCapture::problems.push_back(t); });
        // A second line is joined to the first with a bar, so a test can compare one string.
        gDataHooks.message = [](int, int, const std::string& a, const std::string& b) {
            DataCapture::messages.push_back(b.empty() ? a : a + "|" + b);
        };
        // Read at the time of the question, so a test can change its answer between calls.
        gDataHooks.askYesNo = [](int, int, const std::string&) { return DataCapture::answer; };
        // The level tune counts its starts.
        levelTuneSource.midiTrack = [] {
            ++DataCapture::tunes;
            return -1;
        };
        levelTuneSource.musicOn = [] { return false; };
    }

    void TearDown() override
    {
        SetWriteFailureAfter(-1);
        ResetDataHooks();
        levelTuneSource = LevelTuneSource{};
        SetDataRoot("");
        // With an error code remove_all doesn't throw on file errors, so a folder that can't be
        // removed won't fail the test.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Level n on disk: an empty level of ground tile n with the given events.
    void WriteLevel(int n, std::initializer_list<std::pair<std::pair<int, int>, int16_t>> events = {})
    {
        ClearEvents();
        NewLevel(static_cast<int16_t>(n));
        for (const auto& [cell, type] : events) SetEventAt(cell.first, cell.second, NewEvent(type));
        // ASSERT_TRUE leaves only this function; the calling test goes on after a failure.
        ASSERT_TRUE(SaveLevelFile(LevelPath(n)));
    }

    std::string Path(const std::string& rel) const { return (root / rel).string(); }

    static std::string ReadFile(const std::string& path)
    {
        // A missing file reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::string& path, const std::string& data)
    {
        // Goes around the game's own writer, so a failure set with SetWriteFailureAfter doesn't
        // touch it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    bool ProblemMentions(const std::string& what) const
    {
        for (const auto& p : DataCapture::problems)
            if (p.find(what) != std::string::npos) return true;
        return false;
    }
    // Files left in a folder (to catch stray temporaries).
    std::vector<std::string> FilesIn(const std::string& rel) const
    {
        // The order of directory_iterator is unspecified; with several names, sort before
        // comparing.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(root / rel)) names.push_back(e.path().filename());
        return names;
    }
};

// The front end under the replay host: a temporary world folder (a start
// level, empty sounds and tunes so they show in the trace), plain pictures
// or the built art, and helpers to read the trace and the save files.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "../game/view_fixture.h"
#include "../support/world_folder.h"
#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "frontend/options.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "rules/occupancy.h"

namespace fronttest {

// The pictures the front end draws that the play screen's plain set lacks.
inline void AddFrontPictures(Sprites& s) {
    using viewtest::Plain;
    Plain(s.menuScreen, 640, 480, 0x2100, false);
    Plain(s.bookScreen, 640, 480, 0x2200, true);
    Plain(s.titleScreen, 640, 480, 0x2300, false);
    Plain(s.mapScreen, 640, 480, 0x2400, false);
    Plain(s.manPicture, 217, 231, 0x2500, true);
    Plain(s.creditPicture, 437, 299, 0x2600, true);
    Plain(s.smallScroll, 213, 167, 0x2700, true);
    viewtest::FillSet(s.shieldPics, 8, 80, 90, 0x2800);
    viewtest::FillSet(s.runePics, 40, 30, 30, 0x2900);
}

constexpr int kStartLevel = 3, kStartX = 12, kStartY = 17;

class FrontTest : public WorldFolderTest {
protected:
    bool realArt = false;

    // Tests that look at the screens ask for the art the build made.
    virtual bool WantsRealArt() const { return false; }

    void SetUp() override {
        std::swap(saved, sprites);
        std::string error;
        realArt = WantsRealArt() && CutSheets(std::string(MORVAINE_WORLD_DIR) + "/art", error);
        if (!realArt) {
            ReleaseSprites();
            viewtest::MakePlainSprites(sprites);
            AddFrontPictures(sprites);
        }
        ASSERT_TRUE(EnterWorldFolder("morvaine-front", {"Click", "Cheat", "Walk", "Text"}));
        std::filesystem::create_directories(root / "Music");
        for (int t : {1, 5, 6, 31}) std::ofstream(root / "Music" / ("Ostrel-tune" + std::to_string(t) + ".MID")) << "MThd";
        ResetWorldRecords();
        WriteStartWorld();
    }
    void TearDown() override {
        LeaveWorldFolder();
        ReleaseSprites();
        std::swap(saved, sprites);
        SetHost(nullptr);
        ResetDataHooks();
        display.quitProgram = false;
    }

    // Databases with the intro's start on an open level of its own.
    static void WriteStartWorld() {
        FillDefaultMonsters();
        FillDefaultItems();
        FillDefaultModules();
        FillDefaultQuestTexts();
        FillDefaultGameIntro();
        gIntro.startMap = kStartLevel;
        gIntro.startX = kStartX;
        gIntro.startY = kStartY;
        SetFixedString(gIntro.text[0], "Your father's debt is now yours.");
        SetFixedString(gIntro.text[24], "Repay it, and you are free.");
        ASSERT_TRUE(SaveMonsters() && SaveItems() && SaveModules() && SaveQuestTexts() && SaveGameIntro());
        ClearEvents();
        NewLevel(1);
        gLevel.midiTrack = 1;
        ASSERT_TRUE(SaveLevelFile(LevelFileName(kStartLevel)));
        ResetLevel();
    }

    int Count(const std::string& needle) const { return CountTrace(needle); }

    static std::string FileBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The game state a save file holds; false when it is not a whole record.
    static bool ReadSave(int slot, GameState& out) {
        std::string bytes = FileBytes(SaveFileName(slot));
        if (bytes.size() != static_cast<size_t>(kSaveFileSize)) return false;
        std::memcpy(&out, bytes.data(), sizeof out);
        return true;
    }
    // Every slot used, each with its save file (the index is checked against them).
    static void FillAllSlots() {
        LoadSaveList();
        for (int i = 0; i < kSaveSlots; ++i) {
            gSaveIndex.used[i] = 1;
            SetFixedString(gSaveIndex.slotName[i], "Taken " + std::to_string(i));
            std::ofstream(SaveFileName(i), std::ios::binary) << std::string(sizeof(GameState), '\0');
        }
        ASSERT_TRUE(SaveSaveList());
    }
    // Free a slot that FillAllSlots took.
    static void FreeSlot(int slot) {
        gSaveIndex.used[slot] = 0;
        std::filesystem::remove(SaveFileName(slot));
    }
};

}  // namespace fronttest

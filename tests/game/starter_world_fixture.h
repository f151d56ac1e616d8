// Play on a copy of the starter world the build made, with its art when
// there is some; skipped when the world has not been built.
#pragma once

#include <filesystem>

#include <string>

#include "../support/replay_run.h"
#include "game/game_loop.h"
#include "play_fixture.h"

namespace playtest {

class StarterWorldTest : public PlayTest {
protected:
    bool realArt = false;

    void SetUp() override {
        PlayTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path world = MORVAINE_WORLD_DIR;
        if (!fs::exists(world / "LevelData" / "Level1.dat")) GTEST_SKIP() << "the starter world is not built";
        for (const char* d : {"LevelData", "GameData", "sound", "Music"})
            if (fs::exists(world / d))
                fs::copy(world / d, root / d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ReleaseSprites();  // the plain pictures, so the built art is cut
        realArt = LoadBuiltArt();
        if (!realArt) viewtest::MakePlainSprites(sprites);
        ResetDatabases();
        LoadDatabases();
    }
};

// A set piece of the starter world met through the game loop, with the plain
// pictures.
class SetPieceTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        if (!UseStarterWorld()) GTEST_SKIP() << "the starter world is not built";
    }

    // A fresh character at (x, y) of the starter level n, with the level's
    // creatures gone so that only the set piece acts.
    static void StartAt(int n, int x, int y) {
        Start(n, x, y);
        for (int cx = 0; cx < kMapSize; ++cx)
            for (int cy = 0; cy < kMapSize; ++cy)
                if (const Event* ev = EventAt(cx, cy); ev && ev->type == EventType::Npc) Flag(ev->npc.statusFlag) = -1;
        BuildOccupancy();
    }
    void Play(const std::string& script) { Run(script, [] { GameLoop(); }); }
    static std::string Presses(const char* key, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += std::string("press ") + key + "\n";
        return s;
    }
};

}  // namespace playtest

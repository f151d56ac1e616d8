// Play on a copy of the starter world the build made, with its art when
// there is some; skipped when the world has not been built.
#pragma once

#include <filesystem>

#include "../support/replay_run.h"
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

}  // namespace playtest

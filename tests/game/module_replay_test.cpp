// The module's replays played by the program itself, headless from the
// title, on a copy of the built world: what the trace shows is what a player
// would have seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ModuleReplayTest : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<std::string> trace;

    void SetUp() override {
        const fs::path world = MORVAINE_WORLD_DIR;
        if (!fs::exists(world / "LevelData" / "Level1.dat")) GTEST_SKIP() << "the starter world is not built";
        std::string tmpl = (fs::temp_directory_path() / "module_replay_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::copy(world, dir / "world", fs::copy_options::recursive);
        // Saves someone left in the built world must not fill the route's slots.
        fs::remove_all(dir / "world" / "SaveGames");
        fs::create_directories(dir / "world" / "SaveGames");
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    // Plays tests/module/<name>.replay; false when the program failed.
    bool Play(const std::string& name) {
        const std::string replay = std::string(MORVAINE_SOURCE_DIR) + "/tests/module/" + name + ".replay";
        const std::string cmd = "'" + std::string(MORVAINE_BINARY_DIR) + "/morvaine' --headless --data '" +
                                (dir / "world").string() + "' --replay '" + replay + "' --trace '" +
                                (dir / "trace.txt").string() + "' --shots '" + (dir / "shots").string() + "'";
        if (std::system(cmd.c_str()) != 0) return false;
        std::ifstream in(dir / "trace.txt");
        for (std::string l; std::getline(in, l);) trace.push_back(l);
        return true;
    }
    bool Traced(const std::string& needle) const {
        for (const std::string& l : trace)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ModuleReplayTest, FromTheTitleToTheMainQuest) {
    ASSERT_TRUE(Play("opening"));
    EXPECT_TRUE(Traced("\"Wenna\""));
    EXPECT_TRUE(Traced("tune Music/Ostrel-tune1"));
    EXPECT_TRUE(Traced("\"Vorezur's Counting House\""));
    EXPECT_TRUE(Traced("\"Sesk, agent of Vorezur\""));
    EXPECT_TRUE(Traced("that drowned with the Gallowmere. Fetch it."));
    EXPECT_TRUE(Traced("\"<New quest added to log!>\""));
    EXPECT_TRUE(fs::exists(dir / "shots" / "sesk.png"));
}

// The module's winning replay through the program itself, headless as CI
// runs it: every level's tune on the way, the last payment, and the ending's
// tune and text.
TEST_F(ModuleReplayTest, TheModuleIsWonThroughTheProgram) {
    ASSERT_TRUE(Play("module"));
    for (int tune : {1, 2, 3, 4, 5, 6, 16})
        EXPECT_NE(std::find(trace.begin(), trace.end(), "tune Music/Ostrel-tune" + std::to_string(tune)), trace.end())
            << "tune " << tune;
    EXPECT_TRUE(Traced("\"Cave Dragon slain!\""));
    EXPECT_TRUE(Traced("Paid. Every last coin."));
    EXPECT_TRUE(Traced("\"Thank you for playing!\""));
    EXPECT_FALSE(Traced("You have been slain."));
}

}  // namespace

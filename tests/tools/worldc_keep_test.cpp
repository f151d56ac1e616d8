// worldc -k, as the build runs it: a data file changed after the build
// wrote it (the editor's save) is kept and named; the others follow their
// sources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class WorldcKeep : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "worldc-keep-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::copy(fs::path(MORVAINE_SOURCE_DIR) / "world", dir / "src", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs worldc -q -k compile; returns what it printed on stderr.
    std::string Build(int& rc) {
        std::string cmd = std::string(MORVAINE_BINARY_DIR) + "/tools/worldc/worldc -q -k compile " +
                          (dir / "src").string() + " " + (dir / "out").string() + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        std::string out;
        char buf[512];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        rc = p ? pclose(p) : -1;
        return out;
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Append(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::app) << text; }
};

TEST_F(WorldcKeep, KeepsWhatTheAuthorChangedAndRebuildsTheRest) {
    int rc = 0;
    EXPECT_EQ(Build(rc), "");
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(Bytes(dir / "out/WorldSource.txt"),
              fs::canonical(dir / "src").string() + "\n" + fs::canonical(dir / "out").string() + "\n");
    const fs::path level1 = dir / "out/LevelData/Level1.dat", level2 = dir / "out/LevelData/Level2.dat";
    const std::string built2 = Bytes(level2);

    // The editor saved level 1; then a source changed and the build runs again.
    std::string edited = Bytes(level1);
    edited[200] = static_cast<char>(edited[200] + 1);
    std::ofstream(level1, std::ios::binary) << edited;
    Append(dir / "src/levels/level1.txt", "\ntemperature=veryCold\n");
    Append(dir / "src/levels/level2.txt", "\ntemperature=veryCold\n");
    std::string said = Build(rc);
    EXPECT_EQ(rc, 0);
    EXPECT_NE(said.find("kept LevelData/Level1.dat: changed since the build wrote it"), std::string::npos) << said;
    EXPECT_EQ(said.find("Level2"), std::string::npos) << said;
    EXPECT_EQ(Bytes(level1), edited);
    EXPECT_NE(Bytes(level2), built2);  // level 2 followed its source

    // Still kept at the next build; once deleted, it is built again.
    EXPECT_NE(Build(rc).find("kept LevelData/Level1.dat"), std::string::npos);
    EXPECT_EQ(Bytes(level1), edited);
    fs::remove(level1);
    EXPECT_EQ(Build(rc), "");
    EXPECT_NE(Bytes(level1), edited);
    EXPECT_FALSE(Bytes(level1).empty());
}

TEST_F(WorldcKeep, AnErrorWritesNothing) {
    int rc = 0;
    Build(rc);
    const std::string before = Bytes(dir / "out/LevelData/Level2.dat");
    Append(dir / "src/levels/level2.txt", "\nnonsense here\n");
    std::string said = Build(rc);
    EXPECT_NE(rc, 0);
    EXPECT_NE(said.find("nothing written"), std::string::npos) << said;
    EXPECT_EQ(Bytes(dir / "out/LevelData/Level2.dat"), before);
    for (const auto& e : fs::directory_iterator(dir / "out"))
        EXPECT_EQ(e.path().filename().string().rfind(".worldc-", 0) == 0 && e.is_directory(), false) << e.path();
}

}  // namespace

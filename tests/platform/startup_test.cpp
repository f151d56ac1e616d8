/*
 * Starts the real program through the shell and judges it from outside, by its exit code, its
 * output and the files it leaves. RunProgram does the start and gathers the output; the tests
 * build the arguments and, where files are needed, a temporary folder for them. Wrong options are
 * expected to give code 2, missing art code 1 and a good run 0. The tests that play the built
 * world skip when its art is not there.
 */
#include "platform/startup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// code stays -1 when the program could not be started or did not exit normally, a value no test
// expects. err also holds stdout when RunProgram is told to collect both.
struct ProgramRun {
    int code = -1;
    std::string err;
};

// Run the real program with arguments, collecting stderr (or stdout).
ProgramRun RunProgram(const std::string& args, const std::string& env = "", bool stderrOnly = true) {
    // The order of the redirections matters: 2>&1 first points stderr at the pipe, then stdout
    // alone goes to /dev/null. The other way round both would be thrown away. Arguments reach the
    // shell unquoted, so a path in them must hold no spaces.
    std::string cmd = env + std::string(MORVAINE_BINARY_DIR) + "/morvaine " + args + (stderrOnly ? " 2>&1 >/dev/null" : " 2>&1");
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // A line longer than 511 characters comes in several pieces, which join up again in err.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.err += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(Startup, BadStartsGiveOneLineAndExitCodeTwo) {
    fs::path dir = fs::temp_directory_path() / ("morvaine-start-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it. The bad command stands third, and the expected message counts lines from
    // 1.
    std::ofstream(dir / "bad.replay") << "press Enter\nwait 10\nfly away\n";
    struct Case { std::string args, message; } cases[] = {
        {"--speed 3", "morvaine: unknown option '--speed'"},
        {"--data", "morvaine: --data needs a value"},
        {"--data /nonexistent/world --headless", "morvaine: no world folder at '/nonexistent/world'"},
        {"--headless --data " + dir.string() + " --replay " + (dir / "none.replay").string(), "morvaine: cannot read replay file"},
        {"--headless --data " + dir.string() + " --replay " + (dir / "bad.replay").string(),
         "line 3: unknown replay command 'fly'"},
        {"--replay x", "morvaine: --replay, --trace, --shots and --seed go with --headless"},
        {"--headless --seed -4", "morvaine: --seed takes a whole number"},
    };
    for (const Case& c : cases) {
        ProgramRun r = RunProgram(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " -> " << r.err;
        // Exactly one newline: the message must end its line, and nothing else may come with it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    fs::remove_all(dir);
}

TEST(Startup, NoDisplayWithoutHeadlessStopsAtOnce) {
    // The temp folder exists, so the missing-folder error tested above cannot be the one that
    // stops this start.
    ProgramRun r = RunProgram("--data " + fs::temp_directory_path().string());
    // Under CI there is no display; with one the program would open a window.
    if (std::getenv("DISPLAY") && std::getenv("SDL_VIDEODRIVER") == nullptr) GTEST_SKIP() << "a display is present";
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(Startup, MissingSheetIsNamedWithItsSize) {
    fs::path dir = fs::temp_directory_path() / ("morvaine-art-" + std::to_string(getpid()));
    // The art folder is there but empty, so the start gets past the options and fails on a sheet,
    // which gives code 1 instead of 2.
    fs::create_directories(dir / "art");
    ProgramRun r = RunProgram("--headless --data " + dir.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("DFONT (art/DFONT.bmp, 1002 x 148 pixels)"), std::string::npos) << r.err;
    fs::remove_all(dir);
}

TEST(Startup, HeadlessRunWritesTraceAndShots) {
    fs::path world = MORVAINE_WORLD_DIR;
    if (!fs::exists(world / "art" / "DEQUIP.bmp")) GTEST_SKIP() << "no art built";
    fs::path dir = fs::temp_directory_path() / ("morvaine-shots-" + std::to_string(getpid()));
    // Only the parent is made here; the shots folder is left for the program to create.
    fs::create_directories(dir);
    std::ofstream(dir / "r.replay") << "wait 100\nshot first\n";
    ProgramRun r = RunProgram("--headless --replay " + (dir / "r.replay").string() + " --trace " + (dir / "t.txt").string() +
                       " --shots " + (dir / "shots").string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "shots" / "first.png"));
    std::ifstream trace(dir / "t.txt");
    std::string all((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("frame 1"), std::string::npos);
    fs::remove_all(dir);
}

// The built world lives in the build folder, which a clean rebuild deletes:
// a new character made there must land in the player's data folder.
TEST(Startup, BuiltWorldKeepsItsSavesInTheDataFolder) {
    fs::path world = MORVAINE_WORLD_DIR;
    if (!fs::exists(world / "art" / "DEQUIP.bmp")) GTEST_SKIP() << "no art built";
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/morvaine-xdg-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    fs::path dir = tmpl;
    std::ofstream(dir / "new.replay") << "wait 2500\npress Enter\npress N\npress 2\npress 1\n"
                                         "press 1\npress 1\npress 1\npress 2\npress 2\npress 2\npress 3\n"
                                         "press 3\npress 3\npress 4\npress 4\npress 4\npress K\n"
                                         "type Xdgtest\npress Enter\nwait 500\n";
    // The trailing space parts the assignment from the program's path; without it the shell would
    // read both as one word.
    std::string env = "XDG_DATA_HOME=" + dir.string() + " ";
    ProgramRun r = RunProgram("--headless --replay " + (dir / "new.replay").string(), env);
    EXPECT_EQ(r.code, 0) << r.err;
    // The folder is named after the last part of the world's path: a world at /x/world keeps its
    // saves in morvaine/world/SaveGames.
    fs::path saves = dir / "morvaine" / world.filename() / "SaveGames";
    EXPECT_TRUE(fs::exists(saves / "save0.sav")) << r.err;
    EXPECT_TRUE(fs::exists(saves / "SaveList.dat"));

    ProgramRun help = RunProgram("--help", env, false);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.err.find((dir / "morvaine" / world.filename()).string()), std::string::npos) << help.err;
    fs::remove_all(dir);
}

}  // namespace

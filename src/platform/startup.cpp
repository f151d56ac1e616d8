/*
 * Turns the command line into a running game: options are checked, a window or a scripted headless
 * host is set up, and the process moves into the world folder before the picture sheets are cut
 * and the caller's first screen runs. The replay file is read, and the trace and shots paths made
 * absolute, before that move; the write test and the art path rely on coming after it. The chosen
 * save folder goes out through a callback, an empty string standing for the world's own folders.
 * The exit code is 0 for a normal end, 1 for unusable art and 2 for a refused start.
 */
#include "platform/startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/replay_host.h"
#include "platform/sdl_host.h"
#include "platform/sprites.h"

namespace {

const char* kUsage =
    "usage: morvaine [--data DIR] [--windowed] [--headless] [--replay FILE] [--trace FILE] [--shots DIR] [--seed N] "
    "[--help]";


bool IsDir(const std::string& p) {
    struct stat st{};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Trailing slashes go first, so "worlds/old/" gives "old" and not an empty name. A bare "/" does
// give an empty one.
std::string BaseNameOf(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// mkdir -p; true when the folder is there afterwards.
bool MakeFolders(const std::string& path) {
    // Starting at 1 keeps the leading slash of an absolute path from counting as a folder: "/a/b"
    // tries "/a", then "/a/b".
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            // EEXIST can also mean that a plain file has the name, so the last IsDir decides the
            // result.
            if (!IsDir(part) && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    return IsDir(path);
}

// A world folder the program may keep its saves in.
bool WorldWritable() {
    // Tests the current folder, so it speaks for the world only after the chdir. A missing
    // SaveGames does not count against it.
    return access(".", W_OK) == 0 && (!IsDir("SaveGames") || access("SaveGames", W_OK) == 0);
}

// Paths given on the command line are relative to where the program was
// started, not to the world folder it moves into.
std::string Absolute(const std::string& p) {
    if (p.empty() || p[0] == '/') return p;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return p;
    return std::string(cwd) + "/" + p;
}

}  // namespace

// Only works out the name and creates nothing. With HOME=/home/u, no XDG_DATA_HOME and a world
// "old" it gives /home/u/.local/share/morvaine/old; with neither variable absolute it gives "",
// and saves stay in the world folder.
std::string UserDataFolder(const std::string& worldName) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative XDG_DATA_HOME is to be ignored.
    if (xdg && xdg[0] == '/') base = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/') base = std::string(home) + "/.local/share";
    else return "";
    return base + "/morvaine/" + worldName;
}

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "morvaine: %s\n", message.c_str());
    return 2;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, ProgramOptions& out, std::string& error) {
    out = ProgramOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Holds i by reference and steps it onto the value, so the loop does not read that value
        // as the next option.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value; " + kUsage;
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--windowed") out.windowed = true;
        else if (a == "--headless") out.headless = true;
        else if (a == "--data") { if (!value(out.dataDir)) return false; }
        else if (a == "--replay") { if (!value(out.replayFile)) return false; }
        else if (a == "--trace") { if (!value(out.traceFile)) return false; }
        else if (a == "--shots") { if (!value(out.shotsDir)) return false; }
        else if (a == "--seed") {
            std::string n;
            if (!value(n)) return false;
            char* end = nullptr;
            unsigned long v = std::strtoul(n.c_str(), &end, 10);
            // "12x" stops at the x and is refused. The minus needs its own test because strtoul
            // accepts "-1" and wraps it to a huge number.
            if (*end || n[0] == '-' || v > 0xFFFFFFFFul) {
                error = "--seed takes a whole number, not '" + n + "'";
                return false;
            }
            out.seed = static_cast<unsigned>(v);
            out.seedGiven = true;
        } else {
            error = "unknown option '" + a + "'; " + kUsage;
            return false;
        }
    }
    // Checked after the loop, so --headless may come before or after the options that need it.
    if (!out.headless && (!out.replayFile.empty() || !out.traceFile.empty() || !out.shotsDir.empty() || out.seedGiven)) {
        error = "--replay, --trace, --shots and --seed go with --headless";
        return false;
    }
    return true;
}

int RunMorvaine(const std::vector<std::string>& args, void (*firstScreen)(),
                void (*useSaveFolder)(const std::string& dir)) {
    ProgramOptions opt;
    std::string error;
    if (!ParseOptions(args, opt, error)) return Fail(error);
    std::string dataDir = opt.dataDir.empty() ? std::string(MORVAINE_DEFAULT_WORLD) : opt.dataDir;
    // Answered before the world folder is looked for, so help works even when no world has been
    // built.
    if (opt.help) {
        std::string saves = UserDataFolder(BaseNameOf(MORVAINE_DEFAULT_WORLD));
        std::printf("%s\n\n"
                    "Without --data the game plays the world the build made (%s) and keeps its\n"
                    "saved games and game speed in %s.\n"
                    "A world folder named with --data keeps them in its own SaveGames and\n"
                    "GameData folders (or in %s when it cannot be written).\n",
                    kUsage, MORVAINE_DEFAULT_WORLD, saves.empty() ? "the world folder" : saves.c_str(),
                    UserDataFolder("<world folder name>").c_str());
        return 0;
    }
    if (!IsDir(dataDir))
        return Fail("no world folder at '" + dataDir + "'" + (opt.dataDir.empty() ? " (run ./run to build it)" : ""));

    std::string replayScript;
    if (!opt.replayFile.empty()) {
        std::ifstream in(opt.replayFile, std::ios::binary);
        // A folder can open as a stream without error and would then pass for an empty script,
        // hence the IsDir test.
        if (!in || IsDir(opt.replayFile)) return Fail("cannot read replay file '" + opt.replayFile + "'");
        std::stringstream ss;
        ss << in.rdbuf();
        replayScript = ss.str();
    }
    const std::string tracePath = Absolute(opt.traceFile);
    const std::string shotsDir = Absolute(opt.shotsDir.empty() ? "." : opt.shotsDir);

    // Only the host in use: the replay host's frame would be dead weight in a window.
    std::optional<ReplayHost> headless;
    // Declared outside the branch because SetHost keeps a pointer to it until the end of the run.
    // Without --headless it is opened; otherwise it stays idle.
    SdlHost sdl;
    if (opt.headless) {
        ReplayHost& replay = headless.emplace();
        if (!replay.LoadScript(replayScript, error)) return Fail(opt.replayFile + ": " + error);
        if (!tracePath.empty() && !replay.OpenTrace(tracePath)) return Fail("cannot write trace file '" + opt.traceFile + "'");
        if (!opt.shotsDir.empty() && !IsDir(shotsDir) && mkdir(shotsDir.c_str(), 0755) != 0)
            return Fail("cannot make shots folder '" + opt.shotsDir + "': " + std::strerror(errno));
        replay.SetShotsDir(shotsDir);
        replay.KeepFramesForShotsOnly();
        replay.SetSeed(opt.seed);
        SetHost(&replay);
    } else {
        if (!sdl.Open(opt.windowed, error)) return Fail(error);
        SetHost(&sdl);
    }
    // From here relative paths mean the world folder. On failure the host pointer is cleared
    // first, since the hosts are locals that die on return.
    if (chdir(dataDir.c_str()) != 0) {
        SetHost(nullptr);
        return Fail("cannot enter world folder '" + dataDir + "': " + std::strerror(errno));
    }

    // The built world lives in the build, which a clean rebuild deletes: its
    // saves go to the player's data folder. A named world keeps its own.
    std::string saveDir;
    // A writable world named with --data skips this and leaves saveDir empty.
    if (opt.dataDir.empty() || !WorldWritable()) {
        saveDir = UserDataFolder(BaseNameOf(Absolute(dataDir)));
        if (!saveDir.empty() && !MakeFolders(saveDir)) {
            std::fprintf(stderr, "morvaine: cannot make the save folder %s: %s; saving in the world folder\n",
                         saveDir.c_str(), std::strerror(errno));
            saveDir.clear();
        }
    }
    if (useSaveFolder) useSaveFolder(saveDir);

    int code = 0;
    SetUpDisplay();
    ResetAudio();
    if (!CutSheets("art", error)) {
        CurrentHost().SystemMessage("Morvaine", error);
        code = 1;
    } else {
        try {
            firstScreen();
        } catch (const HostQuit&) {
            // The window was closed or the replay ended: leave at once.
        }
    }
    // Reached after a normal return, a HostQuit or failed art alike. The host pointer is dropped
    // before the window closes, and the destructor calls Close once more, so Close has to bear
    // repeated calls.
    ReleaseSprites();
    ShutDownDisplay();
    SetHost(nullptr);
    sdl.Close();
    return code;
}

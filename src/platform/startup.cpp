#include "platform/startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/replay_host.h"
#include "platform/sdl_host.h"
#include "platform/sprites.h"

namespace {

const char* kUsage =
    "usage: morvaine [--data DIR] [--windowed] [--headless] [--replay FILE] [--trace FILE] [--shots DIR] [--seed N]";

bool IsDir(const std::string& p) {
    struct stat st{};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Paths given on the command line are relative to where the program was
// started, not to the world folder it moves into.
std::string Absolute(const std::string& p) {
    if (p.empty() || p[0] == '/') return p;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return p;
    return std::string(cwd) + "/" + p;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "morvaine: %s\n", message.c_str());
    return 2;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, ProgramOptions& out, std::string& error) {
    out = ProgramOptions{};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value; " + kUsage;
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--windowed") out.windowed = true;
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
    if (!out.headless && (!out.replayFile.empty() || !out.traceFile.empty() || !out.shotsDir.empty() || out.seedGiven)) {
        error = "--replay, --trace, --shots and --seed go with --headless";
        return false;
    }
    return true;
}

int RunMorvaine(const std::vector<std::string>& args, void (*firstScreen)()) {
    ProgramOptions opt;
    std::string error;
    if (!ParseOptions(args, opt, error)) return Fail(error);
    std::string dataDir = opt.dataDir.empty() ? std::string(MORVAINE_DEFAULT_WORLD) : opt.dataDir;
    if (!IsDir(dataDir))
        return Fail("no world folder at '" + dataDir + "'" + (opt.dataDir.empty() ? " (run ./run to build it)" : ""));

    std::string replayScript;
    if (!opt.replayFile.empty()) {
        std::ifstream in(opt.replayFile, std::ios::binary);
        if (!in || IsDir(opt.replayFile)) return Fail("cannot read replay file '" + opt.replayFile + "'");
        std::stringstream ss;
        ss << in.rdbuf();
        replayScript = ss.str();
    }
    const std::string tracePath = Absolute(opt.traceFile);
    const std::string shotsDir = Absolute(opt.shotsDir.empty() ? "." : opt.shotsDir);

    ReplayHost replay;
    SdlHost sdl;
    if (opt.headless) {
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
    if (chdir(dataDir.c_str()) != 0) {
        SetHost(nullptr);
        return Fail("cannot enter world folder '" + dataDir + "': " + std::strerror(errno));
    }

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
    ReleaseSprites();
    ShutDownDisplay();
    SetHost(nullptr);
    sdl.Close();
    return code;
}

#pragma once
// Command line, host choice, start-up and shutdown of the whole program.
#include <string>
#include <vector>

struct ProgramOptions {
    std::string dataDir;  // world folder; the program works inside it
    bool windowed = false;
    bool headless = false;
    std::string replayFile, traceFile, shotsDir;
    unsigned seed = 12345;
    bool seedGiven = false;
    bool help = false;
};

// The player's data folder for a world: $XDG_DATA_HOME/morvaine/<world>
// (~/.local/share when it is unset or relative); "" when neither is known.
std::string UserDataFolder(const std::string& worldName);

// False with a one-line message for a bad command line.
bool ParseOptions(const std::vector<std::string>& args, ProgramOptions& out, std::string& error);

// Runs the program with firstScreen as the screen shown once the display is
// up; returns the exit code (2 for a bad start). useSaveFolder gets the
// folder the saves and settings go to ("" = the world folder).
int RunMorvaine(const std::vector<std::string>& args, void (*firstScreen)(),
                void (*useSaveFolder)(const std::string& dir) = nullptr);

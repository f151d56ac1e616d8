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
};

// False with a one-line message for a bad command line.
bool ParseOptions(const std::vector<std::string>& args, ProgramOptions& out, std::string& error);

// Runs the program with firstScreen as the screen shown once the display is
// up; returns the exit code (2 for a bad start).
int RunMorvaine(const std::vector<std::string>& args, void (*firstScreen)());

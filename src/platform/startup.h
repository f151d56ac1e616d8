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

// Runs the program; returns the exit code (2 for a bad start).
int RunMorvaine(const std::vector<std::string>& args);

// The screen the program runs once the display is up.
void RunFirstScreen();

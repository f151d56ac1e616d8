// How the data layer tells the player about problems and asks questions.
// The defaults write to stderr / answer no; the front end installs hooks
// that show message boxes.
#pragma once

#include <string>

// A file problem (refused load, failed write, ...): one line of text.
void ReportProblem(const std::string& text);
void SetProblemReporter(void (*reporter)(const std::string& text));
// The default reporter: one line on stderr.
void ReportProblemToStderr(const std::string& text);

struct DataHooks {
    // Message box at (x, y) with two lines.
    void (*message)(int x, int y, const std::string& line1, const std::string& line2);
    // Yes/no box at (x, y); true on yes.
    bool (*askYesNo)(int x, int y, const std::string& question);
};
extern DataHooks gDataHooks;
// Back to the defaults (stderr messages, "no" answers).
void ResetDataHooks();

// Shorthands that go through the hooks.
void DataMessage(int x, int y, const std::string& line1, const std::string& line2 = "");
bool DataAskYesNo(int x, int y, const std::string& question);

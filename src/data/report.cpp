/*
 * Sends the data layer's problems, messages and questions through function pointers that the front
 * end can replace. ReportProblem goes through gReporter, DataMessage and DataAskYesNo through
 * gDataHooks, and ResetDataHooks puts both back.
 */
#include "data/report.h"

#include <cstdio>

namespace {

void (*gReporter)(const std::string&) = ReportProblemToStderr;

void DefaultMessage(int, int, const std::string& line1, const std::string& line2)
{
    if (line2.empty())
        std::fprintf(stderr, "morvaine: %s\n", line1.c_str());
    else
        std::fprintf(stderr, "morvaine: %s %s\n", line1.c_str(), line2.c_str());
}

bool DefaultAskYesNo(int, int, const std::string&) { return false; }

}  // namespace

// Skips gReporter, so callers can log a problem without it reaching an installed reporter.
void ReportProblemToStderr(const std::string& text) { std::fprintf(stderr, "morvaine: %s\n", text.c_str()); }

DataHooks gDataHooks = {DefaultMessage, DefaultAskYesNo};

void ReportProblem(const std::string& text)
{
    if (gReporter) gReporter(text);
}

void SetProblemReporter(void (*reporter)(const std::string& text))
{
    gReporter = reporter ? reporter : ReportProblemToStderr;
}

void ResetDataHooks()
{
    gDataHooks = {DefaultMessage, DefaultAskYesNo};
    gReporter = ReportProblemToStderr;
}

void DataMessage(int x, int y, const std::string& line1, const std::string& line2)
{
    if (gDataHooks.message) gDataHooks.message(x, y, line1, line2);
}

bool DataAskYesNo(int x, int y, const std::string& question)
{
    // A null hook answers no, as the default does.
    return gDataHooks.askYesNo ? gDataHooks.askYesNo(x, y, question) : false;
}

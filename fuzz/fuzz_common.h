// Shared set-up of the loader fuzz targets: quiet reports, no real files.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/report.h"
#include "rules/occupancy.h"

inline void QuietDataLayer()
{
    static bool done = false;
    if (done) return;
    done = true;
    SetProblemReporter([](const std::string&) {});
    gDataHooks.message = [](int, int, const std::string&, const std::string&) {};
    gDataHooks.askYesNo = [](int, int, const std::string&) { return false; };
    SetDataRoot("/nonexistent-morvaine-fuzz");  // nothing may touch real files
}

// A loader that accepted its input must give back the same bytes.
#define FUZZ_CHECK(cond) \
    do {                 \
        if (!(cond)) std::abort(); \
    } while (0)

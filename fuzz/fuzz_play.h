// Shared set-up of the fuzz targets that run play itself: the whole game
// without its SDL window, the replay host answering every wait, and the
// boxes drawn by the widgets (the sheets are never loaded).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/game_state.h"
#include "data/report.h"
#include "events/script.h"
#include "frontend/modules.h"
#include "fuzz_common.h"
#include "game/screen_hooks.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/replay_host.h"
#include "platform/widgets.h"

// Keys that answer every wait play can reach: choices, typed answers, the
// leave prompt, message boxes, the module screen and the ending. Extra
// commands come first (a move, a turn).
inline std::vector<ReplayCommand> PlayAnswers(const std::string& first = "")
{
    std::string s = first;
    for (int i = 0; i < 12; ++i) s += "press 1\npress Enter\npress L\npress Escape\n";
    std::vector<ReplayCommand> out;
    std::string error;
    FUZZ_CHECK(ParseReplay(s, out, error));
    return out;
}

inline void SetUpPlay()
{
    static bool done = false;
    if (done) return;
    done = true;
    QuietDataLayer();
    FillDefaultItems();
    FillDefaultModules();
    InstallScriptScenes();
    SetUpDisplay();
    UseScreenDataHooks();
    // The boxes as the player sees them, without the stderr copy; no box
    // waits for a key outside play (a loader's refusal before it starts).
    gDataHooks.message = [](int x, int y, const std::string& a, const std::string& b) {
        if (HasHost()) ShowMessage(x, y, a, b);
    };
    gDataHooks.askYesNo = [](int x, int y, const std::string& q) { return HasHost() && AskYesNo(x, y, q); };
    SetProblemReporter([](const std::string& text) {
        if (HasHost()) ShowLongMessage(ShortenPaths(text));
    });
}

// Run f on the host with `answers` from their start; play ends when they
// run out. One host serves a whole input (making one fills a screen, most
// of a run's time when made for every cell), so the input alone decides the run.
template <typename F>
void WithReplayHost(ReplayHost& host, const std::vector<ReplayCommand>& answers, F f)
{
    host.SetCommands(answers);
    SetHost(&host);
    ResetAudio();
    try {
        f();
    } catch (const HostQuit&) {
    }
    SetHost(nullptr);
    display.quitProgram = false;
    display.skipRedraw = false;
}

inline void FreshCharacter()
{
    std::memset(&gGame, 0, sizeof gGame);
    Character& pc = gGame.pc;
    std::strcpy(pc.name, "Fuzzwick");
    pc.level = 1;
    pc.x = pc.y = 10;
    pc.hp = pc.maxHp = 20;
    pc.charLevel = 1;
    pc.gold = 500;
    pc.food = 3;
    for (auto& e : pc.backpack) e = {-1, -1, -1};
    std::memset(pc.backpackGrid, 0xFF, sizeof pc.backpackGrid);
    std::memset(pc.equipment, 0xFF, sizeof pc.equipment);
    std::memset(pc.keys, 0xFF, sizeof pc.keys);
    for (auto& p : pc.pendingItems) p = {-1, -1, -1, -1, -1, -1};
    gGame.debt = 100000;
}

/*
 * Lets the player pick a module and sends the character to its start, and shows the closing text
 * of the main quest. SelectModule keeps the first visible row and the selected module,
 * DrawModuleList draws both, and GoToModule does the move once ModuleStartOf has worked out the
 * place. Story flags decide which modules count as completed and which start replaces a module's
 * own. InstallScriptScenes hands SelectModule and EndOfGame to the scripts.
 */
#include "frontend/modules.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "events/event.h"
#include "events/script.h"
#include "frontend/front_text.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/surface.h"
#include "platform/widgets.h"
#include "rules/occupancy.h"

namespace {

constexpr int kRowX = 80, kRowY = 115, kRowStep = 25;
constexpr int kPageX = 340;
constexpr int kEndingTune = 16;
// Heights for the rising text: lines start from kEndingFirstY downwards, are visible strictly
// between kEndingTop and kEndingBottom, and appear kEndingLift pixels higher than their reckoned
// height.
constexpr int kEndingFirstY = 300, kEndingStopY = 280, kEndingTop = 150, kEndingBottom = 330, kEndingLift = 20;
constexpr int kEndingFrameMs = 100;

// The completion marks of the first three modules.
constexpr std::array<int, 3> kCompletedFlag = {2799, 141, 3385};

// The module texts are fixed arrays that may be full to the last byte with no closing zero, so the
// length is capped at the array's size.
std::string Bounded(const char* s, size_t n) { return std::string(s, strnlen(s, n)); }

void DrawModulePage(const ModuleDef& m, int module) {
    DrawSmallText(kPageX, 80, Bounded(m.name, sizeof(m.name)), kBlack);
    DrawSmallText(kPageX, 105,
                  "Recommended level : " + std::to_string(m.minLevel) + " - " + std::to_string(m.maxLevel), kBlack);
    // A completed module shows this notice in place of its description.
    if (ModuleCompleted(module)) {
        DrawSmallText(kPageX, 150, "You have COMPLETED this module.", kBlack);
        return;
    }
    for (int k = 0; k < 8; ++k) {
        const std::string line = Bounded(m.description[k], sizeof(m.description[k]));
        // A line holding this marker is not drawn but keeps its row, so the lines after it do not
        // move up.
        if (line != "<<<>>>") DrawSmallText(kPageX, 150 + 22 * k, line, kBlack);
    }
}

// Loads the level first, so a missing one leaves the character where it was.
bool GoToModule(int module) {
    ModuleStart start;
    if (!ModuleStartOf(module, start)) {
        const ModuleDef* m = FindModule(module);
        // The box is only for a module that has a start map but a place off the map. An empty or
        // unknown module is refused without a word.
        if (m && m->startMap != 0) ShowMessage(200, 180, "This module cannot start:", "its start is off the map.");
        return false;
    }
    Character& pc = gGame.pc;
    // A special start loads its level even when the character is already on that map; an ordinary
    // start on the current map just moves the character.
    if (start.special || start.map != pc.level) {
        if (!LoadLevel(start.map, false)) return false;
        pc.level = static_cast<int16_t>(start.map);
        pc.x = static_cast<int16_t>(start.x);
        pc.y = static_cast<int16_t>(start.y);
        BuildOccupancy();
        PlayLevelTune();
        return true;
    }
    pc.x = static_cast<int16_t>(start.x);
    pc.y = static_cast<int16_t>(start.y);
    return true;
}

}  // namespace

bool ModuleCompleted(int module) {
    // The range is tested before the index is used, so a module without a mark counts as not
    // completed. The flag must be exactly 1.
    return module >= 0 && module < static_cast<int>(kCompletedFlag.size()) && GetFlag(kCompletedFlag[module]) == 1;
}

// The module's own start is written first and a story start may then replace it: module 2 with
// flag 3385 at 1 begins on map 43 at 6, 44. `start` is already filled when the place proves to be
// off the map, so use it only on true.
bool ModuleStartOf(int module, ModuleStart& start) {
    const ModuleDef* m = FindModule(module);
    if (!m || m->startMap == 0) return false;
    start = ModuleStart{m->startMap, m->startX, m->startY, false};
    if (module == 2 && GetFlag(3385) == 1) start = ModuleStart{43, 6, 44, true};
    if (module == 1 && GetFlag(1865) == 10) start = ModuleStart{55, 4, 47, true};
    return InMap(start.x, start.y);
}

void DrawModuleList(int top, int selected) {
    Surface& b = Back();
    BlitAll(b, 0, 0, sprites.slateScreen, false);
    BlitAll(b, 0, 0, sprites.bookScreen, true);
    DrawBigText(80, 90, "Select Module : ", kBlack);
    DrawStoneButton(80, 350, 2, "Up");
    DrawStoneButton(125, 350, 2, "Down");
    DrawStoneButton(170, 350, 2, "Go");
    DrawStoneButton(215, 350, 3, "Cancel");
    for (int i = 0; i < kModuleRows; ++i) {
        DrawStoneButton(kRowX, kRowY + kRowStep * i, 10, "");
        if (const ModuleDef* m = FindModule(top + i))
            DrawSmallText(105, 120 + kRowStep * i, Bounded(m->name, sizeof(m->name)), kBlack);
    }
    // The marks are drawn only for a visible selection. With top 5 and selected 7 the row is 2,
    // and the marks stand at height 159.
    const int r = selected - top;
    if (r >= 0 && r < kModuleRows) {
        DrawMapTile(b, 74, 109 + kRowStep * r, MapTile::MarkLeft);
        DrawMapTile(b, 253, 109 + kRowStep * r, MapTile::MarkRight);
    }
    if (const ModuleDef* m = FindModule(selected); m && m->startMap != 0) DrawModulePage(*m, selected);
    Flip();
}

void SelectModule() {
    int top = 0, selected = 0;
    DrawModuleList(top, selected);
    for (;;) {
        PollInput();
        const int wasTop = top, wasSelected = selected;
        for (int i = 0; i < kModuleRows; ++i)
            if (Clicked(kRowX, kRowY + kRowStep * i, 20)) selected = top + i;
        if (Clicked(80, 350, 4)) {
            top = std::max(0, top - 1);
            // Scrolling takes the selection along so that it stays in view: when top goes from 5
            // to 4, a selection of 12 becomes 11. Down does the same at the upper edge.
            selected = std::min(selected, top + kModuleRows - 1);
        }
        if (Clicked(125, 350, 4)) {
            top = std::min(kModuleLastTop, top + 1);
            selected = std::max(selected, top);
        }
        if (KeyPressed(kVkUp)) selected = std::max(0, selected - 1);
        if (KeyPressed(kVkDown)) selected = std::min(kModuleCount - 1, selected + 1);
        // After the arrow keys the list follows the selection: with top 0 and selected 8, top must
        // lie between 1 and 8 and becomes 1. The limits on `selected` keep top from 0 to
        // kModuleLastTop.
        top = std::clamp(top, selected - (kModuleRows - 1), selected);
        if (Clicked(170, 350, 4, kVkReturn, 'G')) {
            if (GoToModule(selected)) return;
            // The move failed and may have left a message box on the screen, so the list is drawn
            // again and stays open.
            DrawModuleList(top, selected);
        }
        if (Clicked(215, 350, 6, 'C', kVkEscape)) return;
        if (top != wasTop || selected != wasSelected) DrawModuleList(top, selected);
    }
}

void EndOfGame() {
    if (audio.tuneOpen) StopTune();
    audio.tunePlaying = false;
    PlayTune("Music/Ostrel-tune" + std::to_string(kEndingTune));
    const std::vector<std::string>& lines = EndingLines();
    std::vector<int> y(lines.size());
    for (size_t i = 0; i < y.size(); ++i) y[i] = kEndingFirstY + 12 * static_cast<int>(i);
    for (;;) {
        Delay(kEndingFrameMs);
        BlitAll(Back(), 0, 0, sprites.winScreen, false);
        // All lines stop once the last has risen to 280. Of ten lines the last starts at 408 and
        // takes 128 frames, about 13 seconds. The test for an empty list must come first, as
        // back() needs an element.
        if (!y.empty() && y.back() > kEndingStopY)
            for (int& line : y)
                if (line > kEndingTop) --line;
        for (size_t i = 0; i < lines.size(); ++i)
            if (y[i] > kEndingTop && y[i] < kEndingBottom) DrawSmallText(320, y[i] - kEndingLift, lines[i], kBlack);
        Flip();
        PollInput();
        if (KeyPressed(kVkEscape)) break;
    }
    if (audio.tuneOpen) StopTune();
    PlayLevelTune();  // play goes on, with the level's own tune
}

void InstallScriptScenes() {
    scriptScenes.selectModule = SelectModule;
    scriptScenes.endOfGame = EndOfGame;
}

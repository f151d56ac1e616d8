#include "editor/editor_view.h"

#include <cstdio>
#include <string>

#include "data/level.h"
#include "editor/editor_undo.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

EditorState gEditor;
int gLastEditedLevel = 0;

namespace {

// The status line: the cell under the mouse, its layers and its event.
void DrawStatus() {
    int x = gEditor.mouseCellX, y = gEditor.mouseCellY;
    if (!InMap(x, y)) return;
    char line[96];
    const Event* ev = EventAt(x, y);
    std::snprintf(line, sizeof line, "%d,%d b%d t%d a%d r%d z%d e%d", x, y,
                  gLevel.bottomLayer[x][y], gLevel.topLayer[x][y], gLevel.accessLayer[x][y], gLevel.restLayer[x][y],
                  gLevel.zoneLayer[x][y], ev ? ev->type : -1);
    DrawSmallText(15, 434, line, kBlack);
}

void DrawCell(Surface& b, int i, int j) {
    const int x = gEditor.x0 + i, y = gEditor.y0 + j;
    const int sx = kEditMapX + 32 * i, sy = kEditMapY + 32 * j;
    // Values straight from a file may be anything: out of range draws nothing.
    const int16_t bottom = gLevel.bottomLayer[x][y], top = gLevel.topLayer[x][y];
    if (bottom >= 0 && bottom <= kMaxMapTile) DrawMapTile(b, sx, sy, bottom, false);
    if (top > 0 && top <= kMaxMapTile) DrawMapTile(b, sx, sy, top, true);
    const int16_t access = gLevel.accessLayer[x][y];
    if (gEditor.access && IsAccessTile(access)) DrawMapTile(b, sx, sy, access, true);
    if (gEditor.events && gLevel.eventGrid[x][y] != 0) {
        int16_t type = gLevelEvents[x][y].type;
        // An unknown type still shows that the cell holds an event.
        DrawMapTile(b, sx, sy, IsEventType(type) ? type : kSelectTile, true);
    }
    if (gLevel.restLayer[x][y] == 1) DrawMapTile(b, sx, sy, kRestTile, true);
    const int16_t zone = gLevel.zoneLayer[x][y];
    if (gEditor.zones && zone >= 0 && zone < kZoneCount) DrawMapTile(b, sx, sy, kZoneTile + zone, true);
    if (gEditor.grid) DrawMapTile(b, sx, sy, kGridTile, true);
}

struct Button {
    int x, y, cells;
    const char* text;
};
const Button kButtons[] = {
    {455, 180, 4, "Grid"},        {535, 180, 4, "Access"},     {455, 203, 4, "Zones"},
    {535, 203, 4, "Events"},      {455, 235, 8, "Random Dungeon"}, {455, 258, 8, "Flag Report"},
    {455, 299, 4, "Def Exits"},   {535, 299, 4, "Zone Names"}, {455, 322, 4, "Def Text"},
    {535, 322, 4, "Def Talk"},    {455, 345, 4, "Def Monst"},  {535, 345, 4, "Def Item"},
    {455, 368, 4, "Def Quest"},   {535, 368, 4, "Def Mod"},    {305, 430, 6, "Clear..."},
    {305, 452, 6, "New Level"},   {175, 445, 5, "Def Game Intro"}, {455, 399, 8, "Load"},
    {455, 422, 8, "Save"},        {455, 445, 8, "Quit"},       {570, 10, 2, "View"},
};

}  // namespace

// The map cell under the cursor, if it is inside the window.
bool CursorCell(int& x, int& y) {
    int cx = display.cursorX - kEditMapX, cy = display.cursorY - kEditMapY;
    if (cx < 0 || cy < 0 || cx >= 32 * kEditWindow || cy >= 32 * kEditWindow) return false;
    x = gEditor.x0 + cx / 32;
    y = gEditor.y0 + cy / 32;
    return true;
}

void ResetWorldEditor() {
    gLastEditedLevel = 0;
    gEditor = EditorState{};
    UndoReset();
}

void ComposeEditor() {
    Surface& b = Back();
    BlitAll(b, 0, 0, sprites.slateScreen, false);
    for (int j = 0; j < kEditWindow; ++j)
        for (int i = 0; i < kEditWindow; ++i) DrawCell(b, i, j);
    for (int i = 0; i < kEditWindow; ++i) {
        DrawSmallText(21 + 32 * i, 1, std::to_string(gEditor.x0 + i), kBlack);
        DrawSmallText(1, 21 + 32 * i, std::to_string(gEditor.y0 + i), kBlack);
    }
    for (int k = 0; k < 4; ++k) {
        static const char* const kDigits[4] = {"1", "2", "3", "4"};
        static const char* const kKeys[4] = {"F1", "F2", "F3", "F4"};
        DrawSmallText(459 + 45 * k, 40, kDigits[k], kBlack);
        DrawMapTile(b, 448 + 45 * k, 55, gEditor.palette[k], false);
        if (k == gEditor.slot) DrawMapTile(b, 448 + 45 * k, 55, kSelectTile, true);
        DrawStoneButton(445 + 45 * k, 100, 1, "   New");
        DrawSmallText(459 + 45 * k, 130, kKeys[k], kBlack);
    }
    DrawStoneButton(455, 150, 8, gEditor.layerMode == 2 ? "Top Layer" : "Bottom Layer");
    for (const Button& bt : kButtons) DrawStoneButton(bt.x, bt.y, bt.cells, bt.text);
    DrawSmallText(40, 454, "Level Num :", kBlack);
    std::string number = std::to_string(gEditor.levelNumber);
    DrawSmallText(107, 455, number, kBlack);
    if (gEditor.changed) DrawSmallText(107 + 6 * static_cast<int>(number.size()) + 4, 455, "*", kRed);
    DrawSmallText(450, 15, "Tile Number :", kBlack);
    DrawSmallText(530, 15, std::to_string(gEditor.palette[gEditor.slot]), kBlack);
    DrawStatus();
}

void DrawEditor() {
    ComposeEditor();
    Flip();
}


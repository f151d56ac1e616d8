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

// Each tile classed once (blank, keyed, opaque), as the play view does.
PicShape tileShapes[kMaxMapTile + 1];

void Tile(Surface& dst, int x, int y, int pic, bool keyed) {
    const Surface* t = sprites.mapTiles.Get(pic);
    if (!t || pic < 0 || pic > kMaxMapTile) return;
    CopyPic(dst, x, y, *t, ClassifyPic(*t, tileShapes[pic]), t->w, t->h, keyed);
}

// The status line: the cell under the mouse, its layers and its event.
void DrawStatus() {
    int x = gEditor.mouseCellX, y = gEditor.mouseCellY;
    if (!InMap(x, y)) return;
    char line[96];
    static std::string shown;  // kept: the line is longer than a short string
    const Event* ev = EventAt(x, y);
    std::snprintf(line, sizeof line, "%d,%d b%d t%d a%d r%d z%d e%d", x, y,
                  gLevel.bottomLayer[x][y], gLevel.topLayer[x][y], gLevel.accessLayer[x][y], gLevel.restLayer[x][y],
                  gLevel.zoneLayer[x][y], ev ? ev->type : -1);
    shown.assign(line);
    DrawSmallText(15, 434, shown, kBlack);
}

// The overlay pictures of a cell (access, event, rest, zone, grid), drawn
// once per combination into one keyed tile: a cell then costs three copies
// however many overlays are on.
struct OverlayStack {
    int16_t pics[5];
    int count = 0;
};

constexpr int kStackSlots = 512;
struct StackTile {
    uint64_t code = 0;
    bool used = false;
    Surface tile;
    PicShape shape;
};
StackTile stackTiles[kStackSlots];
int stackTilesUsed = 0;

void ForgetStacks() {
    for (StackTile& t : stackTiles) t.used = false;
    stackTilesUsed = 0;
}

void DrawStack(Surface& b, int sx, int sy, const OverlayStack& st) {
    uint64_t code = 0;
    for (int k = 0; k < st.count; ++k) code = code * 2048 + static_cast<uint64_t>(st.pics[k]);
    const Surface* first = sprites.mapTiles.Get(st.pics[0]);
    if (!first) return;
    size_t slot = static_cast<size_t>((code * 0x9E3779B97F4A7C15ull) >> 55) % kStackSlots;
    for (int probe = 0; probe < kStackSlots; ++probe, slot = (slot + 1) % kStackSlots) {
        StackTile& t = stackTiles[slot];
        if (t.used && t.code == code) {
            CopyPic(b, sx, sy, t.tile, ClassifyPic(t.tile, t.shape), t.tile.w, t.tile.h, true);
            return;
        }
        if (t.used) continue;
        if (stackTilesUsed >= kStackSlots * 3 / 4) {  // full: start again
            ForgetStacks();
            DrawStack(b, sx, sy, st);
            return;
        }
        if (t.tile.w != first->w || t.tile.h != first->h) CreateSurface(t.tile, first->w, first->h);
        t.tile.hasKey = true;
        t.tile.key = first->key;
        FillSurface(t.tile, first->key);
        for (int k = 0; k < st.count; ++k) Tile(t.tile, 0, 0, st.pics[k], true);
        t.tile.version = NextSurfaceStamp();
        t.shape = PicShape{};
        t.code = code;
        t.used = true;
        ++stackTilesUsed;
        CopyPic(b, sx, sy, t.tile, ClassifyPic(t.tile, t.shape), t.tile.w, t.tile.h, true);
        return;
    }
}

void DrawCell(Surface& b, int i, int j) {
    const int x = gEditor.x0 + i, y = gEditor.y0 + j;
    const int sx = kEditMapX + 32 * i, sy = kEditMapY + 32 * j;
    // Values straight from a file may be anything: out of range draws nothing.
    const int16_t bottom = gLevel.bottomLayer[x][y], top = gLevel.topLayer[x][y];
    if (bottom >= 0 && bottom <= kMaxMapTile) Tile(b, sx, sy, bottom, false);
    if (top > 0 && top <= kMaxMapTile) Tile(b, sx, sy, top, true);
    OverlayStack st;
    const int16_t access = gLevel.accessLayer[x][y];
    if (gEditor.access && IsAccessTile(access)) st.pics[st.count++] = access;
    if (gEditor.events && gLevel.eventGrid[x][y] != 0) {
        int16_t type = gLevelEvents[x][y].type;
        // An unknown type still shows that the cell holds an event.
        st.pics[st.count++] = IsEventType(type) ? type : kSelectTile;
    }
    if (gLevel.restLayer[x][y] == 1) st.pics[st.count++] = kRestTile;
    const int16_t zone = gLevel.zoneLayer[x][y];
    if (gEditor.zones && zone >= 0 && zone < kZoneCount) st.pics[st.count++] = static_cast<int16_t>(kZoneTile + zone);
    if (gEditor.grid) st.pics[st.count++] = kGridTile;
    if (st.count == 1) Tile(b, sx, sy, st.pics[0], true);
    if (st.count > 1) DrawStack(b, sx, sy, st);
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
    ForgetEditorScreen();
    gLastEditedLevel = 0;
    gEditor = EditorState{};
    UndoReset();
}

namespace {

// The parts of the screen that never change during a run (slate, buttons,
// labels), drawn once and copied whole at every redraw.
Surface chrome;
bool chromeReady = false;

void DrawChrome(Surface& b) {
    BlitAll(b, 0, 0, sprites.slateScreen, false);
    static const char* const kDigits[4] = {"1", "2", "3", "4"};
    static const char* const kKeys[4] = {"F1", "F2", "F3", "F4"};
    for (int k = 0; k < 4; ++k) {
        DrawSmallText(459 + 45 * k, 40, kDigits[k], kBlack);
        DrawStoneButton(445 + 45 * k, 100, 1, "   New");
        DrawSmallText(459 + 45 * k, 130, kKeys[k], kBlack);
    }
    for (const Button& bt : kButtons) DrawStoneButton(bt.x, bt.y, bt.cells, bt.text);
    DrawSmallText(40, 454, "Level Num :", kBlack);
    DrawSmallText(450, 15, "Tile Number :", kBlack);
    chrome.w = b.w, chrome.h = b.h;
    chrome.pixels = b.pixels;
    chromeReady = true;
}

}  // namespace

void ForgetEditorScreen() {
    chromeReady = false;
    ForgetStacks();
}

void ComposeEditor() {
    Surface& b = Back();
    if (!chromeReady || chrome.w != b.w || chrome.h != b.h)
        DrawChrome(b);
    else
        BlitAll(b, 0, 0, chrome, false);
    for (int j = 0; j < kEditWindow; ++j)
        for (int i = 0; i < kEditWindow; ++i) DrawCell(b, i, j);
    for (int i = 0; i < kEditWindow; ++i) {
        DrawSmallText(21 + 32 * i, 1, std::to_string(gEditor.x0 + i), kBlack);
        DrawSmallText(1, 21 + 32 * i, std::to_string(gEditor.y0 + i), kBlack);
    }
    for (int k = 0; k < 4; ++k) {
        Tile(b, 448 + 45 * k, 55, gEditor.palette[k], false);
        if (k == gEditor.slot) Tile(b, 448 + 45 * k, 55, kSelectTile, true);
    }
    DrawStoneButton(455, 150, 8, gEditor.layerMode == 2 ? "Top Layer" : "Bottom Layer");
    const std::string number = std::to_string(gEditor.levelNumber);
    DrawSmallText(107, 455, number, kBlack);
    if (gEditor.changed) DrawSmallText(107 + 6 * static_cast<int>(number.size()) + 4, 455, "*", kRed);
    DrawSmallText(530, 15, std::to_string(gEditor.palette[gEditor.slot]), kBlack);
    DrawStatus();
}

void DrawEditor() {
    ComposeEditor();
    Flip();
}


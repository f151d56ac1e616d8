#include "editor/editor_view.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "data/level.h"
#include "editor/editor_undo.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/dungeon.h"

EditorState gEditor;
int gLastEditedLevel = 0;

namespace {

// Each tile classed once (blank, keyed, opaque), as the play view does.
PicShape tileShapes[kMaxMapTile + 1];

void Tile(Surface& dst, int x, int y, int pic, bool keyed) {
    const Surface* t = sprites.mapTiles.Get(pic);
    if (!t || pic < 0 || pic > kMaxMapTile) return;
    CopyShaped(dst, x, y, *t, tileShapes[pic], t->w, t->h, keyed);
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

// A cell's whole picture (bottom, top and the overlays shown: access,
// event, rest, zone, grid) is drawn once per combination into a tile of its
// own: a redraw then costs one plain copy a cell.
struct CellPicture {
    int16_t pics[7];  // drawing order; pics[0] the opaque bottom, -1 unused
    bool operator==(const CellPicture& o) const { return std::memcmp(pics, o.pics, sizeof pics) == 0; }
};

constexpr int kCellSlots = 1024;
struct CellTile {
    CellPicture key{};
    bool used = false;
    Surface tile;
};
CellTile cellTiles[kCellSlots];
int cellTilesUsed = 0;

void ForgetCellPictures() {
    for (CellTile& t : cellTiles) t.used = false;
    cellTilesUsed = 0;
}

size_t HashOf(const CellPicture& c) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t v : c.pics) h = (h ^ static_cast<uint16_t>(v)) * 1099511628211ull;
    return static_cast<size_t>(h % kCellSlots);
}

void Compose(Surface& t, const CellPicture& c) {
    Tile(t, 0, 0, c.pics[0], false);
    for (int k = 1; k < 7 && c.pics[k] >= 0; ++k) Tile(t, 0, 0, c.pics[k], true);
    t.version = NextSurfaceStamp();
}

void DrawCellPicture(Surface& b, int sx, int sy, const CellPicture& c) {
    const Surface* bottom = sprites.mapTiles.Get(c.pics[0]);
    if (!bottom) return;
    if (cellTilesUsed >= kCellSlots * 3 / 4) ForgetCellPictures();  // full: start again
    for (size_t slot = HashOf(c);; slot = (slot + 1) % kCellSlots) {
        CellTile& t = cellTiles[slot];
        if (t.used && !(t.key == c)) continue;
        if (!t.used) {
            if (t.tile.w != bottom->w || t.tile.h != bottom->h) CreateSurface(t.tile, bottom->w, bottom->h);
            Compose(t.tile, c);
            t.key = c;
            t.used = true;
            ++cellTilesUsed;
        }
        CopyPic(b, sx, sy, t.tile, kOpaque, t.tile.w, t.tile.h, false);
        return;
    }
}

void DrawCell(Surface& b, int i, int j) {
    const int x = gEditor.x0 + i, y = gEditor.y0 + j;
    const int sx = kEditMapX + 32 * i, sy = kEditMapY + 32 * j;
    // Values straight from a file may be anything: out of range draws nothing.
    const int16_t bottom = gLevel.bottomLayer[x][y], top = gLevel.topLayer[x][y];
    CellPicture c;
    std::fill(std::begin(c.pics), std::end(c.pics), int16_t{-1});
    int n = 0;
    c.pics[n++] = bottom >= 0 && bottom <= kMaxMapTile ? bottom : int16_t{-1};
    if (top > 0 && top <= kMaxMapTile) c.pics[n++] = top;
    const int16_t access = gLevel.accessLayer[x][y];
    if (gEditor.access && IsAccessTile(access)) c.pics[n++] = access;
    if (gEditor.events && gLevel.eventGrid[x][y] != 0) {
        int16_t type = gLevelEvents[x][y].type;
        // An unknown type still shows that the cell holds an event.
        c.pics[n++] = IsEventType(type) ? type : kSelectTile;
    }
    if (gLevel.restLayer[x][y] == 1) c.pics[n++] = kRestTile;
    const int16_t zone = gLevel.zoneLayer[x][y];
    if (gEditor.zones && zone >= 0 && zone < kZoneCount) c.pics[n++] = static_cast<int16_t>(kZoneTile + zone);
    if (gEditor.grid) c.pics[n++] = kGridTile;
    if (c.pics[0] >= 0) {
        DrawCellPicture(b, sx, sy, c);
        return;
    }
    // No bottom picture: the rest over whatever lies beneath.
    for (int k = 1; k < n; ++k) Tile(b, sx, sy, c.pics[k], true);
}

struct Button {
    int x, y, cells;
    const char* text;
};
const Button kButtons[] = {
    {455, 180, 4, "Grid"},        {535, 180, 4, "Access"},     {455, 203, 4, "Zones"},
    {535, 203, 4, "Events"},      {455, 230, 8, "Random Dungeon"}, {455, 253, 8, "Flag Report"},
    {455, 276, 4, "Check"},       {535, 276, 4, "Playtest"},
    {455, 299, 4, "Def Exits"},   {535, 299, 4, "Zone Names"}, {455, 322, 4, "Def Text"},
    {535, 322, 4, "Def Talk"},    {455, 345, 4, "Def Monst"},  {535, 345, 4, "Def Item"},
    {455, 368, 4, "Def Quest"},   {535, 368, 4, "Def Mod"},    {305, 430, 6, "Clear..."},
    {305, 452, 6, "New Level"},   {175, 445, 5, "Def Game Intro"}, {455, 399, 8, "Load"},
    {455, 422, 8, "Save"},        {455, 445, 8, "Quit"},       {570, 10, 2, "View"},
};

// A tick at the left end of an overlay button that is on, clear of its word.
void DrawOverlayTick(Surface& b, int x, int y) {
    const int32_t green = RGB(0, 110, 0);
    for (int k = 0; k < 4; ++k) BlendRect(b, Rect{x + 6 + k, y + 9 + k, 2, 2}, green, 100);
    for (int k = 0; k < 6; ++k) BlendRect(b, Rect{x + 9 + k, y + 11 - k, 2, 2}, green, 100);
}

}  // namespace

// The map cell under the cursor, if it is inside the window.
bool CursorCell(int& x, int& y) {
    int cx = display.cursorX - kEditMapX, cy = display.cursorY - kEditMapY;
    if (cx < 0 || cy < 0 || cx >= 32 * kEditWindow || cy >= 32 * kEditWindow) return false;
    x = gEditor.x0 + cx / 32;
    y = gEditor.y0 + cy / 32;
    return true;
}

void MarkLevelUnchanged() {
    gEditor.changed = false;
    gEditor.saved = false;
    gEditor.savedImage = LevelImage();
}

void ResetWorldEditor() {
    ResetDungeonSettings();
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
        DrawStoneButton(445 + 45 * k, 100, 2, "New");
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
    ForgetCellPictures();
}

void ComposeEditor() {
    Surface& b = Back();
    if (!chromeReady || chrome.w != b.w || chrome.h != b.h)
        DrawChrome(b);
    else
        BlitAll(b, 0, 0, chrome, false);
    for (int j = 0; j < kEditWindow; ++j)
        for (int i = 0; i < kEditWindow; ++i) DrawCell(b, i, j);
    const int ci = gEditor.cursorX - gEditor.x0, cj = gEditor.cursorY - gEditor.y0;
    if (InMap(gEditor.cursorX, gEditor.cursorY) && ci >= 0 && cj >= 0 && ci < kEditWindow && cj < kEditWindow)
        Tile(b, kEditMapX + 32 * ci, kEditMapY + 32 * cj, kSelectTile, true);
    for (int i = 0; i < kEditWindow; ++i) {
        DrawSmallText(21 + 32 * i, 1, std::to_string(gEditor.x0 + i), kBlack);
        DrawSmallText(1, 21 + 32 * i, std::to_string(gEditor.y0 + i), kBlack);
    }
    for (int k = 0; k < 4; ++k) {
        Tile(b, 448 + 45 * k, 55, gEditor.palette[k], false);
        if (k == gEditor.slot) Tile(b, 448 + 45 * k, 55, kSelectTile, true);
    }
    DrawStoneButton(455, 150, 8, gEditor.layerMode == 2 ? "Top Layer" : "Bottom Layer");
    const bool overlayOn[4] = {gEditor.grid, gEditor.access, gEditor.zones, gEditor.events};
    for (int k = 0; k < 4; ++k)
        if (overlayOn[k]) DrawOverlayTick(b, kButtons[k].x, kButtons[k].y);
    const std::string number = std::to_string(gEditor.levelNumber);
    DrawSmallText(107, 455, number, kBlack);
    // The small font's '*' cell is the white field block, so the mark comes from the big font.
    if (gEditor.changed) DrawBigText(107 + 6 * static_cast<int>(number.size()) + 3, 451, "*", kRed);
    else if (gEditor.saved) DrawSmallText(107 + 6 * static_cast<int>(number.size()) + 6, 455, "saved", kBlack);
    DrawSmallText(530, 15, std::to_string(gEditor.palette[gEditor.slot]), kBlack);
    DrawStatus();
}

void DrawEditor() {
    ComposeEditor();
    Flip();
}


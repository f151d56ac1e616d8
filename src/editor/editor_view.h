#pragma once
// What the world editor shows: its state for one run and the editor screen
// composed from it.
#include <cstdint>
#include <string>

#include "data/level.h"
#include "events/event.h"

// A copy of one event (never a pointer into the level, so loading or
// clearing the level cannot leave it dangling).
struct EventClipboard {
    bool valid = false;
    Event event{};
};

// A cell that a report or the level check leads to, on level `level`.
struct CellJump {
    int level = 0, x = -1, y = -1;
    bool Valid() const { return x >= 0 && y >= 0; }
};

// State of one editor run (and the last edited level, kept for the run).
struct EditorState {
    int x0 = 0, y0 = 0;  // map cell in the window's top-left corner, 0..37
    int16_t palette[4] = {0, 0, 0, 0};
    int slot = 0;
    int layerMode = 1;  // 1 bottom, 2 top: where picture tiles go
    bool grid = true, access = true, events = true, zones = false;
    int levelNumber = 0;
    EventClipboard clipboard;
    int pickerPage = 0;
    // Set by every edit, cleared by a successful save or load: what Load,
    // New Level and Quit ask about.
    bool changed = false;
    // The level as last saved or loaded: an undo or redo back to it is no
    // change.
    std::string savedImage;
    // It came from a save in this run (not a load): the status line says so
    // while nothing has changed.
    bool saved = false;
    int mouseCellX = -1, mouseCellY = -1;  // for the status line
    // The editor cursor: the cell last clicked or jumped to, framed on the
    // map (-1: none). A playtest starts here when the mouse is off the map.
    int cursorX = -1, cursorY = -1;
};

extern EditorState gEditor;
// Kept for the whole program run; 0 at start.
extern int gLastEditedLevel;
// Forget the editor state, the last edited level and the undo steps.
void ResetWorldEditor();
// The level in memory is as on disk (saved, loaded or new): unchanged.
void MarkLevelUnchanged();

// The map window and the MapTiles numbers the editor gives a meaning.
constexpr int kEditWindow = 13;
constexpr int kEditMapX = 15, kEditMapY = 12;
constexpr int kEditMaxOrigin = kMapSize - kEditWindow;  // 37
constexpr int16_t kRestTile = 759, kZoneTile = 760, kGridTile = 859, kSelectTile = 858;
constexpr int kMaxMapTile = 1079;

inline bool IsPictureTile(int t) { return (t >= 0 && t <= 758) || (t >= 860 && t <= kMaxMapTile); }
inline bool IsZoneTile(int t) { return t >= kZoneTile && t <= kZoneTile + 5; }
inline bool IsAccessTile(int t) { return t >= Access::Exit && t <= Access::Water; }

// The picture layer the layer mode paints.
inline int16_t& PictureLayer(int x, int y) {
    return gEditor.layerMode == 2 ? gLevel.topLayer[x][y] : gLevel.bottomLayer[x][y];
}

// The map cell under the cursor, when the cursor is over the window.
bool CursorCell(int& x, int& y);

// Compose the editor screen on the back buffer; DrawEditor also flips.
// The unchanging parts are drawn once a run; ForgetEditorScreen makes the
// next compose draw them again (new pictures).
void ComposeEditor();
void DrawEditor();
void ForgetEditorScreen();

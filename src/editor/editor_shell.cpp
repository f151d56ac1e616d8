/*
 * Runs the world editor: each pass of the loop polls input, turns clicks and keys into edits of
 * gLevel and gEditor, and redraws at the end if anything asked for it. Edits are bracketed by
 * UndoBegin and UndoEnd, whose result tells whether the level was touched and gEditor.changed must
 * be set. Loading or starting a level uses the same bracket but then marks the level unchanged.
 * Painting is the exception in form: its bracket opens on the mouse press and closes on the
 * release, many passes later.
 */
#include "editor/editor_shell.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "data/database.h"
#include "data/file_io.h"
#include "data/level.h"
#include "data/report.h"
#include "data/world_text.h"
#include "editor/check_list.h"
#include "editor/db_editors.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_undo.h"
#include "editor/event_editor.h"
#include "editor/flag_reports.h"
#include "editor/playtest.h"
#include "editor/random_dungeon.h"
#include "editor/text_editors.h"
#include "frontend/options.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

// The tile number alone decides which layer is painted. The result is true only when the cell was
// altered, which the stroke loop uses to decide on a redraw.
bool PaintCell(int x, int y, int16_t tile) {
    if (!InMap(x, y)) return false;
    if (IsPictureTile(tile)) {
        int16_t& cell = PictureLayer(x, y);
        if (cell == tile) return false;
        cell = tile;
        return true;
    }
    if (tile == kRestTile) {
        // The rest tile is a toggle, so painting a cell twice undoes it; this is why a stroke must
        // not visit its last cell again.
        gLevel.restLayer[x][y] = gLevel.restLayer[x][y] == 1 ? 0 : 1;
        Delay(20);
        return true;
    }
    if (IsZoneTile(tile)) {
        // Painting a zone also turns on the switch that the Z key flips. The layer holds the
        // zone's number, not the tile's: tile kZoneTile + 3 is stored as 3. Access tiles below are
        // stored unshifted.
        gEditor.zones = true;
        if (gLevel.zoneLayer[x][y] == tile - kZoneTile) return false;
        gLevel.zoneLayer[x][y] = static_cast<int16_t>(tile - kZoneTile);
        return true;
    }
    if (IsEventType(tile)) {
        gEditor.events = true;
        // An existing event is never replaced by painting, so dragging an event tile across the
        // map fills only the empty cells.
        if (EventAt(x, y)) return false;
        SetEventAt(x, y, NewEvent(tile));
        return true;
    }
    if (IsAccessTile(tile)) {
        gEditor.access = true;
        if (gLevel.accessLayer[x][y] == tile) return false;
        gLevel.accessLayer[x][y] = tile;
        return true;
    }
    return false;  // 820..859: nothing
}

// Steps along a straight line between two cells with whole numbers only (Bresenham's method). From
// (2, 2) to (5, 3) it yields (3, 2), (4, 3), (5, 3).
std::vector<std::pair<int, int>> StrokeCells(int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> cells;
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy, x = x0, y = y0;
    for (;;) {
        // The start is left out because the previous sample already painted it. Only when start
        // and end are the same cell is it returned, which is how a stroke's first cell gets
        // painted.
        if (x != x0 || y != y0 || (x0 == x1 && y0 == y1)) cells.emplace_back(x, y);
        if (x == x1 && y == y1) break;
        const int e2 = 2 * err;
        // Both tests use the same e2, so one pass can step in x and y together, giving a diagonal
        // move. In the example err starts at 2, and the second pass, with e2 = 2, moves both ways.
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
    return cells;
}

// Fills the connected cells that share the start cell's value, through the four sides but not the
// corners. i and j count from the window's origin, and the fill stops at the window's edge even if
// the area goes on beyond it.
void FloodFill(int16_t tile, int i, int j) {
    if (i < 0 || j < 0 || i >= kEditWindow || j >= kEditWindow) return;
    const bool access = IsAccessTile(tile);
    auto layer = [&](int ci, int cj) -> int16_t& {
        int x = gEditor.x0 + ci, y = gEditor.y0 + cj;
        return access ? gLevel.accessLayer[x][y] : PictureLayer(x, y);
    };
    const int16_t orig = layer(i, j);
    // Without this return the painted cells would still match orig and be pushed again without
    // end.
    if (orig == tile) return;
    // An explicit stack of at most the window's 169 cells.
    int stack[kEditWindow * kEditWindow][2];
    int n = 0;
    layer(i, j) = tile;
    stack[n][0] = i, stack[n][1] = j, ++n;
    while (n > 0) {
        --n;
        const int ci = stack[n][0], cj = stack[n][1];
        const int next[4][2] = {{ci - 1, cj}, {ci + 1, cj}, {ci, cj - 1}, {ci, cj + 1}};
        for (const auto& c : next) {
            if (c[0] < 0 || c[1] < 0 || c[0] >= kEditWindow || c[1] >= kEditWindow) continue;
            int16_t& v = layer(c[0], c[1]);
            if (v != orig) continue;
            // A cell is painted before it is pushed, so it no longer equals orig and cannot be
            // pushed twice. That is what keeps the stack within one entry per window cell.
            v = tile;
            stack[n][0] = c[0], stack[n][1] = c[1], ++n;
        }
    }
}

void WipeWindow(int16_t tile) {
    // The last column and row are included, and the minimum keeps them on the map.
    const int x1 = std::min(gEditor.x0 + kEditWindow - 1, kMapSize - 1);
    const int y1 = std::min(gEditor.y0 + kEditWindow - 1, kMapSize - 1);
    for (int x = gEditor.x0; x <= x1; ++x)
        for (int y = gEditor.y0; y <= y1; ++y) {
            // Picture tiles of the last page wipe like the others: painting takes them too.
            if (IsPictureTile(tile))
                PictureLayer(x, y) = tile;
            else if (IsAccessTile(tile))
                gLevel.accessLayer[x][y] = tile;
            else if (IsZoneTile(tile))
                gLevel.zoneLayer[x][y] = static_cast<int16_t>(tile - kZoneTile);
        }
}

// The whole of what() becomes one undo step, however many edits it makes. The flag is only ever
// set here: a dialog closed without edits must not clear the mark left by earlier ones.
void EditorAction(void (*what)()) {
    UndoBegin();
    what();
    if (UndoEnd() & kUndoLevel) gEditor.changed = true;
}

namespace {

// A step of the database tables undone or redone: their files follow, as
// the editors' Save left them.
void AfterUndoStep(int touched) {
    // Comparing with the saved image lets the unsaved mark go away when undo returns to the saved
    // state, and come back when a step leads off it.
    if (touched & kUndoLevel) gEditor.changed = LevelImage() != gEditor.savedImage;
    const struct {
        int bit;
        bool (*save)();
    } tables[] = {{kUndoItems, SaveItems}, {kUndoMonsters, SaveMonsters}, {kUndoModules, SaveModules},
                  {kUndoQuests, SaveQuestTexts}, {kUndoIntro, SaveGameIntro}};
    for (const auto& t : tables)
        if (touched & t.bit) t.save();
}

// Holds the loop until the key is released, so that one press acts once. PollInput has to run
// inside, or the key state would not change.
void WaitKeyUp(int key) {
    while (KeyDown(key)) PollInput();
}

void NewLevelAsked() {
    if (gEditor.changed) {
        if (!ConfirmDiscard()) return;
    } else {
        ComposeEditor();
        if (!AskYesNo(210, 175, "Really New Level?")) return;
    }
    // The question is settled before the undo step opens, so a refusal leaves nothing half open.
    // The result of UndoEnd is not needed, as the level is marked unchanged straight after.
    UndoBegin();
    ClearEvents();
    NewLevel(gEditor.palette[gEditor.slot]);
    UndoEnd();
    gEditor.levelNumber = 0;
    MarkLevelUnchanged();
}

void LoadAsked() {
    if (!ConfirmDiscard()) return;
    int number = gEditor.levelNumber;
    UndoBegin();
    // number is a copy, and gEditor.levelNumber follows it only after a successful load.
    bool loaded = LevelFileDialog(1, number);
    UndoEnd();
    if (loaded) {
        gEditor.levelNumber = number;
        gLastEditedLevel = number;
        MarkLevelUnchanged();
    }
}

bool QuitAsked() {
    if (gEditor.changed) return ConfirmDiscard();
    ComposeEditor();
    return AskYesNo(210, 175, "Really Quit Editor?");
}

void OpenEventEditor(int x, int y) {
    UndoBegin();
    bool valid = gEditor.clipboard.valid;
    EventEditor(x, y, valid);
    // Only a loss of validity is carried back to the clipboard; the call can't make an empty
    // clipboard valid.
    if (!valid) gEditor.clipboard.valid = false;
    if (UndoEnd() & kUndoLevel) gEditor.changed = true;
}

// Frame the cell with the cursor and bring it into the window.
void ShowCell(int x, int y) {
    if (!InMap(x, y)) return;
    gEditor.cursorX = x, gEditor.cursorY = y;
    // Each axis moves only if the cell lies outside the window on that axis. With 13 cells shown
    // from 0, x = 30 gives origin 24, so the cell sits in the middle of 24..36 unless the clamp
    // stops it.
    if (x < gEditor.x0 || x >= gEditor.x0 + kEditWindow) gEditor.x0 = std::clamp(x - kEditWindow / 2, 0, kEditMaxOrigin);
    if (y < gEditor.y0 || y >= gEditor.y0 + kEditWindow) gEditor.y0 = std::clamp(y - kEditWindow / 2, 0, kEditMaxOrigin);
}

// A cell a report or the check chose; on another level, that level is
// loaded first (asking before changes are dropped).
void JumpTo(const CellJump& jump) {
    if (!jump.Valid()) return;
    if (jump.level != gEditor.levelNumber) {
        if (!ConfirmDiscard()) return;
        UndoBegin();
        const bool loaded = LoadLevel(jump.level, false);
        // The step is closed before the result is looked at, so a failed load can't leave it open.
        UndoEnd();
        if (!loaded) return;
        gEditor.levelNumber = jump.level;
        gLastEditedLevel = jump.level;
        MarkLevelUnchanged();
    }
    ShowCell(jump.x, jump.y);
}

// F5 plays from the cell under the mouse; the button (and F5 with the mouse
// off the map) from the cursor.
void PlaytestFrom(bool onMap, int mx, int my) {
    // The start cell is fixed before the playtest, and ShowCell brings the view back to it
    // afterwards.
    const int x = onMap ? mx : gEditor.cursorX, y = onMap ? my : gEditor.cursorY;
    if (!InMap(x, y)) {
        ComposeEditor();
        ShowMessage(200, 180, "Point at the cell to start", "from, then press F5.");
        return;
    }
    Playtest(x, y);
    ShowCell(x, y);
}

void StartLevel() {
    // Level 0 is not reopened; the editor then starts on an empty level, as it does when the load
    // fails.
    if (gLastEditedLevel >= 1 && LoadLevel(gLastEditedLevel, false)) {
        gEditor.levelNumber = gLastEditedLevel;
        return;
    }
    // Nothing to reopen, or it failed: an empty level rather than what play left.
    ClearEvents();
    NewLevel(1);
    gEditor.levelNumber = 0;
}

}  // namespace

void WorldEditor() {
    // The last level's number is carried across the reset of the editor state, because StartLevel
    // needs it to reopen that level.
    const int keepLast = gLastEditedLevel;
    gEditor = EditorState{};
    gLastEditedLevel = keepLast;
    UndoReset();
    ForgetEditorScreen();
    StartLevel();
    MarkLevelUnchanged();
    DrawEditor();
    while (KeyDown(kVkControl) || KeyDown('C')) PollInput();

    bool strokeActive = false;
    int strokeX = -1, strokeY = -1;
    for (;;) {
        PollInput();
        const bool ctrl = KeyDown(kVkControl);
        // Plain letters are buttons only while Ctrl is up.
        auto plain = [&](int key) { return ctrl ? 0 : key; };
        bool redraw = false;
        auto action = [&](void (*what)()) {
            EditorAction(what);
            redraw = true;
        };

        int mx = -1, my = -1;
        bool onMap = CursorCell(mx, my);
        if (!onMap) mx = my = -1;
        // Off the map the cell is (-1, -1), so leaving the map counts as a change and is redrawn
        // once.
        if (mx != gEditor.mouseCellX || my != gEditor.mouseCellY) {
            gEditor.mouseCellX = mx, gEditor.mouseCellY = my;
            redraw = true;
        }

        if (ctrl && KeyPressed('Z')) {
            AfterUndoStep(Undo());
            redraw = true;
        }
        if (ctrl && KeyPressed('Y')) {
            AfterUndoStep(Redo());
            redraw = true;
        }

        if (Clicked(455, 253, 16)) {
            JumpTo(FlagReport(gEditor.levelNumber));
            redraw = true;
        }
        if (Clicked(455, 276, 8, plain('C'))) {
            JumpTo(LevelCheckScreen(gEditor.levelNumber));
            redraw = true;
        }
        if (Clicked(535, 276, 8, kVkF1 + 4)) {  // F5
            PlaytestFrom(onMap, mx, my);
            redraw = true;
        }
        if (Clicked(175, 445, 10)) action(IntroEditor);
        if (Clicked(570, 10, 4, plain('V'))) {
            action([] { OverviewMap(gEditor.x0, gEditor.y0); });
        }
        for (int k = 0; k < 4; ++k) {
            if (AreaClicked(448 + 45 * k, 55, 32, 32, plain('1' + k), 1, kVkLButton, 0)) {
                gEditor.slot = k;
                redraw = true;
            }
            if (Clicked(445 + 45 * k, 100, 4, kVkF1 + k)) {
                // Choosing a tile changes only the palette, not the level, so it goes without an
                // undo step.
                gEditor.palette[k] = TilePicker(gEditor.palette[k], gEditor.pickerPage);
                gEditor.slot = k;
                redraw = true;
            }
        }
        if (Clicked(455, 180, 8, plain('G'))) gEditor.grid = !gEditor.grid, redraw = true;
        if (Clicked(535, 180, 8, plain('A'))) gEditor.access = !gEditor.access, redraw = true;
        if (Clicked(455, 203, 8, plain('Z'))) gEditor.zones = !gEditor.zones, redraw = true;
        if (Clicked(535, 203, 8, plain('E'))) gEditor.events = !gEditor.events, redraw = true;
        // Switches between modes 1 and 2: 3 - 1 is 2 and 3 - 2 is 1.
        if (Clicked(455, 150, 16, plain('L'))) gEditor.layerMode = 3 - gEditor.layerMode, redraw = true;
        if (Clicked(455, 230, 8)) action(RandomDungeon);

        const int arrows[4][3] = {{kVkLeft, -1, 0}, {kVkRight, 1, 0}, {kVkUp, 0, -1}, {kVkDown, 0, 1}};
        for (const auto& a : arrows) {
            if (!KeyDown(a[0])) continue;
            gEditor.x0 = std::clamp(gEditor.x0 + a[1], 0, kEditMaxOrigin);
            gEditor.y0 = std::clamp(gEditor.y0 + a[2], 0, kEditMaxOrigin);
            DrawEditor();
            Delay(static_cast<uint32_t>(std::max<int>(gameSpeed, 0)));
            // The window moved under a mouse that may have stood still, so the cell is worked out
            // again before the painting code below uses it.
            onMap = CursorCell(mx, my);
        }

        // Painting: one stroke from press to release is one undo step; each
        // cell is painted once as the mouse enters it.
        if (KeyDown(kVkLButton) && onMap) {
            if (!strokeActive) {
                UndoBegin();
                strokeActive = true;
                strokeX = strokeY = -1;
                gEditor.cursorX = mx, gEditor.cursorY = my;
            }
            if (mx != strokeX || my != strokeY) {
                // A fast mouse skips cells between two samples: the line
                // between them is painted, not only where it was seen.
                const bool joined = strokeX >= 0 && strokeX >= gEditor.x0 && strokeY >= gEditor.y0 &&
                                    strokeX < gEditor.x0 + kEditWindow && strokeY < gEditor.y0 + kEditWindow;
                // The first sample of a stroke, or one whose predecessor has scrolled out of the
                // window, has nothing to join. Start and end are then the same cell, and only that
                // one is painted.
                for (const auto& [cx, cy] : StrokeCells(joined ? strokeX : mx, joined ? strokeY : my, mx, my))
                    if (PaintCell(cx, cy, gEditor.palette[gEditor.slot])) redraw = true;
                strokeX = mx, strokeY = my;
            }
        } else if (strokeActive && KeyDown(kVkLButton)) {
            // The stroke stays active, so coming back onto the map with the button held still
            // belongs to the same undo step.
            strokeX = strokeY = -1;  // off the map: no line joins the way back in
        } else if (strokeActive) {
            strokeActive = false;
            if (UndoEnd() & kUndoLevel) gEditor.changed = true;
            redraw = true;
        }
        if (!strokeActive && onMap && KeyDown(kVkRButton)) {
            // Waiting for the release keeps the click from being handled again. The cursor moves
            // even to an empty cell; the event editor opens only where there is an event.
            WaitKeyUp(kVkRButton);
            gEditor.cursorX = mx, gEditor.cursorY = my;
            if (EventAt(mx, my)) OpenEventEditor(mx, my);
            redraw = true;
        }

        if (Clicked(455, 322, 8)) action([] { TextEditor(0); });
        if (Clicked(535, 322, 8)) action([] { ScriptEditor(0); });
        if (Clicked(455, 345, 8)) action(MonsterEditor);
        if (Clicked(535, 345, 8)) action(ItemEditor);
        if (Clicked(535, 368, 8)) action(ModuleEditor);
        if (Clicked(455, 368, 8)) action(QuestEditor);
        if (Clicked(305, 430, 12)) {
            // action takes a plain function pointer, so its lambda can't capture anything. The
            // static hands the tile over and is set again on each click.
            static int16_t tile;
            tile = gEditor.palette[gEditor.slot];
            action([] { ClearDialog(tile); });
        }
        if (Clicked(305, 452, 12)) NewLevelAsked(), redraw = true;
        if (Clicked(455, 299, 8)) action(ExitsEditor);
        if (Clicked(535, 299, 8)) action(ZoneNamesEditor);
        if (Clicked(455, 399, 16)) LoadAsked(), redraw = true;
        if (Clicked(455, 422, 16)) {
            // Works on a copy, so a cancelled or failed save leaves the level's number alone.
            int number = gEditor.levelNumber;
            if (LevelFileDialog(0, number)) gEditor.levelNumber = number;
            redraw = true;
        }

        if (ctrl && onMap && KeyDown('C')) {
            if (const Event* ev = EventAt(mx, my)) {
                gEditor.clipboard.valid = true;
                // The event itself is copied, so it can still be pasted after the original is
                // edited or removed.
                gEditor.clipboard.event = *ev;
                PlayClick();
            }
            WaitKeyUp('C');
        }
        if (ctrl && onMap && KeyDown('P')) {
            // Pasting needs an empty cell; an event already there is kept, and no undo step is
            // made.
            if (!EventAt(mx, my) && gEditor.clipboard.valid) {
                UndoBegin();
                SetEventAt(mx, my, gEditor.clipboard.event);
                if (UndoEnd() & kUndoLevel) gEditor.changed = true;
                PlayClick();
                redraw = true;
            }
            WaitKeyUp('P');
        }
        if (ctrl && onMap && KeyDown('F')) {
            static int fi, fj;
            // FloodFill counts cells from the window's origin, while mx and my are map cells. The
            // statics serve the same purpose as the tile for ClearDialog above.
            fi = mx - gEditor.x0, fj = my - gEditor.y0;
            action([] { FloodFill(gEditor.palette[gEditor.slot], fi, fj); });
            WaitKeyUp('F');
        }
        if (ctrl && KeyPressed('W')) action([] { WipeWindow(gEditor.palette[gEditor.slot]); });

        if (Clicked(455, 445, 16, kVkEscape) || (!ctrl && KeyPressed('Q'))) {
            if (QuitAsked()) break;
            redraw = true;
        }
        if (redraw) DrawEditor();
    }
    // Reached only after the user agrees to quit. The events and the undo history do not outlive
    // the editor.
    ClearEvents();
    UndoReset();
}

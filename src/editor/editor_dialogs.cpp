/*
 * Runs the level editor's own dialogs: choosing a tile, saving or loading by number, exits, bulk
 * clearing and the small overview map. Most share one shape: a draw lambda paints the back surface
 * and flips it, then a loop polls input and redraws after a change. ExitsEditor, ClearDialog and
 * OverviewMap write straight into gLevel and record no undo step; the shell brackets those calls
 * with one. EditorSaveLevel is the single path for saving: it backs up the old file, writes the
 * data file, then the text source, and only then marks the level unchanged.
 */
#include "editor/editor_dialogs.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/file_io.h"
#include "data/level.h"
#include "data/report.h"
#include "data/world_text.h"
#include "data/world_fields.h"
#include "editor/editor_view.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

namespace {

// The editor range of a level field, from the table the world compiler uses.
const WorldField* ExitField(int edge, const char* name) {
    for (const WorldField& f : WorldExitFields(edge))
        if (f.name == name) return &f;
    return nullptr;
}

// Edits one exit number in place at the position of its label bar. The limits come from the field
// table, so the dialog holds none of its own; a name the table lacks leaves the level untouched.
void EditExitNumber(int edge, const char* name, int x, int y, int digits) {
    const WorldField* f = ExitField(edge, name);
    if (!f) return;
    // The table gives a byte offset into gLevel, and the value there is read and written as a
    // 16-bit integer. A field of another width must not be edited through this function. Up to
    // three digits use a bar of width 2, longer numbers one of width 3.
    auto* word = reinterpret_cast<int16_t*>(reinterpret_cast<char*>(&gLevel) + f->offset);
    *word = static_cast<int16_t>(EditNumber(x, y, digits <= 3 ? 2 : 3, digits, f->lo[0], f->hi[0], *word));
}

// The index is the stored operator code, so the order of the names must not change. Codes outside
// 0 to 5, such as the -1 that ExitsEditor can set, show as an empty label.
const char* CompareName(int op) {
    static const char* const kNames[6] = {" >", " <", ">=", "<=", "!=", "=="};
    return op >= 0 && op <= 5 ? kNames[op] : "";
}

const char* TemperatureName(int t) {
    static const char* const kNames[3] = {"Very Cold", "Very Hot", "Normal"};
    return t >= 0 && t <= 2 ? kNames[t] : "";
}

}  // namespace

// Each page is a grid 20 tiles wide, numbered row by row from kStart. The pages cover 0..279,
// 280..559, 560..819 and 860..1079, so 820..859 cannot be chosen here. The caller's page is
// updated as the user turns pages, even if the choice is then cancelled.
int16_t TilePicker(int16_t tile, int& page) {
    static const int kStart[4] = {0, 280, 560, 860};
    static const int kRows[4] = {14, 14, 13, 11};
    // The tile under the mouse on this page, or -1.
    auto hovered = [&]() {
        // Cells are 32 pixels square. With the mouse at (70, 40) on page index 1, c is 2 and r is
        // 1, which gives tile 280 + 20 + 2 = 302. Negative positions are tested on the cursor
        // itself, because -5 / 32 is 0 and would pass as the first cell.
        const int c = display.cursorX / 32, r = display.cursorY / 32;
        if (display.cursorX < 0 || display.cursorY < 0 || c >= 20 || r >= kRows[page]) return -1;
        return kStart[page] + 20 * r + c;
    };
    int shownHover = -1;
    auto draw = [&]() {
        Surface& b = Back();
        const int rows = kRows[page];
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 20; ++c) {
                DrawMapTile(b, 32 * c, 32 * r, kStart[page] + 20 * r + c, false);
                DrawMapTile(b, 32 * c, 32 * r, 859, true);
            }
        // The slot's tile carries the palette's mark when it is on this page.
        const int at = tile - kStart[page];
        // This reverses the sum in hovered: tile 302 on page index 1 gives 22, which is column 2,
        // row 1. A tile from another page falls outside the range and gets no mark.
        if (at >= 0 && at < 20 * rows) DrawMapTile(b, 32 * (at % 20), 32 * (at / 20), 858, true);
        const int top = 32 * rows;
        Blit(b, 0, top, sprites.slateScreen, Rect{0, top, kScreenW, kScreenH - top}, false);
        for (int k = 0; k < 4; ++k) DrawStoneButton(40 + 100 * k, 455, 3, "Page " + std::to_string(k + 1));
        DrawStoneButton(440, 455, 3, "Cancel");
        shownHover = hovered();
        if (shownHover >= 0) DrawSmallText(510, 453, "Tile   : " + std::to_string(shownHover), kBlack);
        DrawSmallText(510, 467, "Chosen : " + std::to_string(tile), kBlack);
        Flip();
    };
    // The page indexes kStart and kRows in both lambdas, so a bad value from the caller has to be
    // mended before the first draw.
    if (page < 0 || page > 3) page = 0;
    draw();
    for (;;) {
        PollInput();
        for (int k = 0; k < 4; ++k)
            if (Clicked(40 + 100 * k, 455, 6, '1' + k)) {
                page = k;
                draw();
            }
        if (Clicked(440, 455, 6, kVkEscape)) return tile;
        const int at = hovered();
        // The tile was read at the press, so moving the mouse before the release does not alter
        // the choice. Waiting for the release also keeps the same press from painting on the map
        // once the editor's loop runs again.
        if (KeyDown(kVkLButton) && at >= 0) {
            while (KeyDown(kVkLButton)) PollInput();
            PlayClick();
            return static_cast<int16_t>(at);
        }
        // Redraws only when the mouse enters another tile, not on each poll.
        if (at != shownHover) draw();
    }
}

// On success number holds the level saved or loaded; on Cancel or a failed save or load it is put
// back to what the caller passed.
bool LevelFileDialog(int mode, int& number) {
    constexpr int kLastLevel = 64;
    const int old = number;
    // A number past the last level is refused, not cut to 64: that would
    // write or load a level the author did not name.
    auto refuse = [](int typed) {
        ComposeEditor();
        ShowMessage(200, 200, "Level " + std::to_string(typed) + " is out of range:",
                    "levels run from 0 to " + std::to_string(kLastLevel) + ".");
    };
    auto draw = [&]() {
        ComposeEditor();  // over the editor, not over the box before this one
        BlitAll(Back(), 200, 200, sprites.smallScroll, true);
        DrawSmallText(250, 265, "Map Number:", kBlack);
        DrawLabelBar(330, 260, 2, std::to_string(number));
        DrawSmallText(250, 240, mode == 0 ? "Save this level as:" : "Load which level?", kBlack);
        DrawStoneButton(240, 310, 3, mode == 0 ? "Save" : "Load");
        DrawStoneButton(317, 310, 3, "Cancel");
        Flip();
    };
    draw();
    // The typed number stays after a refusal, so the author mends it
    // rather than typing it again.
    auto take = [&](int typed) {
        // The number is stored before the test, so a refused value such as 65 stays visible in the
        // field. The draw that follows covers the message.
        number = typed;
        if (typed > kLastLevel) refuse(typed);
        draw();
    };
    auto accept = [&]() {
        // Repeats the range test because a refused number is still in the field, and Save, Load or
        // Enter would otherwise act on it.
        if (number < 0 || number > kLastLevel) {
            refuse(number);
            draw();
            return false;
        }
        return true;
    };
    auto finish = [&]() {
        ComposeEditor();  // what the file code may ask or tell stands over the editor
        // A declined overwrite counts as a failure too, since EditorSaveLevel then returns false.
        bool done = mode == 0 ? EditorSaveLevel(number) : LoadLevel(number, false);
        if (!done) number = old;
        return done;
    };
    for (;;) {
        PollInput();
        if (Clicked(240, 310, 6, kVkReturn)) {
            if (accept()) return finish();
            continue;
        }
        // The field takes up to 999, beyond the last level, so that a number that is too high
        // reaches the refusal instead of being limited by the field. After a click here the user
        // still has to press the button.
        if (Clicked(330, 260, 4)) take(EditNumber(330, 260, 2, 3, 0, 999, number));
        // A digit typed with the box open goes straight into the field, and
        // the Enter that ends it saves or loads.
        char digit = 0;
        for (int k = '0'; k <= '9' && !digit; ++k)
            if (KeyDown(k)) digit = static_cast<char>(k);
        if (digit) {
            bool escaped = false;
            // The digit already pressed is handed on as the first character, so it isn't lost.
            // Escape leaves number as it was and keeps the dialog open.
            const int typed = EditNumber(330, 260, 2, 3, 0, 999, number, &escaped, digit);
            if (escaped) {
                draw();
            } else {
                take(typed);
                if (number <= kLastLevel) return finish();
            }
        }
        if (Clicked(317, 310, 6, kVkEscape)) {
            number = old;
            return false;
        }
    }
}

// Changes take effect in gLevel at once, so Done only closes the screen and there is no Cancel;
// going back is left to the undo step around the call.
void ExitsEditor() {
    static const char* const kNames[4] = {"North exit =", "South exit =", "East exit =", "West exit ="};
    auto draw = [&]() {
        BlitAll(Back(), 0, 0, sprites.slateScreen, false);
        DrawPanel(15, 12, 20, 20);
        DrawRule(15, 50, 22);
        DrawRule(15, 400, 22);
        DrawBigText(50, 30, "DEFINE EXITS", kBlack);
        DrawStoneButton(300, 420, 4, "Done");
        for (int k = 0; k < 4; ++k) {
            const int y = 80 + 70 * k;
            DrawSmallText(50, y + 5, kNames[k], kBlack);
            DrawLabelBar(130, y, 2, std::to_string(gLevel.exitLevel[k]));
            DrawSmallText(180, y + 5, "unless flag", kBlack);
            DrawLabelBar(262, y, 3, std::to_string(gLevel.exitFlag[k]));
            DrawLabelBar(333, y, 2, CompareName(gLevel.exitOp[k]));
            DrawLabelBar(381, y, 2, std::to_string(gLevel.exitValue[k]));
            DrawSmallText(50, y + 25, "in which case the exit =", kBlack);
            DrawLabelBar(216, y + 20, 2, std::to_string(gLevel.altExitLevel[k]));
        }
        DrawSmallText(50, 370, "Level Temperature:", kBlack);
        DrawLabelBar(160, 366, 4, TemperatureName(gLevel.temperature));
        DrawSmallText(50, 390, "Level midi Track:", kBlack);
        DrawLabelBar(160, 386, 2, std::to_string(gLevel.midiTrack));
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        bool changed = false;
        if (Clicked(160, 366, 8)) {
            // Steps 0, 1, 2 and back to 0. A stored value outside that range also goes to 0, so
            // one click brings it back to a named temperature.
            gLevel.temperature = static_cast<int16_t>(gLevel.temperature >= 0 && gLevel.temperature < 2
                                                          ? gLevel.temperature + 1 : 0);
            changed = true;
        }
        if (Clicked(160, 386, 4)) {
            gLevel.midiTrack = static_cast<int16_t>(EditNumber(160, 386, 2, 2, -1, 99, gLevel.midiTrack));
            changed = true;
        }
        for (int k = 0; k < 4; ++k) {
            const int y = 80 + 70 * k;
            if (Clicked(130, y, 6)) EditExitNumber(k, "exitLevel", 130, y, 3), changed = true;
            if (Clicked(262, y, 6)) EditExitNumber(k, "exitFlag", 262, y, 4), changed = true;
            if (Clicked(333, y, 4)) {
                int op = gLevel.exitOp[k] + 1;
                // Cycles through -1, 0 .. 5 and back to -1, where the label is blank. From 5, op
                // becomes 6 and is reset to -1.
                gLevel.exitOp[k] = static_cast<int16_t>(op > 5 || op < -1 ? -1 : op);
                changed = true;
            }
            if (Clicked(381, y, 4)) EditExitNumber(k, "exitValue", 381, y, 3), changed = true;
            if (Clicked(216, y + 20, 6)) EditExitNumber(k, "altExitLevel", 216, y + 20, 3), changed = true;
        }
        if (Clicked(300, 420, 8, kVkEscape)) return;
        if (changed) draw();
    }
}

// The four choices only toggle flags while the dialog is open. Cancel returns before the clearing
// code, so nothing in the level has changed by then.
void ClearDialog(int16_t tile) {
    static const char* const kLabels[4] = {"Clear Tiles:", "Clear Events:", "Clear Scripts:", "Clear Text:"};
    bool choice[4] = {false, false, false, false};
    auto draw = [&]() {
        ComposeEditor();  // the map stays in sight beside the scroll
        BlitAll(Back(), 100, 100, sprites.mediumScroll, true);
        DrawSmallText(120, 120, "Clear Functions:", kBlack);
        for (int k = 0; k < 4; ++k) {
            DrawSmallText(120, 150 + 25 * k, kLabels[k], kBlack);
            DrawStoneButton(220, 150 + 25 * k, 2, choice[k] ? "YES" : "NO");
        }
        DrawStoneButton(120, 280, 3, "Do");
        DrawStoneButton(200, 280, 3, "Cancel");
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        for (int k = 0; k < 4; ++k)
            if (Clicked(210, 150 + 25 * k, 4)) {
                choice[k] = !choice[k];
                draw();
            }
        if (Clicked(200, 280, 6, 'C', kVkEscape)) return;
        if (Clicked(120, 280, 6)) break;
    }
    // Clearing tiles resets all five layers of each cell, including zones and access, while events
    // stay unless their own choice is set.
    if (choice[0]) {
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y) {
                gLevel.restLayer[x][y] = 0;
                gLevel.bottomLayer[x][y] = tile;
                gLevel.topLayer[x][y] = 0;
                gLevel.zoneLayer[x][y] = 0;
                gLevel.accessLayer[x][y] = Access::Open;
            }
    }
    if (choice[1]) ClearEvents();
    if (choice[2]) std::memset(gLevel.scripts, 0, sizeof gLevel.scripts);
    if (choice[3]) std::memset(gLevel.texts, 0, sizeof gLevel.texts);
}

// Shows the whole map at 8 pixels a cell. Teleport mode moves the caller's window origin and
// closes; draw mode edits the bottom layer, stays open and leaves the origin alone.
void OverviewMap(int& x0, int& y0) {
    bool drawMode = false;
    auto draw = [&]() {
        Surface& b = Back();
        BlitAll(b, 0, 0, sprites.slateScreen, false);
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y)
                if (const Surface* tile = sprites.mapTiles.Get(gLevel.bottomLayer[x][y]))
                    Blit(b, 8 * x, 8 * y, *tile, kTileCorner, true);
        DrawSmallText(450, 180, "Special Hot keys:", kBlack);
        DrawSmallText(450, 200, "Ctrl + C : Copy Event", kBlack);
        DrawSmallText(450, 220, "Ctrl + P : Paste Event", kBlack);
        DrawSmallText(450, 240, "Ctrl + F : Flood Area", kBlack);
        DrawSmallText(450, 260, "Ctrl + W : Wipe Screen", kBlack);
        DrawStoneButton(460, 50, 4, drawMode ? "Draw" : "Teleport");
        DrawStoneButton(460, 80, 4, "Quit");
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        if (Clicked(460, 50, 8)) {
            drawMode = !drawMode;
            draw();
        }
        if (Clicked(460, 80, 8, kVkEscape, 'Q')) return;
        const int cx = display.cursorX, cy = display.cursorY;
        if (KeyDown(kVkLButton) && cx >= 0 && cy >= 0 && cx < 8 * kMapSize && cy < 8 * kMapSize) {
            while (KeyDown(kVkLButton)) PollInput();
            PlayClick();
            const int x = cx / 8, y = cy / 8;
            if (!drawMode) {
                // Centres the window on the clicked cell. With the 13-cell window, a click at
                // (200, 80) is cell (25, 10) and gives origin (19, 4), unless the clamp holds it
                // at the map's edge.
                x0 = std::clamp(x - kEditWindow / 2, 0, kEditMaxOrigin);
                y0 = std::clamp(y - kEditWindow / 2, 0, kEditMaxOrigin);
                return;
            }
            gLevel.bottomLayer[x][y] = 847;
            draw();
        }
    }
}

namespace {

// Where the world's text sources are, when the build noted it and this is
// the folder it built (a copy of it keeps the note but not the right).
std::string WorldSourceDir() {
    std::ifstream in(DataPath("WorldSource.txt"));
    std::string dir, built;
    if (!in || !std::getline(in, dir) || dir.empty() || !std::getline(in, built) || built.empty()) return "";
    std::error_code ec;
    // The second line of the note names the folder that was built. The error_code form returns
    // false rather than throwing when a path doesn't exist, so a stale note just means no source
    // folder.
    if (!std::filesystem::equivalent(built, DataPath("."), ec)) return "";
    return dir;
}

// Keep world/levels/level<n>.txt in step with the saved data file.
void WriteLevelSource(int number) {
    const std::string dir = WorldSourceDir();
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir + "/levels", ec)) return;
    const std::string image = LevelImage();
    std::string text;
    WorldLog log;
    const std::string name = WorldSourceName(WorldFile::Level, number);
    bool ok = DecompileWorldImage(WorldFile::Level, name, image, text, log);
    // Decompiling works through the level block: put the edited level back.
    LoadLevelFromMemory(image.data(), image.size(), LevelFileName(number));
    if (!ok || !WriteFileAtomic(dir + "/" + name, text)) {
        ComposeEditor();
        DataMessage(200, 200, "Could not write the text", name);
    }
}

}  // namespace

// Returns false if the user declines, the backup fails or the data file can't be written; the
// level then keeps its unsaved mark. A failed text source does not count, since the data file is
// already in place.
bool EditorSaveLevel(int number) {
    const std::string path = LevelPath(number);
    if (FileExists(path)) {
        ComposeEditor();
        if (!DataAskYesNo(200, 200, "File Exists! Overwrite?")) return false;
        std::string old;
        // The previous file stays beside the new one.
        if (ReadWholeFile(path, old, 1u << 24) != ReadStatus::Ok || !WriteFileAtomic(path + ".bak", old)) {
            ComposeEditor();
            DataMessage(200, 200, "Could not keep a backup of", LevelFileName(number));
            return false;
        }
    }
    if (!SaveLevelFile(path)) return false;
    WriteLevelSource(number);
    MarkLevelUnchanged();
    gEditor.saved = true;
    gLastEditedLevel = number;
    return true;
}

// An unchanged level passes without a question, so callers that want one in that case, such as
// QuitAsked, ask it themselves.
bool ConfirmDiscard() {
    if (!gEditor.changed) return true;
    ComposeEditor();
    return AskYesNo(210, 175, "Level changed! Discard?");
}


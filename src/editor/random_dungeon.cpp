/*
 * Shows the random dungeon dialog and writes generated dungeons into the level in memory. The loop
 * in RandomDungeon turns clicks into changes of the shared settings; a typed or fresh seed runs
 * generate, which checks the settings, asks about discarding the level, builds a map and applies
 * it. DrawDialog then paints the settings, the last note and a small picture read from the level
 * itself, so it has to run after the level changes.
 */
#include "editor/random_dungeon.h"

#include <algorithm>
#include <string>

#include "editor/editor_dialogs.h"
#include "editor/editor_view.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

namespace {

// Five digits at most, the length of the seed field, so a seed from FreshSeed can also be typed.
constexpr uint32_t kMaxSeed = 99999;

// 0 is Top, and so is anything else but 1 and 2.
const char* SymmetryName(int s) { return s == 1 ? "Bot" : s == 2 ? "All" : "Top"; }

void DrawDialog(const DungeonSettings& s, const std::string& note) {
    Surface& b = Back();
    BlitAll(b, 0, 0, sprites.slateScreen, false);
    DrawPanel(450, 12, 7, 20);
    DrawSmallText(470, 30, "Random Dungeon Generator", kBlack);
    DrawSmallText(470, 60, "   Floor:      Wall:", kBlack);
    DrawMapTile(b, 485, 75, s.floor, true);
    DrawMapTile(b, 560, 75, s.wall, true);
    DrawSmallText(470, 170, "Symetry:", kBlack);
    DrawStoneButton(550, 165, 2, SymmetryName(s.symmetry));
    DrawSmallText(470, 195, "Symetry room:", kBlack);
    DrawLabelBar(550, 190, 2, std::to_string(s.symmetryRoom));
    DrawStoneButton(470, 220, 6, s.mode == 0 ? "Random" : "Corridors First");
    DrawStoneButton(470, 245, 6, s.mirrorDoors ? "Mirror doors" : "No mirror doors");
    DrawSmallText(470, 275, "Seed :", kBlack);
    DrawLabelBar(550, 270, 3, std::to_string(s.seed));
    DrawSmallText(470, 300, "Num Rooms :", kBlack);
    DrawLabelBar(550, 295, 2, std::to_string(s.rooms));
    if (!note.empty()) DrawSmallText(470, 340, note, kRed);
    // The preview steps 8 pixels a cell: cell (3, 5) lands at (34, 50). A cell whose tile has no
    // picture is skipped and leaves the slate showing.
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y)
            if (const Surface* tile = sprites.mapTiles.Get(gLevel.bottomLayer[x][y]))
                Blit(b, 10 + 8 * x, 10 + 8 * y, *tile, kTileCorner, true);
    DrawStoneButton(480, 396, 5, "Generate Map!");
    DrawStoneButton(480, 420, 5, "Done");
    Flip();
}

uint32_t FreshSeed() {
    Host& host = CurrentHost();
    // The remainder lies in 0..99998, and the 1 added makes it 1..99999, the range the seed field
    // accepts.
    return (host.TimeOfDaySeed() * 31u + host.Ticks()) % kMaxSeed + 1;
}

// Handed to GenerateDungeon as its stop test.
bool EscapePressed() { return KeyPressed(kVkEscape) != 0; }

}  // namespace

void RandomDungeon() {
    // Edits go straight into the global settings and outlive the dialog.
    DungeonSettings& s = gDungeonSettings;
    bool asked = false;  // the changed-level question, once a visit
    std::string note;
    // Build the dungeon of the current seed, unless the author keeps the level.
    auto generate = [&]() {
        // A problem ends the run before the level is touched. Its text appears as a message and
        // then stays in red on the dialog until the next run.
        note = DungeonSettingsProblem(s);
        if (!note.empty()) {
            CopyShownToBack();
            ShowMessage(200, 200, note, "");
            return;
        }
        if (!asked) {
            // A refusal leaves the level alone and asked false, so the next run asks again.
            if (!ConfirmDiscard()) return;
            asked = true;
        }
        static DungeonMap map;
        GenerateDungeon(s, map, EscapePressed);
        // A stopped map is applied as well, so stopping still replaces the level.
        ApplyDungeon(map, s.wall);
        note = map.stopped ? "Stopped: kept what was made" : "";
        // The shown level is the generated one now; the caller's undo step brings the old one back.
        gEditor.changed = true;
    };
    DrawDialog(s, note);
    for (;;) {
        PollInput();
        bool redraw = false;
        if (AreaClicked(485, 75, 32, 32, 0, 1, kVkLButton, 0)) {
            s.floor = TilePicker(s.floor, gEditor.pickerPage);
            redraw = true;
        }
        if (AreaClicked(560, 75, 32, 32, 0, 1, kVkLButton, 0)) {
            s.wall = TilePicker(s.wall, gEditor.pickerPage);
            redraw = true;
        }
        // Steps through Top, Bot, All and back to Top: (2 + 1) % 3 is 0.
        if (Clicked(550, 165, 4)) s.symmetry = (s.symmetry + 1) % 3, redraw = true;
        if (Clicked(550, 190, 4)) {
            s.symmetryRoom = EditNumber(550, 190, 2, 2, 0, 100, s.symmetryRoom);
            redraw = true;
        }
        if (Clicked(470, 220, 12)) s.mode = 1 - s.mode, redraw = true;
        if (Clicked(470, 245, 12)) s.mirrorDoors = !s.mirrorDoors, redraw = true;
        if (Clicked(550, 295, 4)) {
            s.rooms = EditNumber(550, 295, 2, 3, 20, 100, s.rooms);
            redraw = true;
        }
        // A typed seed makes its dungeon at once: the way to make one again.
        if (Clicked(550, 270, 6, 'S')) {
            s.seed = static_cast<uint32_t>(EditNumber(550, 270, 3, 5, 1, kMaxSeed, static_cast<int32_t>(s.seed)));
            generate();
            redraw = true;
        }
        if (Clicked(480, 396, 10, 'G')) {
            // Stored before the run, so the dialog shows the seed and it can be typed again later.
            s.seed = FreshSeed();
            generate();
            redraw = true;
        }
        if (Clicked(480, 420, 10, kVkEscape, 'Q')) return;
        if (redraw) DrawDialog(s, note);
    }
}

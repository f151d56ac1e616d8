/*
 * Runs play as a repeated pass: poll input, fire story events whose flags are due, handle clicks
 * and Ctrl commands, move the character, then test for death. The handlers change gGame directly,
 * while LoopState carries what must outlast a pass. A step goes through TouchCell, TryMove and
 * StepOntoCell in that order before the turn ends. The death test stands last, so it sees the harm
 * done earlier in the same pass.
 */
#include "game/game_loop.h"

#include "data/game_state.h"
#include "data/level.h"
#include "data/restore.h"
#include "data/map_tiles.h"
#include "editor/cheat_menu.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_menu.h"
#include "events/field_actions.h"
#include "events/services.h"
#include "frontend/inventory.h"
#include "frontend/library.h"
#include "frontend/modules.h"
#include "frontend/options.h"
#include "game/movement.h"
#include "game/progress_screens.h"
#include "game/spells.h"
#include "game/turn.h"
#include "game/travel.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/widgets.h"
#include "rules/items.h"
#include "rules/magic.h"

namespace {

// Story flags the loop watches, and the stick that vibrates in one place.
constexpr int kPowerFailureFlag = 1764;
constexpr int kExplosionFlag = 1865;
constexpr int kStickLevel = 60, kStickX = 23, kStickY = 46, kStickItem = 265;
constexpr int kShovel = 226, kSpade = 219;

struct LoopState {
    bool done = false;
    // Set once the stick's message was shown and cleared by a successful step, so standing still
    // does not bring the message back on each pass.
    bool stickShown = false;
};

void Redraw() { RedrawGameScreen(); }

bool CtrlHeld() { return KeyDown(kVkControl); }

bool Button(char key) {
    const PanelButton& b = PanelButtonFor(key);
    return AreaClicked(b.x, b.y, kPanelButtonSize, kPanelButtonSize, b.key, 1, kVkLButton, 0) != 0;
}

// The layer is indexed x first; a position off the map gives zone 0 instead of a read outside the
// array.
int16_t CharacterZone() {
    const Character& pc = gGame.pc;
    return InMap(pc.x, pc.y) ? gLevel.zoneLayer[pc.x][pc.y] : 0;
}

// Called on each pass, so a flag that fires is moved on to another value (14 to 15, 2 to 10);
// otherwise its scene would play again on the next pass.
void StoryChecks(LoopState& s) {
    Character& pc = gGame.pc;
    if (GetFlag(kPowerFailureFlag) == 14) {
        PlaySoundEffect("sound/Alien.WAV");
        SetFlag(kPowerFailureFlag, 15);
        ComposeGameScreen();
        ShowMessage(200, 180, "    SYSTEM FAILURE!", "    Power off line.");
        Redraw();
    }
    if (GetFlag(kExplosionFlag) == 2) {
        SetFlag(kExplosionFlag, 10);
        pc.poison = 1;
        CopyShownToBack();
        ShowMessage(200, 160, "   A globe of light", "   surrounds you.");
        ShowMessage(200, 160, "   Then there is a", "   massive explosion...");
        pc.experience += 100;
        PlaySoundEffect("sound/Nuke.WAV");
        // Fifteen rounds of 30 ms flash and 30 ms game view, at least 0.9 seconds of flicker. One
        // more flash follows the loop and covers the change of level.
        for (int i = 0; i < 15; ++i) {
            TileBackground(MapTile::Flash);
            Flip();
            Delay(30);
            Redraw();
            Delay(30);
        }
        TileBackground(MapTile::Flash);
        Flip();
        TeleportTo(55, 34, 39, false);
        Redraw();
    }
    if (pc.level == kStickLevel && pc.x == kStickX && pc.y == kStickY && !s.stickShown) {
        // The slot holds a backpack index, not an item number, and can be -1 for empty, so it is
        // range checked before it indexes the backpack.
        const int16_t weapon = pc.equipment[EquipSlot::Weapon];
        if (weapon >= 0 && weapon < kBackpackEntries && pc.backpack[weapon].item == kStickItem) {
            CopyShownToBack();
            ShowMessage(200, 200, "The Y shaped stick begins", "to vibrate in your hand.");
            s.stickShown = true;
        }
    }
}

// Ctrl+Q leaves the program at once, so it asks first; No or Escape plays on.
bool AskQuitProgram() {
    CopyShownToBack();
    const bool yes = AskYesNo(200, 150, "Really Quit?", "Unsaved progress is lost.", true);
    if (!yes) Redraw();
    return yes;
}

// A prayer is spent only when the teleport goes ahead: answering No, or having no destination,
// costs nothing. Level and zone are read before TeleportTo because they pick the destination.
void Pray() {
    Character& pc = gGame.pc;
    CopyShownToBack();
    if (pc.prayers < 1) {
        ShowMessage(200, 150, " The Gods ignore your plea.", "");
        return;
    }
    bool yes = AskYesNo(200, 150, "Really pray?", "", true);
    const auto d = RecallDestination(pc.level, CharacterZone(), true);
    // Where the table sends nowhere, or to a level this world lacks, the gods stay silent.
    if (!d || !LevelExists(d->map)) yes = false;
    if (!yes) return;
    ShowMessage(200, 150, " You prayers are answered.", "");
    TeleportTo(d->map, d->x, d->y, false);
    --pc.prayers;
    pc.poison = 0;
}

void QuickSave() {
    Redraw();
    SaveGame(true, gGame.saveSlot);
    Redraw();
}

// The wand ends the turn when one is worn, and the inventory screens do so when they return
// nonzero. Hiding ends no turn here.
void SidePanelButtons(LoopState& s) {
    Character& pc = gGame.pc;
    if (Button('C')) {
        DirectionAction(0);
        Redraw();
    }
    if (Button('W')) {
        if (pc.equipment[EquipSlot::Wand] != -1) {
            UseWand();
            EndTurn(1);
        } else {
            // No turn passes: nothing was cast.
            CopyShownToBack();
            ShowMessage(200, 180, "You hold no wand.", "Wear one in its slot (I).");
            Redraw();
        }
    }
    if (Button('H')) {
        const bool wasHidden = pc.hidden != 0;
        if (wasHidden)
            pc.hidden = 0;
        else
            TryHide();
        // If the character was not hidden and TryHide leaves pc.hidden at 0, both sides are false
        // and the view is just redrawn. Success, or stepping out of hiding, gets its line of text.
        if (wasHidden || pc.hidden) {
            // The figure alone changes little: the panel says it until the next move.
            ComposeGameScreen({.emptyScroll = true});
            TextLineAt(120, pc.hidden ? "You hide in the shadows." : "You step out of hiding.");
            Flip();
        } else {
            Redraw();
        }
    }
    if (Button('R')) {
        DirectionAction(1);
        Redraw();
    }
    if (Button('D')) {
        if (IsCarrying(kShovel) || IsCarrying(kSpade))
            DirectionAction(2);
        else {
            CopyShownToBack();
            ShowMessage(200, 180, "If you want to dig holes,", " you'll need a shovel!");
        }
        Redraw();
    }
    if (Button('S')) {
        if (InventoryScreen(0)) EndTurn(1);
        Redraw();
    }
    if (Button('I')) {
        if (InventoryScreen(1)) EndTurn(1);
        Redraw();
    }
    // Ctrl+Q belongs to quitting, so the quest log must not open while Ctrl is held.
    if (!CtrlHeld() && Button('Q')) {
        QuestLog();
        Redraw();
    }
    if (Button('M')) {
        ShowWorldMap();
        Redraw();
    }
    if (Button('G')) {
        RunePages();
        Redraw();
    }
    if (Button('Z')) {
        RestButton();
        Redraw();
    }
    if (Button('O')) {
        if (GameOptions())
            s.done = true;
        else
            Redraw();
    }
}

// Gives the side the character came from, opposite to the movement: dy = 1 moves down the map, so
// it came from the north.
int CameFromForStep(int dx, int dy) {
    if (dy > 0) return CameFrom::North;
    if (dy < 0) return CameFrom::South;
    if (dx < 0) return CameFrom::East;
    return CameFrom::West;
}

// Ends the turn whether or not the step succeeded, so walking into a wall costs a turn too. When
// TouchCell returns true, TryMove is not called, which matters because TryMove itself attacks,
// pushes blocks and moves the boat. The position is set before StepOntoCell runs.
void Step(LoopState& s, int dx, int dy) {
    Character& pc = gGame.pc;
    const int x = pc.x, y = pc.y;
    if (!TouchCell(dx, dy) && TryMove(x + dx, y + dy, dx, dy, x, y)) {
        pc.x = static_cast<int16_t>(x + dx);
        pc.y = static_cast<int16_t>(y + dy);
        // A step up or down leaves the facing as it was.
        if (dx < 0) pc.facing = 0;
        if (dx > 0) pc.facing = 1;
        s.stickShown = false;
        StepOntoCell(CameFromForStep(dx, dy), 1);
    }
    EndTurn(1);
}

// An exit of -1 refuses silently, 0 refuses with a message, and other values are left to
// ExitThroughEdge.
void EdgeExitAttempt(int edge) {
    if (gLevel.exitLevel[edge] == -1) return;
    if (gLevel.exitLevel[edge] == 0) {
        Redraw();
        CopyShownToBack();
        ShowMessage(200, 180, "  There is no reason to", "Travel in that direction!");
        Redraw();
        return;
    }
    if (ExitThroughEdge(edge) == EdgeExit::Taken) Redraw();
}

bool Held(int arrow, int keypad) { return KeyDown(arrow) || KeyDown(keypad); }

// pc is a reference, so each test reads the current position: with Left held at x = 1, the step
// brings x to 0 and the next test can try the west exit in the same pass. Two held directions give
// two steps, each with its own turn.
void Movement(LoopState& s) {
    const Character& pc = gGame.pc;
    if (Held(kVkLeft, kVkNumpad0 + 4) && pc.x > 0) Step(s, -1, 0);
    if (Held(kVkLeft, kVkNumpad0 + 4) && pc.x == 0) EdgeExitAttempt(Edge::West);
    if (Held(kVkRight, kVkNumpad0 + 6) && pc.x < 49) Step(s, 1, 0);
    if (Held(kVkRight, kVkNumpad0 + 6) && pc.x == 49) EdgeExitAttempt(Edge::East);
    if (Held(kVkUp, kVkNumpad0 + 8) && pc.y > 0) Step(s, 0, -1);
    if (Held(kVkUp, kVkNumpad0 + 8) && pc.y == 0) EdgeExitAttempt(Edge::North);
    if (Held(kVkDown, kVkNumpad0 + 2) && pc.y < 49) Step(s, 0, 1);
    if (Held(kVkDown, kVkNumpad0 + 2) && pc.y == 49) EdgeExitAttempt(Edge::South);
}

}  // namespace

void GameLoop(PlayMode mode) {
    LoopState s;
    const bool playtest = mode == PlayMode::Playtest;
    InstallScriptScenes();
    serviceScenes.library = ShowLibrary;
    Redraw();
    PlayLevelTune();
    while (!s.done) {
        PollInput();

        // A playtest loses nothing and the editor comes back: no question.
        if (CtrlHeld() && KeyPressed('Q') && (playtest || AskQuitProgram())) {
            s.done = true;
            // A playtest leaves this flag alone, so just the loop ends and the editor gets control
            // back.
            if (!playtest) display.quitProgram = true;
        }
        if (playtest && KeyPressed(kVkEscape)) s.done = true;

        StoryChecks(s);

        if (Clicked(489, 300, 10, 'A')) {
            gGame.panelMode = static_cast<int16_t>((gGame.panelMode + 1) % 3);
            PlaySoundEffect("sound/Cheat.WAV");
            Redraw();
        }

        if (CtrlHeld()) {
            if (KeyPressed('P')) {
                Pray();
                Redraw();
            }
            if (KeyPressed('U')) {
                PlaySoundEffect("sound/Cheat.WAV");
                CheatMenu();
                Redraw();
            }
            if (KeyPressed('F')) QuickSave();
        }

        if (KeyPressed(kVkSpace)) {
            EndTurn(1);
            Redraw();
        }

        SidePanelButtons(s);
        Movement(s);
        StatusClicks();

        const Character& pc = gGame.pc;
        // Experience below zero kills just as lost hit points do.
        if (pc.hp < 1 || pc.experience < 0) {
            DeathScene(1);
            s.done = true;
        }
    }
    if (audio.tunePlaying) StopTune();
}

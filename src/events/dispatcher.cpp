/*
 * Turns one move into event handling in two halves: before the move, TouchCell decides whether the
 * target cell blocks and runs its bump handler; after it, StepOntoCell runs the handler of the
 * cell now under the character. Both choose between the event's handler and its else text by
 * asking EventActive. RunTouchEvent and RunStepEvent work from a copy of the event, because a
 * handler can teleport the character and so replace the level that the record came from. The
 * prompts block in PollInput loops, so the caller gets control back only after the player has
 * answered.
 */
#include "events/dispatcher.h"

#include "data/game_state.h"
#include "data/level.h"
#include "events/doors.h"
#include "events/event_menu.h"
#include "events/event_text.h"
#include "events/event.h"
#include "events/hazards.h"
#include "events/interactions.h"
#include "events/minigames.h"
#include "events/passage.h"
#include "events/script.h"
#include "events/services.h"
#include "game/event_pictures.h"
#include "game/travel.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/widgets.h"
#include "rules/random.h"

namespace {

constexpr int kTinyWorldLevel = 57;  // the level where a shrunk character acts as usual

// Keeps a computed coordinate on the map's 0 to 49 range: -3 becomes 0 and 54 becomes 49.
int16_t Clamp49(int v) { return static_cast<int16_t>(v < 0 ? 0 : (v > 49 ? 49 : v)); }

// Y goes on, N or Escape stops; nothing else is read.
bool AskYesNoKeys() {
    for (;;) {
        PollInput();
        if (KeyPressed('Y')) return true;
        if (KeyPressed('N') || KeyPressed(kVkEscape)) return false;
    }
}

// A portal that asks but has no words of its own still says what the
// keys do; otherwise the wait for Y or N would stand on a blank screen.
void ShowPortalQuestion() {
    ComposeGameScreen({.emptyScroll = true});
    DrawSmallText(465, 120, "Step into the portal?", kBlack);
    DrawSmallText(465, 144, "(Y)es or (N)o", kBlack);
    Flip();
}

// The bump vector that points back to where the character came from.
void BackVector(int cameFrom, int& dx, int& dy) {
    // The zero vector stands for an arrival code that names no side, so callers get defined values
    // in that case too. North is y - 1 here, the same sense as the dx and dy of a bump.
    dx = dy = 0;
    switch (cameFrom) {
        case CameFrom::North: dy = -1; break;
        case CameFrom::South: dy = 1; break;
        case CameFrom::East: dx = 1; break;
        case CameFrom::West: dx = -1; break;
        default: break;
    }
}

// Pairs each bumpable event type with its handler. The first group takes only the cell; the second
// also gets the bump direction, which handlers such as PortalEvent and ChestEvent pass on to
// HoldMove. Types that act only underfoot (Gas, Hide, Trap, CaveIn, PressurePad) have no case here
// and fall to the default, while Portal, RandomTeleport and Text occur both here and in
// RunStepEvent.
void CallTouchHandler(const Event& ev, int x, int y, int dx, int dy) {
    const int t = ev.type;
    switch (t) {
        case EventType::Puzzle: PuzzleEvent(t, x, y); break;
        case EventType::Order: OrderSwitchEvent(t, x, y); break;
        case EventType::AlienCode: AlienCodeEvent(t, x, y); break;
        case EventType::RandomTeleport: RandomTeleportEvent(t, x, y); break;
        case EventType::Dig: DigEvent(t, x, y); break;
        case EventType::SwapItem: SwapItemEvent(t, x, y); break;
        case EventType::Gamble: GambleEvent(t, x, y); break;
        case EventType::Food: FoodEvent(t, x, y); break;
        case EventType::Shop: ShopEvent(t, x, y); break;
        case EventType::Inn: InnEvent(t, x, y); break;
        case EventType::Bank: BankEvent(t, x, y); break;
        case EventType::Vault: VaultEvent(t, x, y); break;
        case EventType::Shrine: ShrineEvent(t, x, y); break;
        case EventType::Train: TrainEvent(t, x, y); break;
        case EventType::Door: DoorEvent(t, x, y); break;
        case EventType::StatPlus: StatPlusEvent(t, x, y); break;
        case EventType::Crack: CrackEvent(t, x, y); break;
        case EventType::Library: LibraryEvent(t, x, y); break;
        case EventType::Heal: HealEvent(t, x, y); break;
        case EventType::UseItem: UseItemEvent(t, x, y); break;
        case EventType::UseSpell: UseSpellEvent(t, x, y); break;
        case EventType::Answer: AnswerEvent(t, x, y); break;
        case EventType::Climb: ClimbEvent(t, x, y); break;
        case EventType::Switch: SwitchEvent(t, x, y); break;
        case EventType::ResetPush: ResetPushEvent(t, x, y); break;
        case EventType::Script: SolidScriptEvent(t, x, y); break;
        case EventType::SimpleDoor: SimpleDoorEvent(t, x, y); break;

        case EventType::Search: SearchEvent(t, x, y, dx, dy); break;
        case EventType::Fire: FireEvent(t, x, y, dx, dy); break;
        case EventType::PriseGems: PriseGemsEvent(t, x, y, dx, dy); break;
        case EventType::Portal: PortalEvent(t, x, y, dx, dy); break;
        case EventType::Chest: ChestEvent(t, x, y, dx, dy); break;
        case EventType::Toggle: ToggleEvent(t, x, y, dx, dy); break;
        case EventType::IfGot: IfGotEvent(t, x, y, dx, dy); break;
        case EventType::Rune: RuneEvent(t, x, y, dx, dy); break;

        // The last argument picks the text: 1 here for the active text, 0 in TouchCell for the
        // else text.
        case EventType::Text: ShowTouchText(x, y, dx, dy, 1); break;
        // Mode 1 offers six loot slots and mode 0 a single one; see SlotCount in doors.cpp.
        case EventType::Items: FloorItemsEvent(t, x, y, dx, dy, 1); break;
        case EventType::Item: FloorItemsEvent(t, x, y, dx, dy, 0); break;
        default: break;
    }
}

void Teleport(const Destination& d) { TeleportTo(d.map, d.x, d.y, false); }

}  // namespace

// Starts from the cell's access value and lets the event type add its own reason to block, mostly
// by OR, so a type's state can make a cell solid but cannot open one that the access value already
// closes. Text and Order are the exceptions. A cell without an event is not solid here, whatever
// its access value.
bool CellSolidToTouch(int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return false;
    const int16_t access = AccessAt(x, y);
    bool solid = BumpReaches(access);
    switch (ev->type) {
        case EventType::Text:
            // An assignment, not an OR: for a push-against text the active state alone decides, so
            // an inactive one lets the character through even where the access value would block.
            if (ev->text.pushAgainst == 1) solid = EventActive(*ev);
            break;
        case EventType::Door: solid = solid || DoorClosed(*ev); break;
        case EventType::SimpleDoor: solid = solid || SimpleDoorClosed(*ev); break;
        case EventType::Script: solid = solid || EventActive(*ev); break;
        case EventType::Fire: solid = solid || GetFlag(ev->fire.fireFlag) == 0; break;
        case EventType::Crack: solid = solid || CrackIntact(*ev); break;
        case EventType::Toggle: solid = solid || (ToggleWallUp(*ev) && ev->activeText != -1); break;
        case EventType::IfGot: solid = solid || !IfGotPasses(*ev); break;
        case EventType::Dig: solid = solid || HoleDug(*ev); break;
        // An order switch blocks in every state, so it can only be bumped and not walked onto.
        case EventType::Order: solid = true; break;
        default:
            solid = solid || KeeperPresent(*ev);
            break;
    }
    return solid;
}

// Returns 1 for a solid cell even if nothing was shown, as with an inactive event that has no else
// text; the move is still refused. The result is settled before the handler runs, so a handler
// that teleports the character also ends in 1 and the caller does not add the old step to the new
// position.
int TouchCell(int dx, int dy) {
    const int tx = gGame.pc.x + dx, ty = gGame.pc.y + dy;
    const Event* ev = EventAt(tx, ty);
    if (!ev) return 0;
    if (!CellSolidToTouch(tx, ty)) return 0;
    if (EventActive(*ev)) {
        RunTouchEvent(tx, ty, dx, dy);
    } else if (ev->elseText != -1) {
        PlayEventSound();
        ShowTouchText(tx, ty, dx, dy, 0);
    }
    return 1;
}

void RunTouchEvent(int x, int y, int dx, int dy) {
    const Event* p = EventAt(x, y);
    if (!p) return;
    // A copy: the handler may load another level over this one.
    const Event ev = *p;
    const Character& pc = gGame.pc;
    // Away from kTinyWorldLevel a shrunk character sets off no bump handler except that of a
    // portal marked tinyOnly.
    if (pc.tiny && pc.level != kTinyWorldLevel) {
        if (ev.type == EventType::Portal && ev.portal.tinyOnly == 1) PortalEvent(ev.type, x, y, dx, dy);
    } else {
        // Sound comes before the handler because handlers block on input. A Search makes a noise
        // only while its picFlag is still 0, and Toggle and SimpleDoor are left out;
        // SimpleDoorEvent plays its own click for an ordinary door.
        if (ev.type == EventType::Search) {
            if (ev.search.smashSound == 1 && GetFlag(ev.search.picFlag) == 0) PlaySoundEffect("sound/Drop.WAV");
        } else if (ev.type != EventType::Toggle && ev.type != EventType::SimpleDoor) {
            PlayEventSound();
        }
        CallTouchHandler(ev, x, y, dx, dy);
    }
    // Runs after every bump, also when the player declined or the shrunk character was turned
    // away, since the handlers report nothing back. It must read the copy: after a teleport, the
    // record at (x, y) may belong to another level.
    ApplyFlagOp(ev.doneFlag, ev.doneOp, ev.doneValue);
}

void StepOntoCell(int cameFrom, int viewMode) {
    // The position is copied first, because the handler may move the character while (x, y) must
    // go on naming the cell stepped on.
    const int x = gGame.pc.x, y = gGame.pc.y;
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    if (EventActive(*ev)) {
        RunStepEvent(cameFrom, x, y);
        // ev is not used again after RunStepEvent, since the level it points into may be gone. The
        // redraw then shows wherever the character ended up.
        RedrawGameScreen({.emptyScroll = viewMode != 1});
    } else if (ev->elseText != -1) {
        ShowEventTextForEnter(ev->elseText);
        Flip();
        WaitForEnterOnText(ev->elseText);
        RedrawGameScreen({.emptyScroll = viewMode != 1});
    }
}

void RunStepEvent(int cameFrom, int x, int y) {
    const Event* p = EventAt(x, y);
    if (!p) return;
    const Event ev = *p;
    // Stays false for handlers that report no completion, so their done flag is not applied here.
    // Text and CaveIn always set it, and Trap sets it only when TrapStep returns nonzero, so a
    // spent trap does not apply its flag operation again.
    bool done = false;
    switch (ev.type) {
        case EventType::RandomTeleport:
            PlayEventSound();
            RandomTeleportEvent(ev.type, x, y);
            break;
        case EventType::Gas: GasStep(ev.type, x, y); break;
        case EventType::Hide: HideStep(ev.type, x, y); break;
        case EventType::Text:
            TextStep(cameFrom, x, y);
            done = true;
            break;
        case EventType::Trap: done = TrapStep(ev.type, x, y) != 0; break;
        case EventType::Portal: {
            int dx, dy;
            // A step has no bump vector, so one is rebuilt from the arrival side for PortalEvent,
            // which hands it to HoldMove when the character is too big.
            BackVector(cameFrom, dx, dy);
            PlayEventSound();
            PortalEvent(ev.type, x, y, dx, dy);
            break;
        }
        case EventType::CaveIn:
            CaveInStep(ev.type, x, y);
            done = true;
            break;
        case EventType::PressurePad: PressurePadStep(ev.type, x, y); break;
        default: break;
    }
    if (done) ApplyFlagOp(ev.doneFlag, ev.doneOp, ev.doneValue);
}

void TextStep(int cameFrom, int x, int y) {
    const Event* p = EventAt(x, y);
    if (!p) return;
    const Event ev = *p;
    // A text can be tied to one arrival side; from another side it stays silent, and Any turns the
    // test off.
    if (ev.text.cameFrom != CameFrom::Any && ev.text.cameFrom != cameFrom) return;
    if (ev.activeText == kNoText) return;
    PlayEventSound();
    ShowEventTextForEnter(ev.activeText);
    Flip();
    if (ev.text.crashNoise == 1) PlaySoundEffect("sound/Drop.WAV");
    WaitForEnterOnText(ev.activeText);
}

// Works in stages: refuse a character of the wrong size, show the text, wait or ask, then settle
// the destination. A blind portal asks nothing and cannot be declined; the others need a Y. The
// words are copied at the start, so the rest does not depend on the event record.
void PortalEvent(int, int x, int y, int dx, int dy) {
    const Event* p = EventAt(x, y);
    if (!p) return;
    const PortalWords w = p->portal;
    const int16_t activeText = p->activeText;
    if (w.tinyOnly == 1 && !gGame.pc.tiny) {
        ComposeGameScreen();
        DrawSmallText(465, 120, "You are too big to", kBlack);
        DrawSmallText(465, 132, "fit through the tiny", kBlack);
        DrawSmallText(465, 144, "door!", kBlack);
        Flip();
        HoldMove(dx, dy);
        return;
    }
    bool shown = false;
    if (activeText != -1) {
        if (w.blind == 1)
            ShowEventTextForEnter(activeText);
        else
            ShowEventText(activeText);
        Flip();
        shown = true;
    }
    Destination dest{w.destMap, w.destX, w.destY};
    if (w.blind == 1) {
        if (shown) WaitForEnterOnText(activeText);
    } else {
        if (EventTextLineCount(activeText) == 0) ShowPortalQuestion();
        if (!AskYesNoKeys()) return;
        if (w.relative == 1) {
            dest.map = gGame.pc.level;
            // Relative portals stay on the current level and offset the event's own cell by a flag
            // value plus one. With x = 10 and a flag of 3 the target is 14; with x = 48 and a flag
            // of 5 the sum 54 is held at 49. Blind portals skip this branch and use destX and
            // destY.
            dest.x = Clamp49(GetFlag(w.xFlag) + x + 1);
            dest.y = Clamp49(GetFlag(w.yFlag) + y + 1);
        }
    }
    // Tested last so that the alternative wins over both the fixed and the relative destination.
    // An altFlag below 1 means there is none.
    if (w.altFlag >= 1 && GetFlag(w.altFlag) == 1) dest = Destination{w.altMap, w.altX, w.altY};
    Teleport(dest);
}

void RandomTeleportEvent(int, int x, int y) {
    const Event* p = EventAt(x, y);
    if (!p) return;
    const RandomTeleportWords w = p->randomTeleport;
    // One of four destinations, drawn before the question is asked. Declining discards the draw,
    // so the next visit draws again.
    const Destination dest = w.dest[RandomValue() % 4];
    if (w.blind == 1)
        ShowEventTextForEnter(p->activeText);
    else
        ShowEventText(p->activeText);
    Flip();
    if (w.blind == 1) {
        WaitForEnter();
    } else if (!AskYesNoKeys()) {
        return;
    }
    Teleport(dest);
}

// Hiding is checked first: Agility is blamed only if the character was in fact hidden. Hidden with
// Agility 12 against 15 gives "You need Agility 15."
std::string HideRefusal(bool wasHidden, int reqAgility) {
    if (!wasHidden) return "You were not hiding (H).";
    return "You need Agility " + std::to_string(reqAgility) + ".";
}

void HideStep(int, int x, int y) {
    const Event* p = EventAt(x, y);
    if (!p) return;
    const HideWords w = p->hide;
    const int16_t activeText = p->activeText;
    Character& pc = gGame.pc;
    // Saved before pc.hidden is cleared below, because the refusal line has to tell the two causes
    // apart.
    const bool wasHidden = pc.hidden == 1;
    // Both conditions are needed to slip by; the cell then does nothing and the character remains
    // hidden.
    if (wasHidden && pc.stats[Stat::Agility] >= w.reqAgility) return;
    pc.hidden = 0;
    // The story says what happened; the line under it says why, so the
    // player knows what to mend before trying again.
    int n = 0;
    if (activeText != -1)
        n = ShowEventText(activeText);
    else
        ComposeGameScreen();
    MenuLine(n + 2, HideRefusal(wasHidden, w.reqAgility));
    Flip();
    WaitForEnterSilently();
    TeleportTo(w.destMap, w.destX, w.destY, false);
}

// Only shows the refusal. The test itself is made in CellSolidToTouch through IfGotPasses, so this
// runs when the bump was already found to be blocked.
void IfGotEvent(int, int x, int y, int dx, int dy) {
    const Event* p = EventAt(x, y);
    if (!p) return;
    if (p->activeText != -1)
        ShowEventText(p->activeText);
    else
        ComposeGameScreen();
    Flip();
    HoldMove(dx, dy);
}

void SolidScriptEvent(int, int x, int y) {
    const Event* p = EventAt(x, y);
    if (!p) return;
    // Starting a solid script ends hiding, and it does so before the script's first instruction
    // runs.
    gGame.pc.hidden = 0;
    RunScript(p->script.script, x, y);
}

/*
 * Prompts for an arrow key, then closes a door, disarms a trap or digs in the neighbouring cell,
 * and handles what a dug hole gives. The prompt polls until an arrow points at a cell on the map,
 * runs one action there and ends. Results are kept in game flags, or for a simple door in the
 * event itself, so a disarmed trap is recognised at the next try. Digging on a dig event passes to
 * DigFound, which can also be called without the prompt.
 */
#include "events/field_actions.h"

#include <string>

#include "data/game_state.h"
#include "data/level.h"
#include "data/occupancy.h"
#include "events/doors.h"
#include "events/event.h"
#include "events/event_menu.h"
#include "events/event_text.h"
#include "game/event_pictures.h"
#include "game/travel.h"
#include "game/view.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/widgets.h"
#include "rules/items.h"

namespace {

constexpr int kThievesTools = 48;
constexpr int kDisarmXp = 3;
constexpr int16_t kDoorOpen = 1, kDoorClosed = 3;
constexpr int16_t kDisarmed = -1;

// A door that something stands in stays open.
bool DoorwayFree(int x, int y) {
    // A cell without an occupancy record counts as free.
    const OccupancyCell* cell = OccupancyAt(x, y);
    return !cell || cell->kind == Occupant::Free;
}

void CloseDoor(int x, int y) {
    Event* ev = EventAt(x, y);
    if (!ev || !DoorwayFree(x, y)) return;
    if (ev->type == EventType::Door && GetFlag(ev->door.statusFlag) == kDoorOpen)
        SetFlag(ev->door.statusFlag, kDoorClosed);
    else if (ev->type == EventType::SimpleDoor && ev->simpleDoor.open == 1)
        ev->simpleDoor.open = 0;
}

// Only a trap the character has spotted, still armed and with a flag to
// remember it by, can be worked on.
void RemoveTrap(int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev || ev->type != EventType::Trap) return;
    // Works from a copy, so the trap's words stay as read whatever ApplyDoneAction does to the
    // event in the map.
    const Event trap = *ev;
    const TrapWords& w = trap.trap;
    if (!SeesHidden(w.reqPerception) || !IsFlagNumber(w.statusFlag) || GetFlag(w.statusFlag) == kDisarmed) return;
    const std::string examined = std::string("You examine the ") + TrapDamageName(w.damageType);
    Character& pc = gGame.pc;
    if (!IsCarrying(kThievesTools)) {
        ShowLinesWaitLeave({{120, examined}, {135, "trap!"}, {165, "You require Thieves Tools"},
                            {180, "To disarm a trap!"}, {210, "(L)eave"}});
    } else if (pc.stats[Stat::Dexterity] < w.reqDex) {
        ShowLinesWaitLeave({{120, examined}, {135, "trap!"}, {165, "The trap resists your"},
                            {180, "attempts to disarm it!"}, {210, "(L)eave"}});
    } else {
        // The flag set below makes the check above return next time, so the xp is gained once. The
        // two refusals change nothing, and the trap can be tried again.
        pc.experience += kDisarmXp;
        SetFlag(w.statusFlag, kDisarmed);
        ApplyDoneAction(trap);
        ShowLinesWaitLeave({{120, examined}, {135, "trap!"}, {165, "You have successfully"},
                            {180, "disarmed the trap!"}, {195, "You gain " + std::to_string(kDisarmXp) + " xp!"},
                            {225, "(L)eave"}});
    }
}

void Dig(int x, int y) {
    const Event* ev = EventAt(x, y);
    if (ev && ev->type == EventType::Dig) {
        DigFound(x, y);
        return;
    }
    DrawLines({{120, "You dig a big hole"}, {132, "but discover nothing."}, {156, "(L)eave"}});
    Flip();
    while (!KeyPressed('L')) PollInput();
}

}  // namespace

void DirectionAction(int mode) {
    static const char* const kTitle[3] = {"Close Door:", "Remove Trap:", "Dig hole:"};
    // Keeps the index into kTitle in range.
    if (mode < 0 || mode > 2) return;
    DrawLines({{120, kTitle[mode]}, {140, "Select direction or"}, {152, "(L)eave"}});
    Flip();
    const Character& pc = gGame.pc;
    for (;;) {
        PollInput();
        int dx = 0, dy = 0;
        if (KeyPressed(kVkLeft)) dx = -1;
        else if (KeyPressed(kVkRight)) dx = 1;
        else if (KeyPressed(kVkUp)) dy = -1;
        else if (KeyPressed(kVkDown)) dy = 1;
        else if (LeaveKeyPressed()) return;
        // From (5, 5) the Up key gives (5, 4). An arrow that leads off the map is ignored and the
        // prompt goes on waiting.
        const int x = pc.x + dx, y = pc.y + dy;
        if ((dx == 0 && dy == 0) || !InMap(x, y)) continue;  // not past the map's edge
        switch (mode) {
            case 0: CloseDoor(x, y); break;
            case 1: RemoveTrap(x, y); break;
            default: Dig(x, y); break;
        }
        return;
    }
}

void DigFound(int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev || ev->type != EventType::Dig) return;
    // Words and text are copied here because both are still needed after InvestigateScreen has
    // run.
    const DigWords w = ev->dig;
    const int16_t text = ev->activeText;
    if (!IsFlagNumber(w.dugFlag)) return;  // a hole with nothing to remember it by
    SetFlag(w.dugFlag, 1);
    if (w.itemFlag > 0) InvestigateScreen(x, y, EventType::Dig, 0, 0);
    // Without a destination map the hole leads nowhere and the visit ends here; otherwise Y
    // travels and N stays.
    if (w.destMap <= 0) return;
    if (text != -1)
        ShowEventText(text);
    else
        ComposeGameScreen();
    Flip();
    for (;;) {
        PollInput();
        if (KeyPressed('Y')) {
            TeleportTo(w.destMap, w.destX, w.destY, false);
            return;
        }
        if (KeyPressed('N')) return;
    }
}

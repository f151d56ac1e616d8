/*
 * Decides whether the character may enter a cell and carries out what the attempt causes on the
 * way. TryMove starts from the cell's access value, then lets an attack, the boat, a pushed block
 * and the cell's event change the answer, and last applies the cases that permit entry regardless.
 * Attacks, pushes and boat moves happen while it decides, so it cannot be called just to ask. It
 * leaves the character's position to the caller. DeathScene stands apart and works from
 * gDeathCause, which it resets.
 */
#include "game/movement.h"

#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "events/event.h"
#include "events/passage.h"
#include "game/event_pictures.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "game/fight.h"
#include "rules/combat.h"
#include "rules/items.h"
#include "rules/occupancy.h"

namespace {

// The size must match exactly, so a two by two monster does not count as merely wide or merely
// tall. The event is looked up at the coordinates stored in the occupancy cell, which may differ
// from (x, y).
bool IsMonsterAnchor(int x, int y, bool wide, bool tall) {
    const OccupancyCell* c = OccupancyAt(x, y);
    if (!c || c->kind != Occupant::Monster) return false;
    const Event* ev = EventAt(c->eventX, c->eventY);
    if (!ev || ev->type != EventType::Npc) return false;
    int w, h;
    MonsterNumberFootprint(ev->npc.monsterNumber, w, h);
    return (w == 2) == wide && (h == 2) == tall;
}

// A monster covering (x, y) is attacked through its anchor.
bool AttackInTheWay(int x, int y) {
    // Used without a null test because TryMove has already checked that the cell is on the map.
    const OccupancyCell* o = OccupancyAt(x, y);
    if (o->kind == Occupant::Monster && AttackMonster(o->eventX, o->eventY, x, y)) return true;
    auto attackAnchor = [](int ax, int ay) {
        const OccupancyCell* a = OccupancyAt(ax, ay);
        return AttackMonster(a->eventX, a->eventY, ax, ay) != 0;
    };
    // Two wide (and two by two) to the left, two high (and two by two) above.
    if (x > 0 && (IsMonsterAnchor(x - 1, y, true, false) || IsMonsterAnchor(x - 1, y, true, true)) &&
        attackAnchor(x - 1, y))
        return true;
    if (y > 0 && (IsMonsterAnchor(x, y - 1, false, true) || IsMonsterAnchor(x, y - 1, true, true)) &&
        attackAnchor(x, y - 1))
        return true;
    // Only a two by two monster reaches diagonally: anchored at (10, 10) it also covers (11, 11),
    // so a step into (11, 11) finds it here.
    if (x > 0 && y > 0 && IsMonsterAnchor(x - 1, y - 1, true, true) && attackAnchor(x - 1, y - 1)) return true;
    return false;
}

bool IsPad(const Event* ev) { return ev && ev->type == EventType::PressurePad; }

// A block comes to rest on an armed trap: the trap is spent where it lies.
void SpendTrapUnderBlock(int x, int y, const Event& trap) {
    SetFlag(trap.trap.statusFlag, -1);
    // Stays -1 when the damage type has no picture; the half-second pause below comes either way.
    int16_t tile = -1;
    ElementEffect(tile, trap.trap.damageType);
    if (tile >= 0) {
        ViewPoint o = ViewOrigin();
        int sx = (x - o.x) * kViewCellSize + kViewLeft, sy = (y - o.y) * kViewCellSize + kViewTop;
        // Drawn straight onto the front surface, so the effect shows at once over the current
        // view.
        DrawMapTile(Front(), sx, sy, tile, true);
        PresentIfChanged();
    }
    Delay(500);
}

// Push the block in (x, y) one cell on by (dx, dy). 1 when it moved.
bool PushBlock(int x, int y, int dx, int dy) {
    // Every refusal comes before the first change, so a failed push leaves the map as it was. The
    // cell beyond must be wholly free: another block, a monster or a boat there stops the push.
    int bx = x + dx, by = y + dy;
    if (!InMap(bx, by)) return false;
    if (AccessAt(bx, by) >= Access::Blocked) return false;
    OccupancyCell* to = OccupancyAt(bx, by);
    if (to->kind != Occupant::Free) return false;
    const Event* there = EventAt(bx, by);
    if (ToggleWallUp(there)) return false;

    OccupancyCell* from = OccupancyAt(x, y);
    *to = *from;
    // The old cell is freed before the pads are handled. A block pushed from one pad to another
    // releases the first and then presses the second.
    from->kind = Occupant::Free;
    const Event* left = EventAt(x, y);
    if (IsPad(left)) ReleasePad(*left);
    if (IsPad(there)) {
        PressPad(*there);
        PlaySoundEffect("sound/Click.WAV");
    }
    if (there && there->type == EventType::Trap) SpendTrapUnderBlock(bx, by, *there);
    return true;
}

// Types named in the switch are decided there alone; the rest go on to the keeper test and then
// the device test.
bool ForbidsStep(const Event& ev) {
    switch (ev.type) {
        case EventType::Door: return DoorClosed(ev);
        case EventType::Text: return ev.text.pushAgainst == 1 && EventActive(ev);
        case EventType::Toggle: return ToggleWallUp(ev);
        case EventType::Crack: return CrackIntact(ev);
        case EventType::Script: return EventActive(ev);
        case EventType::Dig: return HoleDug(ev);
        case EventType::IfGot: return !IfGotPasses(ev);
        default: break;
    }
    if (KeeperPresent(ev)) return true;
    // Devices that stand in their cell while active.
    const int t = ev.type;
    // This is a range of enum values, so a type inserted between Puzzle and AlienCode becomes a
    // device that blocks while active.
    const bool device = (t >= EventType::Puzzle && t <= EventType::AlienCode) || t == EventType::Fire ||
                        t == EventType::SwapItem || t == EventType::PriseGems || t == EventType::Food;
    return device && EventActive(ev);
}

}  // namespace

int TryMove(int newX, int newY, int dx, int dy, int oldX, int oldY) {
    if (!InMap(newX, newY) || !InMap(oldX, oldY)) return 0;
    Character& pc = gGame.pc;
    const int16_t access = AccessAt(newX, newY);
    OccupancyCell* target = OccupancyAt(newX, newY);
    const Event* ev = EventAt(newX, newY);

    bool allowed = access < Access::Blocked;
    bool waterWalk = false;
    if (access == Access::Water && pc.waterWalking) {
        allowed = true;
        waterWalk = true;
    }

    const bool attacked = AttackInTheWay(newX, newY);
    // The blow takes the place of the step, so the character stays where it is.
    if (attacked) allowed = false;

    // The character sails from a boat cell onto open water: the occupancy entry is copied ahead
    // and the old cell freed, so the boat travels along. A raised toggle wall in the target cell
    // keeps it in place.
    if (!attacked && access == Access::Water && !pc.waterWalking && target->kind != Occupant::Boat &&
        OccupancyAt(oldX, oldY)->kind == Occupant::Boat) {
        if (ToggleWallUp(ev)) {
            allowed = false;
        } else {
            OccupancyCell* boat = OccupancyAt(oldX, oldY);
            *target = *boat;
            boat->kind = Occupant::Free;
            allowed = true;
        }
    }

    if (target->kind == Occupant::Block && !PushBlock(newX, newY, dx, dy)) allowed = false;

    if (ev && ForbidsStep(*ev)) allowed = false;

    // These permissions must follow the refusals, since they overrule them: a boat can be boarded
    // although it lies on water, which the access value alone may refuse.
    if (target->kind == Occupant::Boat) allowed = true;
    if (ev && ev->type == EventType::Fire && GetFlag(ev->fire.fireFlag) == 1) allowed = true;
    if (ev && ev->type == EventType::Beam) allowed = true;

    if (allowed) {
        if (pc.walkSound) PlaySoundEffect(waterWalk ? "sound/WaterWalk.WAV" : "sound/Walk.WAV");
        const Event* here = EventAt(oldX, oldY);
        // Only the pad being left is handled here; pressing the one in the new cell is not part of
        // this method.
        if (IsPad(here)) {
            ReleasePad(*here);
            PlaySoundEffect("sound/Click.WAV");
        }
    }
    return allowed ? 1 : 0;
}

// With scrollView 1 the side scroll keeps its contents; other values empty it.
void DeathScene(int scrollView) {
    RedrawGameScreen({.emptyScroll = scrollView != 1});
    ViewPoint o = ViewOrigin();
    int splat = gDeathCause.splat;
    // An index outside 0 to 4 falls back to the first splat, so the sum below stays within the
    // five splat tiles.
    if (splat < 0 || splat > 4) splat = 0;
    DrawMapTile(Front(), (gGame.pc.x - o.x) * kViewCellSize + kViewLeft,
                (gGame.pc.y - o.y) * kViewCellSize + kViewTop - 3, MapTile::Splat + splat, true);
    PresentIfChanged();
    PlaySoundEffect("sound/Splat.WAV");
    Delay(1000);
    gDeathCause.splat = 0;
    static const char* const kManner[] = {"   You have been slain.", "   You have been petrified.",
                                          "   You have been paralysed."};
    int manner = gDeathCause.manner;
    if (manner < 0 || manner > 2) manner = 0;
    CopyShownToBack();  // the splat stays in sight behind the box
    ShowMessage(180, 170, kManner[manner], "");
    // Both causes go back to 0, so a later death that sets neither reads as slain.
    gDeathCause.manner = 0;
}

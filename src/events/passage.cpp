/*
 * Decides whether the character's items or ailments satisfy an IF GOT event, and applies or takes
 * back the flag operation of a pressure pad.
 */
#include "events/passage.h"

#include "data/game_state.h"
#include "events/event.h"
#include "rules/items.h"

int IfGotPasses(const Event& ev) {
    const IfGotWords& g = ev.ifGot;
    auto has = [](int kind, int item) { return kind == 0 ? IsCarrying(item) != 0 : IsWearing(item) != 0; };
    if (g.kind1 == 0 || g.kind1 == 1) {
        // Items 1 and 2 must be present, items 3 and 4 must be missing. The last three count only
        // with a positive item and a kind of 0 (carried) or 1 (worn).
        bool pass = has(g.kind1, g.item1);
        if (g.item2 > 0 && (g.kind2 == 0 || g.kind2 == 1) && !has(g.kind2, g.item2)) pass = false;
        if (g.item3 > 0 && (g.kind3 == 0 || g.kind3 == 1) && has(g.kind3, g.item3)) pass = false;
        if (g.item4 > 0 && (g.kind4 == 0 || g.kind4 == 1) && has(g.kind4, g.item4)) pass = false;
        return pass ? 1 : 0;
    }
    if (g.kind1 == 2 && gGame.pc.poison == 0) return 0;
    if (g.kind1 == 3 && !gGame.pc.diseased) return 0;
    // Kinds 2 and 3 have passed their poison or disease test by now, and an unknown kind passes as
    // well.
    return 1;
}

void PressPad(const Event& pad) {
    const PressurePadWords& p = pad.pressurePad;
    ApplyFlagOp(p.successFlag, p.successOp, p.successValue);
}

void ReleasePad(const Event& pad) {
    const PressurePadWords& p = pad.pressurePad;
    UndoFlagOp(p.successFlag, p.successOp, p.successValue);
}

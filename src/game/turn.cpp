/*
 * Closes a turn, and handles resting and hiding. EndTurn and EndTurnNoPause share the same steps:
 * timed effects count down, poison, tiredness and temperature take their toll, the monsters act,
 * and the screen is drawn last so that it shows the result. RestButton lets the character rest
 * only without poison, on a cell marked for rest and with no enemy in sight, then picks the prompt
 * by whether there is food. After a rest, SleepEvent runs whatever event waits on the cell.
 */
#include "game/turn.h"

#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "data/settings.h"
#include "events/event.h"
#include "game/travel.h"
#include "game/view.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/widgets.h"
#include "game/fight.h"
#include "rules/occupancy.h"

namespace {

// Count a timed effect down; true when it ran out this turn.
bool RunDown(int32_t& on, int16_t& turns) {
    // From 2 the count goes to 1 and gives false; from 1 it goes to 0, clears the effect and gives
    // true, once. A count of -1 is never lowered, so such an effect stays on.
    if (turns <= 0) return false;
    --turns;
    if (turns != 0) return false;
    on = 0;
    return true;
}

void LoseLife(int amount) {
    Character& pc = gGame.pc;
    pc.hp = static_cast<int16_t>(pc.hp - amount);
}

void SleepScreen() {
    TileBackground(MapTile::Dark);
    DrawBigText(230, 180, "ZZzzzzz...", kWhite);
    Flip();
}

// The two-choice rest prompt; true for R, false for C.
bool AskRest(const char* line1, const char* line2, const char* restLine) {
    // An empty scroll, as for event texts: the question stands alone on it.
    ComposeGameScreen({.emptyScroll = true});
    DrawSmallText(465, 120, line1, kBlack);
    DrawSmallText(465, 135, line2, kBlack);
    DrawSmallText(465, 165, restLine, kBlack);
    DrawSmallText(465, 180, "(C)ancel", kBlack);
    Flip();
    for (;;) {
        PollInput();
        if (KeyPressed('R')) return true;
        if (KeyPressed('C')) return false;
    }
}

int16_t Capped(int value, int max) { return static_cast<int16_t>(value > max ? max : value); }

}  // namespace

namespace {

void TurnEnd(int scrollView, bool pause) {
    Character& pc = gGame.pc;
    RunDown(pc.invisible, pc.invisibleTurns);
    RunDown(pc.blessed, pc.blessTurns);
    // RunDown stands first so that the count goes down on land as well; the character drowns only
    // if the spell ends while over water.
    if (RunDown(pc.waterWalking, pc.waterWalkingTurns) && AccessAt(pc.x, pc.y) == Access::Water) {
        pc.hp = 0;
        ComposeGameScreen({.emptyScroll = scrollView != 1});
        ShowMessage(180, 170, "The spell wore off", "and you have drowned!");
    }
    RunDown(pc.heroism, pc.heroismTurns);

    // Poison takes nothing from a character already down to 1 hit point.
    if (pc.hp > 1) LoseLife(pc.poison);

    // With 1 energy left this turn takes it to 0, and exhaustion begins on the next. It is not
    // lifted here but in RestRecover.
    if (pc.energy < 1)
        pc.exhausted = 1;
    else
        --pc.energy;

    if (gLevel.temperature == Temperature::VeryCold && !pc.coldProtection && pc.resist[Resist::Cold] <= 7)
        LoseLife(1);
    else if (gLevel.temperature == Temperature::VeryHot && !pc.heatProtection && pc.resist[Resist::Fire] <= 7)
        LoseLife(1);

    MonstersTurn();

    // The request to skip the drawing holds for one turn and is cleared as it is used.
    if (display.skipRedraw)
        display.skipRedraw = false;
    else
        RedrawGameScreen({.emptyScroll = scrollView != 1});

    // A negative speed counts as 0; cast to unsigned it would become an enormous delay.
    if (pause) Delay(2u * static_cast<uint32_t>(gameSpeed < 0 ? 0 : gameSpeed));
    // Flag 0 is the scratch flag of one turn.
    SetFlag(0, 0);
}

}  // namespace

void EndTurn(int scrollView) { TurnEnd(scrollView, true); }
void EndTurnNoPause(int scrollView) { TurnEnd(scrollView, false); }

void RestRecover(bool withFood) {
    Character& pc = gGame.pc;
    // A count of -1 marks an effect that rest does not end, just as RunDown leaves it alone.
    if (pc.blessTurns != -1) {
        pc.blessed = 0;
        pc.blessTurns = 0;
    }
    if (pc.heroismTurns != -1) {
        pc.heroism = 0;
        pc.heroismTurns = 0;
    }
    pc.exhausted = 0;
    pc.invisible = 0;
    pc.invisibleTurns = 0;
    pc.hidden = 0;
    pc.waterWalking = 0;
    pc.waterWalkingTurns = 0;
    pc.trueSeeing = 0;

    // A healthy, fed character regains half its hit points; illness or hunger alone gives a tenth,
    // and both together nothing. With 10 of 40 hit points that is 30, 14 or 10. The sums may pass
    // the maximum, so the caps come after.
    if (!pc.diseased && withFood) {
        pc.energy = pc.maxEnergy;
        pc.mana = pc.maxMana;
        pc.hp = static_cast<int16_t>(pc.hp + pc.maxHp / 2);
    } else if (!pc.diseased || withFood) {
        pc.exhausted = 1;
        pc.mana = static_cast<int16_t>(pc.mana + pc.maxMana / 4);
        pc.hp = static_cast<int16_t>(pc.hp + pc.maxHp / 10);
    }
    pc.hp = Capped(pc.hp, pc.maxHp);
    pc.mana = Capped(pc.mana, pc.maxMana);
    pc.energy = Capped(pc.energy, pc.maxEnergy);
}

void SleepEvent() {
    const Character& pc = gGame.pc;
    const Event* ev = EventAt(pc.x, pc.y);
    if (!ev || ev->type != EventType::IfSleepHere) return;
    // A copy, so the values hold even if the flag change or the level load affects the event.
    const IfSleepHereWords w = ev->ifSleepHere;
    ApplyFlagOp(w.sleepFlag, w.sleepOp, w.sleepValue);
    if (w.destMap > 0) TeleportTo(w.destMap, w.destX, w.destY, false);
}

void RestPrompt() {
    if (!AskRest("It appears to be safe", "to rest here.", "(R)est 8 hours")) return;
    SleepScreen();
    Delay(1500);
    RestRecover(true);
    if (gGame.pc.food > 0) --gGame.pc.food;
    // Has to follow RestRecover: a teleport into a solid cell sets hp to 0, and recovery
    // afterwards would raise it again.
    SleepEvent();
}

void RestWithoutFood() {
    if (!AskRest("You do not have any", "food left. ", "(R)est anyway")) return;
    SleepScreen();
    RestRecover(false);
    Delay(1500);
    SleepEvent();
}

bool EnemyInSight() {
    const ViewPoint o = ViewOrigin();
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) {
            if (!InSight(i, j)) continue;
            const OccupancyCell* c = OccupancyAt(o.x + i, o.y + j);
            if (!c || c->kind != Occupant::Monster) continue;
            // The occupancy cell names the monster's event, whose status flag has to be above 0
            // for it to count as an enemy.
            const Event* ev = EventAt(c->eventX, c->eventY);
            if (ev && ev->type == EventType::Npc && GetFlag(ev->npc.statusFlag) > 0) return true;
        }
    return false;
}

void TryHide() {
    if (EnemyInSight()) {
        CopyShownToBack();
        ShowMessage(180, 170, "Cannot hide, enemy in sight.", "");
        return;
    }
    gGame.pc.hidden = 1;
}

int RestAllowed() {
    if (!EnemyInSight()) return 1;
    CopyShownToBack();
    ShowMessage(180, 150, "  Enemies are nearby.", "  You cannot rest now!");
    return 0;
}

void RestButton() {
    const Character& pc = gGame.pc;
    if (pc.poison > 0) {
        CopyShownToBack();
        ShowMessage(180, 180, "Cannot rest while poisoned!", "");
        return;
    }
    // InMap is tested first because the coordinates index the rest layer.
    if (!InMap(pc.x, pc.y) || gLevel.restLayer[pc.x][pc.y] != 1) {
        CopyShownToBack();
        ShowMessage(180, 150, "It's not safe to rest here!", "");
        return;
    }
    if (!RestAllowed()) return;
    if (pc.food == 0)
        RestWithoutFood();
    else
        RestPrompt();
}

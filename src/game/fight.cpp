/*
 * Carries out blows and reports them on the scroll. The rules code decides each outcome first;
 * then the screen is composed, the report is drawn over it, and Flip and the combat pause keep it
 * readable. AttackMonster checks the target before CharacterAttack strikes, while MonstersTurn
 * goes through the monsters in view and calls MonsterAttack for those that choose to attack.
 */
#include "game/fight.h"

#include <string>

#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "events/event.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/widgets.h"
#include "rules/combat.h"
#include "rules/monsters.h"

namespace {

constexpr int kReportX = 465;

std::string NameOf(const MonsterDef& def) { return FixedString(def.name); }

// Each word ends in a space so that the report joins up: "of FIRE damage!", or "of damage!" for an
// attack type not listed here.
const char* ElementWord(int attackType) {
    switch (attackType) {
        case AttackType::Acid: return "ACID ";
        case AttackType::Cold: return "COLD ";
        case AttackType::Elect: return "ELECT ";
        case AttackType::Fire: return "FIRE ";
        default: return "";
    }
}

}  // namespace

void CombatPause() { Delay(CombatMessagePause(gGame.pc.combatSpeed)); }

void DrawSplatAt(int x, int y) {
    const ViewPoint o = ViewOrigin();
    // Map coordinates become view cells by subtracting the view's origin: with the origin at x =
    // 10, map cell 12 is view column 2. Cells outside the window are dropped.
    const int i = x - o.x, j = y - o.y;
    if (i < 0 || j < 0 || i >= kViewCells || j >= kViewCells) return;
    ViewTile(kViewLeft + kViewCellSize * i, kViewTop + kViewCellSize * j, MapTile::Splat, true);
}

int AttackMonster(int eventX, int eventY, int cellX, int cellY) {
    const Event* ev = EventAt(eventX, eventY);
    if (!ev || ev->type != EventType::Npc) return 0;
    if (!EventActive(*ev)) return 0;
    if (GetFlag(ev->npc.statusFlag) == -1) return 0;
    // The words are copied, so the blow works on its own set even if the event changes while it is
    // carried out.
    const NpcWords npc = ev->npc;
    CharacterAttack(npc, cellX, cellY);
    return 1;
}

int CharacterAttack(const NpcWords& npc, int cellX, int cellY) {
    const MonsterDef* def = FindMonster(npc.monsterNumber);
    if (!def) return 0;
    const std::string name = NameOf(*def);
    // The strike comes before the screen is composed, so the picture already shows its result;
    // composing after the text or splat would paint over them.
    const CharacterBlow blow = CharacterStrike(npc, cellX, cellY);
    ComposeGameScreen({.emptyScroll = true});
    if (!blow.hit) {
        PlaySoundEffect("sound/Miss.WAV");
        DrawSmallText(kReportX, 120, "You missed!", kBlack);
    } else {
        DrawSmallText(kReportX, 120, "You hit the " + name, kBlack);
        DrawSmallText(kReportX, 135, "for " + DamagePoints(blow.damage) + " of damage!", kBlack);
        if (blow.killed) {
            PlaySoundEffect("sound/MonsterDie.WAV");
            DrawSmallText(kReportX, 165, name + " slain!", kBlack);
            DrawSplatAt(cellX, cellY);
        } else {
            PlaySoundEffect("sound/Hit.WAV");
        }
    }
    Flip();
    CombatPause();
    return blow.killed ? 1 : 0;
}

void MonsterAttack(int cellX, int cellY, int monsterNumber) {
    const MonsterDef* def = FindMonster(monsterNumber);
    if (!def) return;
    const std::string name = NameOf(*def);
    const MonsterBlow blow = MonsterStrike(*def, monsterNumber);
    ComposeGameScreen({.emptyScroll = true, .markX = cellX, .markY = cellY});
    if (!blow.hit) {
        DrawSmallText(kReportX, 135, "The " + name + " missed!", kBlack);
        PlaySoundEffect("sound/Miss.WAV");
    } else {
        DrawSmallText(kReportX, 135, "The " + name + " hits", kBlack);
        DrawSmallText(kReportX, 150, "you for " + DamagePoints(blow.damage), kBlack);
        DrawSmallText(kReportX, 165, std::string("of ") + ElementWord(def->attackType) + "damage!", kBlack);
        if (blow.effect) DrawSmallText(kReportX, 195, blow.effect, kBlack);
        PlaySoundEffect("sound/Hit.WAV");
    }
    // A miss is shown and paused like a hit, or the next redraw would hide it.
    Flip();
    CombatPause();
}

void MonstersTurn() {
    const ViewPoint o = ViewOrigin();
    ActingMonster list[kMaxActingMonsters];
    // The list is fixed before anyone acts, so a monster that moves is not picked up again later
    // in the same turn.
    const int n = ListActingMonsters(o.x, o.y, list);
    for (int k = 0; k < n; ++k) {
        // Tested before each monster, because an earlier one in this turn may have struck the last
        // blow.
        if (gGame.pc.hp < 1) return;  // nobody strikes the dead
        const Event* npc = nullptr;
        const MonsterDef* def = nullptr;
        if (!MonsterReady(list[k], npc, def)) continue;  // killed or gone since the list was made
        const int number = npc->npc.monsterNumber;
        // InSight gets view cells, not map cells, hence the subtraction.
        const bool visible = InSight(list[k].x - o.x, list[k].y - o.y);
        if (MonsterAct(visible, list[k].x, list[k].y, number) == MonsterChoice::Attack)
            MonsterAttack(list[k].x, list[k].y, number);
    }
}

/*
 * Runs the events that hurt, block, feed, heal or change the character. Each handler looks up the
 * event in the cell, returns if there is none, and works on the shared character in gGame. The
 * ones with a menu draw the event's text first, place their lines below it by the returned line
 * count, present the screen and then poll keys. Lasting results, such as a fire put out or a
 * fountain used, are kept in game flags that are read at the next visit.
 */
#include "events/hazards.h"

#include <algorithm>
#include <string>

#include "data/game_state.h"
#include "data/level.h"
#include "events/doors.h"
#include "events/event.h"
#include "events/event_menu.h"
#include "events/event_text.h"
#include "events/field_actions.h"
#include "game/travel.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/widgets.h"
#include "rules/combat.h"
#include "rules/items.h"
#include "rules/progression.h"

namespace {

constexpr int kRope = 41;
constexpr int kFullBucket = 218;
constexpr int kEmptyBucket = 217;
constexpr int kFullFood = 10;

const char* const kResistNames[4] = {"Acid", "Cold", "Elect", "Fire"};
const char kUseKeys[4] = {'D', 'T', 'E', 'S'};
const char* const kUseLines[4] = {"(D)rink", "(T)ouch it", "(E)xamine mirror", "(S)it down"};

void LoseLife(int d) {
    Character& pc = gGame.pc;
    // The inner max turns a negative loss into none, so high resistance never heals; the outer one
    // stops life at 0. Acid 12 against resistance 5 costs 7, against resistance 20 it costs 0.
    pc.hp = static_cast<int16_t>(std::max(0, pc.hp - std::max(0, d)));
}

}  // namespace

void GasStep(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const GasWords w = ev->gas;
    Character& pc = gGame.pc;
    if (w.acidDamage > 0) LoseLife(w.acidDamage - pc.resist[Resist::Acid]);
    if (w.poisons == 1) pc.poison = 1;
}

void CaveInStep(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const int16_t activeText = ev->activeText;
    // The damage is worked out once, so the amount shown is the amount taken off.
    const int d = HazardDamage(ev->caveIn.damage);
    LoseLife(d);
    PlaySoundEffect("sound/Drop.WAV");
    const int n = ShowEventText(activeText);
    MenuLine(n, "You take " + DamagePoints(d));
    MenuLine(n + 1, "of damage!");
    // `last` is the lowest row written, which keeps the prompt two rows below it: row n + 3
    // normally, n + 5 when the slain line is shown.
    int last = n + 1;
    if (gGame.pc.hp < 1) MenuLine(last = n + 3, "You have been slain!");
    MenuLine(last + 2, "Press <Enter> to continue");
    Flip();
    PollUntilLeave();
}

void ClimbEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const ClimbWords w = ev->climb;
    const Character& pc = gGame.pc;
    const bool rope = IsCarrying(kRope) != 0;
    // A rope lowers the requirement by 10, but not below 0. With reqAgility 25 the climb needs 15
    // with a rope and 25 without.
    const int needed = std::max(0, w.reqAgility - (rope ? 10 : 0));
    const int n = ShowEventText(ev->activeText);
    std::string line = w.direction == 1 ? "(C)limb down" : "(C)limb up";
    if (rope) line += " (using rope)";
    MenuLine(n + 1, line);
    MenuLine(n + 2, "(L)eave");
    Flip();
    for (;;) {
        PollInput();
        if (KeyPressed('C')) break;
        if (LeaveKeyPressed()) return;
    }
    const int agility = pc.stats[Stat::Agility];
    if (agility >= needed) {
        // A climb never kills by landing in a solid cell.
        TeleportTo(w.destMap, w.destX, w.destY, true);
    } else if (rope) {
        ShowLinesWaitLeave({{120, "Even with a rope and"},
                            {135, "grapple, this climb is"},
                            {150, "too difficult for you"},
                            {165, "to attempt."},
                            {195, "(L)eave"}});
    } else if (agility >= w.reqAgility - 10) {
        // Here a rope would have been enough: with reqAgility 25 and no rope, agility 18 gets this
        // message, while 12 falls through to the next one.
        ShowLinesWaitLeave(
            {{120, "Without a rope and grapple,"}, {135, "you dare not attempt such"}, {150, "a climb."}, {180, "(L)eave"}});
    } else {
        ShowLinesWaitLeave(
            {{120, "You could not make this"}, {135, "climb even if you had"}, {150, "a rope and grapple."}, {180, "(L)eave"}});
    }
}

void FireEvent(int, int x, int y, int dx, int dy) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const int16_t fireFlag = ev->fire.fireFlag;
    // Flag value 1 means the fire is out, and the cell then no longer holds the character back.
    if (GetFlag(fireFlag) == 1) return;
    // A fire without a flag of its own can never go out: the bucket stays full.
    if (IsFlagNumber(fireFlag) && IsCarrying(kFullBucket) && TakeItem(kFullBucket)) {
        // The full bucket has already been taken by the condition above, so its place in the pack
        // is free before the empty one is given.
        GiveItem(kEmptyBucket, 0, 0);
        SetFlag(fireFlag, 1);
        DrawLines({{120, "You throw a bucket of"},
                   {132, "water over the fire."},
                   {144, "It hisses angrily"},
                   {156, "and goes out."}});
    } else {
        DrawLines({{120, "A MAGICAL fire rages out"}, {132, "of control."}});
    }
    display.skipRedraw = true;
    Flip();
    // Both outcomes end here, so even the move that puts the fire out is held; the next one meets
    // the flag and returns early.
    HoldMove(dx, dy);
}

void DigEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    // With nothing buried the hole is handled at once. Otherwise the investigate screen comes
    // first, as it does inside DigFound.
    if (ev->dig.itemFlag <= 0)
        DigFound(x, y);
    else
        InvestigateScreen(x, y, EventType::Dig, 0, 0);
}

void FoodEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    Character& pc = gGame.pc;
    const int n = ShowEventText(ev->activeText);
    // Collecting is offered only below 10 food; without that line (L)eave moves up into its row.
    int row = n + 1;
    if (pc.food < kFullFood) MenuLine(row++, "(C)ollect food");
    MenuLine(row, "(L)eave");
    Flip();
    for (;;) {
        PollInput();
        if (KeyPressed('C')) {
            pc.food = kFullFood;
            return;
        }
        if (LeaveKeyPressed()) return;
    }
}

void HealEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    DrawPrompt(ev->activeText, "(D)rink");
    if (!PromptChoice('D')) return;
    // The message is shown and left first, and the three values are filled afterwards.
    ShowLinesWaitLeave({{120, "You feel completely"}, {135, "rejuvenated!"}, {165, "(L)eave"}});
    Character& pc = gGame.pc;
    pc.hp = pc.maxHp;
    pc.energy = pc.maxEnergy;
    pc.mana = pc.maxMana;
}

bool StatPlusHasNoEffect(int plusType, bool used) {
    const Character& pc = gGame.pc;
    // This range check also protects ApplyStatPlus, which indexes arrays by plusType and is called
    // only after a false result here.
    if (plusType < 0 || plusType > 15) return true;
    if (!used) return false;
    switch (plusType) {
        case 8: return false;  // a poisonous fountain always works
        // A used blessing fountain gives nothing while the character is still blessed, but works
        // again once `blessed` is 0. An unused one has already passed above, blessed or not.
        case 9: return pc.blessed != 0;
        case 10: return pc.heroism != 0;
        default: return true;
    }
}

namespace {

void ShowNoEffect() { ShowLinesWaitLeave({{120, "There appears to be no"}, {135, "effect!"}, {165, "(L)eave"}}); }

// Apply effect plusType of amount a and show its lines with "(L)eave".
void ApplyStatPlus(int plusType, int a) {
    Character& pc = gGame.pc;
    const std::string amount = std::to_string(a);
    auto show2 = [](const std::string& l1, const std::string& l2) {
        ShowLinesWaitLeave({{135, l1}, {150, l2}, {180, "(L)eave"}});
    };
    auto show1 = [](const std::string& l1) { ShowLinesWaitLeave({{135, l1}, {165, "(L)eave"}}); };
    // Types 0 to 6 are used directly as the index of the stat.
    if (plusType <= 6) {
        pc.stats[plusType] = static_cast<int16_t>(pc.stats[plusType] + a);
        // These four are recalculated whichever stat was changed.
        for (const int stat : {Stat::Strength, Stat::Stamina, Stat::Agility, Stat::Intellect}) RecalcStat(stat);
        if (a > 0)
            show2("You have been enpowered", "with + " + amount + " " + StatName(plusType) + ".");
        else
            show2("You have been cursed", "with " + amount + " " + StatName(plusType) + ".");
        return;
    }
    switch (plusType) {
        case 7:
            pc.experience += a;
            show1("You gain + " + amount + " xp!");
            return;
        case 8:
            pc.poison = 1;
            show1("You have been poisoned!");
            return;
        case 9:
            pc.blessed = 1;
            show1("You have been blessed!");
            return;
        case 10:
            pc.heroism = 1;
            show1("You are a hero!");
            return;
        case 11:
            // At full life there is nothing to heal, so the no-effect message replaces the healing
            // one.
            if (pc.hp >= pc.maxHp) {
                ShowNoEffect();
                return;
            }
            pc.hp = pc.maxHp;
            show1("You are healed!");
            return;
        default: {
            // Types 12 to 15 become resistance index 0 to 3. Type 13 with amount 5 adds 5 to
            // resist[1] and shows "with + 5 Cold resistance."
            const int r = plusType - 12;
            pc.resist[r] = static_cast<int16_t>(pc.resist[r] + a);
            show2("You have been enpowered", "with + " + amount + " " + kResistNames[r] + " resistance.");
            return;
        }
    }
}

}  // namespace

void StatPlusEvent(int, int x, int y) {
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    const StatPlusWords w = ev->statPlus;
    // useType indexes both kUseLines and kUseKeys, so it is checked before either is read; the two
    // tables must keep the same order.
    const bool knownUse = w.useType >= 0 && w.useType <= 3;
    const int n = ShowEventText(ev->activeText);
    // An unknown use offers no action: only leaving.
    if (knownUse) MenuLine(n + 1, kUseLines[w.useType]);
    MenuLine(n + 2, "(L)eave");
    Flip();
    for (;;) {
        PollInput();
        if (knownUse && KeyPressed(kUseKeys[w.useType])) break;
        if (LeaveKeyPressed()) return;
    }
    // The flag is read only now, after the player has chosen to use the thing, so a visit that
    // ends with leaving changes nothing.
    if (StatPlusHasNoEffect(w.plusType, GetFlag(w.statusFlag) == 1)) {
        ShowNoEffect();
        return;
    }
    ApplyStatPlus(w.plusType, w.amount);
    SetFlag(w.statusFlag, 1);
}

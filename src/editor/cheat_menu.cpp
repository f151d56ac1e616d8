/*
 * Draws one full-screen page of character, quest, flag and teleport values and changes them in
 * place from mouse clicks. DrawPage paints the current state from gGame, CheatClicks tests the
 * same screen positions and writes straight back to gGame, and CheatMenu alternates the two until
 * a pass reports that the page closes. Since drawing and clicking are separate code with repeated
 * coordinates, a bar that moves in one has to move in the other. Edits take effect at once, so
 * closing the page cancels nothing. PixelColourTool is a second page with a loop of its own,
 * entered from a button on the first.
 */
#include "editor/cheat_menu.h"

#include <algorithm>
#include <string>

#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "game/automap.h"
#include "game/travel.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/items.h"

// The page offers only 0 to kFlagCount - 1 for this number, and DrawPage hands it to GetFlag on
// each redraw, so any other code that sets it should keep to that range.
int gCheatViewedFlag = 1;

void ResetCheatMenu() { gCheatViewedFlag = 1; }

namespace {

// A bar of `cells` is a text item twice as wide in characters.
int BarChars(int cells) { return 2 * cells; }

// An index outside the table gives "?", so a record with an odd alignment or medal can still be
// drawn; NextNamed then brings it back to 0 on the next click.
const char* Named(const char* const* names, int count, int v) { return v >= 0 && v < count ? names[v] : "?"; }

// The next of `count` named values, round to the first (from an unnamed one too).
int16_t NextNamed(int16_t v, int count) { return static_cast<int16_t>(v >= 0 && v + 1 < count ? v + 1 : 0); }

// The destination being typed. It starts at the hero's own position and moves nobody until the
// Teleport button is pressed.
struct Teleport {
    int map, x, y;
};

struct Toggle {
    int x, y;
    const char* on;
    const char* off;
};
// The position in this table is the number k that ToggleOn and FlipToggle switch on, so the rows
// must stay in the order of their cases. Row 3, for instance, is the blessing in all three places.
const Toggle kToggles[9] = {
    {230, 260, "Tiny", "Normal"},        {230, 285, "Tired +", "Tired -"},     {230, 310, "Injury +", "Injury -"},
    {330, 260, "Bless +", "Bless -"},    {330, 285, "Heroism +", "Heroism -"}, {330, 310, "Invisible +", "Invisible -"},
    {430, 260, "Poison +", "Poison -"},  {430, 285, "Disease +", "Disease -"}, {430, 310, "Drain +", "Drain -"},
};

bool ToggleOn(int k) {
    const Character& pc = gGame.pc;
    switch (k) {
    case 0: return pc.tiny != 0;
    case 1: return pc.exhausted != 0;
    case 2: return pc.seriousInjury != 0;
    case 3: return pc.blessed != 0;
    case 4: return pc.heroism != 0;
    case 5: return pc.invisible != 0;
    case 6: return pc.poison > 0;
    case 7: return pc.diseased != 0;
    default: return pc.energyDrain > 0;
    }
}

// Cases 0 to 7 switch a condition on or off, while the last one only counts upwards: each click on
// the drain button adds one, and HealAll is what brings it back to zero.
void FlipToggle(int k) {
    Character& pc = gGame.pc;
    // Keeps a condition and its turn counter in step: switching on sets 1 and the full length,
    // switching off clears both. A blessing that was off becomes 1 with 500 turns, and the next
    // click makes it 0 with 0 turns.
    auto timed = [](int32_t& on, int16_t& turns, int16_t length) {
        on = on ? 0 : 1;
        turns = on ? length : 0;
    };
    switch (k) {
    case 0: pc.tiny = pc.tiny ? 0 : 1; break;
    case 1: pc.exhausted = pc.exhausted ? 0 : 1; break;
    case 2: pc.seriousInjury = pc.seriousInjury ? 0 : 1; break;
    case 3: timed(pc.blessed, pc.blessTurns, 500); break;
    case 4: timed(pc.heroism, pc.heroismTurns, 500); break;
    case 5: timed(pc.invisible, pc.invisibleTurns, 30); break;
    // Poison is an amount and not a yes or no: any positive value, 1 or 20 alike, is cured to 0,
    // and a value below 1 becomes 1.
    case 6: pc.poison = pc.poison < 1 ? 1 : 0; break;
    case 7: pc.diseased = pc.diseased ? 0 : 1; break;
    // The sum is made as an int and capped at 32767 before the cast, so a full int16_t counter
    // stays put instead of wrapping to a negative number.
    default: pc.energyDrain = static_cast<int16_t>(std::min<int>(pc.energyDrain + 1, 32767)); break;
    }
}

void HealAll() {
    Character& pc = gGame.pc;
    pc.mana = pc.maxMana;
    pc.energy = pc.maxEnergy;
    pc.poison = 0;
    pc.diseased = pc.exhausted = pc.seriousInjury = 0;
    // Only a positive drain is cleared; a negative value is left as it is.
    if (pc.energyDrain > 0) pc.energyDrain = 0;
    pc.hp = pc.maxHp;
}

// Paints the whole page into the back surface and shows it with Flip at the end, so it can be
// called after any change without knowing what changed.
void DrawPage(const Teleport& t, int quest) {
    const Character& pc = gGame.pc;
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    DrawPanel(15, 12, 27, 20);
    for (int y : {50, 170, 340, 400}) DrawRule(15, y, 29);
    DrawBigText(30, 30, "CHEAT MENU", kBlack);
    DrawSmallText(250, 35, "Drop quest items?", kBlack);
    DrawPic(Back(), 360, 30, sprites.framePics, gDropQuestItems ? 4 : 3);

    auto bar = [](int x, int y, int cells, long v) { DrawLabelBar(x, y, cells, std::to_string(v)); };
    DrawSmallText(60, 85, "Level :", kBlack);
    bar(150, 80, 3, pc.charLevel);
    DrawSmallText(60, 105, "Hit points :              / ", kBlack);
    bar(150, 100, 3, pc.hp);
    bar(230, 100, 3, pc.maxHp);
    DrawSmallText(60, 125, "Energy :                  / ", kBlack);
    bar(150, 120, 3, pc.energy);
    bar(230, 120, 3, pc.maxEnergy);
    DrawSmallText(60, 145, "Mana points :            / ", kBlack);
    bar(150, 140, 3, pc.mana);
    bar(230, 140, 3, pc.maxMana);
    const char* resist[4] = {"Acid: ", "Cold: ", "Elect: ", "Fire: "};
    for (int k = 0; k < 4; ++k) {
        DrawSmallText(510, 85 + 20 * k, resist[k], kBlack);
        bar(550, 80 + 20 * k, 1, pc.resist[k]);
    }
    DrawSmallText(330, 85, "Align: ", kBlack);
    DrawStoneButton(430, 80, 3, Named(kAlignmentNames, Alignment::Count, pc.alignment));
    DrawSmallText(330, 105, "Gold pieces : ", kBlack);
    bar(430, 100, 3, pc.gold);
    DrawSmallText(330, 125, "Stat points : ", kBlack);
    bar(430, 120, 2, pc.skillPoints);
    DrawSmallText(330, 145, "Xp points : ", kBlack);
    bar(430, 140, 3, pc.experience);
    for (int i = 0; i < Stat::Count; ++i) {
        DrawSmallText(60, 205 + 20 * i, kStatNames[i], kBlack);
        bar(140, 200 + 20 * i, 2, pc.stats[i]);
    }
    DrawSmallText(200, 205, "Quest :", kBlack);
    DrawSmallText(200, 225, "Set to :", kBlack);
    bar(250, 200, 3, quest);
    bar(250, 220, 3, gGame.questState[quest]);
    DrawSmallText(330, 205, "View flag number :", kBlack);
    DrawSmallText(330, 225, "          Set to :", kBlack);
    bar(450, 200, 3, gCheatViewedFlag);
    bar(450, 220, 3, GetFlag(gCheatViewedFlag));
    for (int k = 0; k < 9; ++k)
        DrawStoneButton(kToggles[k].x, kToggles[k].y, 4, ToggleOn(k) ? kToggles[k].on : kToggles[k].off);
    DrawStoneButton(60, 370, 4, "Teleport");
    DrawSmallText(150, 375, "Map:        X:         Y:", kBlack);
    bar(175, 370, 2, t.map);
    bar(235, 370, 2, t.x);
    bar(300, 370, 2, t.y);
    DrawSmallText(400, 375, "Medal :", kBlack);
    DrawStoneButton(470, 370, 2, Named(kMedalNames, 3, pc.medal));
    DrawStoneButton(150, 420, 4, "Runes+");
    DrawStoneButton(250, 420, 4, "PixCol");
    DrawStoneButton(350, 420, 4, "Heal All");
    DrawStoneButton(450, 420, 4, "Quit");
    Flip();
}

// Lets the user type a new value for a field of any number type, starting from the present one.
// The result is cast back to T, so lo and hi must fit the field's type.
template <typename T>
void Ask(T& field, int x, int y, int cells, int digits, int32_t lo, int32_t hi) {
    field = static_cast<T>(EditNumber(x, y, cells, digits, lo, hi, static_cast<int32_t>(field)));
}

// One pass of the page's clicks; false when the page closes.
bool CheatClicks(Teleport& t, int& quest) {
    Character& pc = gGame.pc;
    if (Clicked(150, 80, BarChars(3))) Ask(pc.charLevel, 150, 80, 3, 2, 1, 30);
    if (Clicked(150, 100, BarChars(3))) {
        Ask(pc.hp, 150, 100, 3, 3, 1, 255);
        // Points typed above the maximum raise the maximum with them: 40 typed over a maximum of
        // 30 gives 40 / 40. Energy and mana follow the same rule below.
        pc.maxHp = std::max(pc.maxHp, pc.hp);
    }
    if (Clicked(230, 100, BarChars(3))) Ask(pc.maxHp, 230, 100, 3, 3, 1, 255);
    if (Clicked(150, 120, BarChars(3))) {
        Ask(pc.energy, 150, 120, 3, 4, 1, 9999);
        pc.maxEnergy = std::max(pc.maxEnergy, pc.energy);
    }
    if (Clicked(230, 120, BarChars(3))) Ask(pc.maxEnergy, 230, 120, 3, 4, 1, 9999);
    if (Clicked(150, 140, BarChars(3))) {
        Ask(pc.mana, 150, 140, 3, 3, 1, 255);
        pc.maxMana = std::max(pc.maxMana, pc.mana);
    }
    if (Clicked(230, 140, BarChars(3))) Ask(pc.maxMana, 230, 140, 3, 3, 1, 255);
    for (int i = 0; i < Stat::Count; ++i)
        if (Clicked(140, 200 + 20 * i, BarChars(2))) {
            Ask(pc.stats[i], 140, 200 + 20 * i, 2, 2, 1, 99);
            // A changed stat is always followed by RecalcStat with the same index; any new way of
            // editing stats here needs that call too.
            RecalcStat(i);
        }
    for (int k = 0; k < 4; ++k)
        if (Clicked(550, 80 + 20 * k, BarChars(1))) Ask(pc.resist[k], 550, 80 + 20 * k, 1, 2, 0, 50);
    if (Clicked(430, 80, BarChars(3))) pc.alignment = NextNamed(pc.alignment, Alignment::Count);
    if (Clicked(430, 100, BarChars(3))) Ask(pc.gold, 430, 100, 3, 5, 0, 99999);
    if (Clicked(430, 120, BarChars(2))) Ask(pc.skillPoints, 430, 120, 2, 2, 0, 99);
    if (Clicked(430, 140, BarChars(3))) Ask(pc.experience, 430, 140, 3, 5, 0, 99999);
    if (Clicked(250, 200, BarChars(3))) Ask(quest, 250, 200, 3, 2, 0, 49);
    if (Clicked(250, 220, BarChars(3))) Ask(gGame.questState[quest], 250, 220, 3, 2, 0, 99);
    if (Clicked(450, 200, BarChars(3))) Ask(gCheatViewedFlag, 450, 200, 3, 4, 0, kFlagCount - 1);
    // Flags are reached through GetFlag and SetFlag, so there is no field to pass to Ask and the
    // edit is spelled out.
    if (Clicked(450, 220, BarChars(3))) SetFlag(gCheatViewedFlag, static_cast<int16_t>(EditNumber(450, 220, 3, 3, 0, 499, GetFlag(gCheatViewedFlag))));
    if (AreaClicked(360, 30, 15, 15, 0, 1, kVkLButton, 0)) gDropQuestItems = !gDropQuestItems;
    for (int k = 0; k < 9; ++k)
        if (Clicked(kToggles[k].x, kToggles[k].y, 8)) FlipToggle(k);
    if (Clicked(175, 370, BarChars(2))) Ask(t.map, 175, 370, 2, 3, 0, 999);
    if (Clicked(235, 370, BarChars(2))) Ask(t.x, 235, 370, 2, 2, 0, kMapSize - 1);
    if (Clicked(300, 370, BarChars(2))) Ask(t.y, 300, 370, 2, 2, 0, kMapSize - 1);
    if (Clicked(470, 370, BarChars(2))) pc.medal = NextNamed(pc.medal, 3);
    if (Clicked(150, 420, 8))
        for (int32_t& r : gGame.runes) r = 1;
    if (Clicked(250, 420, 8)) PixelColourTool();
    if (Clicked(350, 420, 8)) HealAll();
    // Teleporting closes the page by returning false, so it stands after the edits, which have
    // then all been handled in this pass.
    if (Clicked(60, 370, 8)) {
        TeleportTo(t.map, t.x, t.y, true);
        return false;
    }
    return !Clicked(450, 420, 8, kVkEscape, 'Q');
}

}  // namespace

// The page is opened with a Ctrl chord, so Ctrl must be released first or it would still be held
// during the page's own input.
void CheatMenu() {
    Teleport t{gGame.pc.level, gGame.pc.x, gGame.pc.y};
    int quest = 0;
    while (KeyDown(kVkControl)) PollInput();
    DrawPage(t, quest);
    for (;;) {
        PollInput();
        // The button is read before the clicks are handled, because handling one can run a whole
        // loop with its own polling, as PixelColourTool does, and leave a different button state
        // behind.
        const bool anyClick = KeyDown(kVkLButton);
        if (!CheatClicks(t, quest)) return;
        // The redraw is skipped only when the button was up at the poll and is down after the
        // clicks were handled.
        if (anyClick || !KeyDown(kVkLButton)) DrawPage(t, quest);
    }
}

void PixelColourTool() {
    int32_t value = 0;
    const int steps[8] = {-1000, -100, -10, -1, 1, 10, 100, 1000};
    auto draw = [&] {
        Surface& b = Back();
        BlitAll(b, 0, 0, sprites.slateScreen, false);
        DrawPanel(15, 12, 27, 20);
        DrawSmallText(100, 50, "Pixel color number for pixel color (e.g. Automap pixels )", kBlack);
        for (int k = 0; k < 8; ++k)
            DrawStoneButton(100 + 50 * k, 100, 2, (steps[k] > 0 ? "+" : "") + std::to_string(steps[k]));
        DrawLabelBar(100, 150, 3, std::to_string(value));
        FillSwatch(b, value);  // the low 16 bits, as the display's own pixel
        DrawStoneButton(320, 420, 3, "Quit");
        Flip();
    };
    draw();
    for (;;) {
        PollInput();
        bool redraw = false;
        for (int k = 0; k < 8; ++k)
            if (Clicked(100 + 50 * k, 100, 4)) {
                // The clamp lets a large step stop at the end of the range: 5 with the -10 button
                // gives 0, and 99500 with +1000 gives 99999.
                value = std::clamp(value + steps[k], 0, 99999);
                redraw = true;
            }
        if (Clicked(100, 150, 6, 'C')) value = EditNumber(100, 150, 3, 5, 0, 99999, value), redraw = true;
        if (Clicked(320, 420, 6, kVkEscape, 'Q')) return;
        if (redraw) draw();
    }
}

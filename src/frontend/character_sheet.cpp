/*
 * Paints the page of gGame.pc's statistics and turns clicks or the keys 1 to 6 into spent skill
 * points. Both methods take the button places from kPlusX and PlusButtonY, so the drawn squares
 * and the clickable ones stay together. Buttons show and respond while skillPoints is above 0.
 * SkillPointClicks draws nothing itself, so a true result means that the sheet on the back buffer
 * is out of date.
 */
#include "frontend/character_sheet.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/game_state.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/items.h"

namespace {

const char* const kResistNames[4] = {"Acid", "Cold", "Elect", "Fire"};

// Formatted into one reused buffer, so that a redraw allocates nothing.
const std::string& Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
const std::string& Fmt(const char* format, ...)
{
    // One string serves all calls, so a result lasts only until the next Fmt; two results in one
    // expression would show the same text. buf holds 95 characters and cuts anything longer.
    static std::string text;
    char buf[96];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    text.assign(buf);
    return text;
}

}  // namespace

void DrawCharacterSheet()
{
    const Character& pc = gGame.pc;
    // The sheet covers the backpack grid of the page.
    DrawPanel(330, 95, 13, 13);

    char name[sizeof pc.name + 1] = {};
    std::memcpy(name, pc.name, sizeof pc.name);  // the stored name may lack its end
    // A value outside its table prints nothing.
    const char* alignment = pc.alignment >= 0 && pc.alignment < Alignment::Count ? kAlignmentNames[pc.alignment] : "";
    const char* sex = pc.sex >= 0 && pc.sex < 2 ? kSexNames[pc.sex] : "";
    DrawSmallText(360, 121, Fmt("%s  - %s Human %s", name, alignment, sex), kBlue);
    DrawSmallText(360, 141, Fmt("Level %d ( %d xp )", pc.charLevel, pc.experience), kBlack);

    // With points left, the names move from 360 to 372 and the values from 440 to 450, clear of
    // the 15 pixel buttons at 350.
    const bool plus = pc.skillPoints > 0;
    for (int i = 0; i < Stat::Count; ++i) {
        int y = 186 + 15 * i;
        DrawSmallText(plus ? 372 : 360, y, Fmt("%s", kStatNames[i]), kBlack);
        DrawSmallText(plus ? 450 : 440, y, Fmt("%d", pc.stats[i]), kBlack);
    }
    // Statistic 0 in the top row gets no button. Button 1 lies at y 196, beside its row at 201.
    if (plus)
        for (int s = 1; s <= 6; ++s) {
            Blit(Back(), kPlusX, PlusButtonY(s), sprites.framePics[8], Rect{0, 0, kPlusSize, kPlusSize}, true);
            DrawSmallText(kPlusX + 5, PlusButtonY(s) + 3, Fmt("+"), kBlack);
        }

    for (int r = 0; r < 4; ++r) {
        DrawSmallText(360, 317 + 15 * r, Fmt("%s", kResistNames[r]), kBlack);
        DrawSmallText(430, 317 + 15 * r, Fmt("%d", pc.resist[r]), kBlack);
    }

    // A maximum of 0 shows 0 %, not a division by zero.
    const long energyPct = pc.maxEnergy > 0 ? long{pc.energy} * 100 / pc.maxEnergy : 0;
    DrawSmallText(500, 186, Fmt("Life:   %d / %d", pc.hp, pc.maxHp), kBlack);
    // Energy 45 of 60 prints as 75%.
    DrawSmallText(500, 201, Fmt("Energy: %ld%%", energyPct), kBlack);
    DrawSmallText(500, 216, Fmt("Mana:   %d / %d", pc.mana, pc.maxMana), kBlack);
    DrawSmallText(500, 246, Fmt("Gold: %d", pc.gold), kBlack);
    DrawSmallText(500, 261, Fmt("Food: %d", pc.food), kBlack);
    DrawSmallText(500, 291, Fmt("Skill Pts: %d", pc.skillPoints), kBlack);
    DrawSmallText(500, 321, Fmt("Armour: %d", pc.armour), kBlue);
    DrawSmallText(500, 336, Fmt("Damage: %d", pc.damage), kBlue);
}

bool SkillPointClicks()
{
    Character& pc = gGame.pc;
    if (pc.skillPoints <= 0) return false;
    for (int s = 1; s <= 6; ++s)
        if (AreaClicked(kPlusX, PlusButtonY(s), kPlusSize, kPlusSize, '0' + s, 1, kVkLButton, 0)) {
            // The sum is made as an int and capped before narrowing, so 32767 stays put instead of
            // wrapping to a negative value.
            pc.stats[s] = static_cast<int16_t>(std::min(32767, pc.stats[s] + 1));
            --pc.skillPoints;
            // Runs after the new value is stored. The return that follows keeps it to one point
            // per call, so skillPoints cannot drop below 0.
            RecalcStat(s);
            return true;
        }
    return false;
}

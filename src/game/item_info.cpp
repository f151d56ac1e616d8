/*
 * Turns an item instance into a few coloured text lines and draws them on a scroll, or draws the
 * list of held keys when the item is a keyring. ItemInfoLines is the one place where the lines are
 * built; the drawn panel and the name shown under the cursor both come from it, so they agree.
 * Each of those two users keeps its own static panel, so filling one does not disturb the other.
 * Drawing goes to the back buffer, and ShowItemInfo is what presents it.
 */
#include "game/item_info.h"

#include <cstring>

#include "data/game_state.h"
#include "game/backpack_grid.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/items.h"

namespace {

// These types share both the Strength requirement and the "Armour: " line, so adding a type here
// changes both.
bool IsArmourType(int type)
{
    return type == ItemType::Armour || type == ItemType::Helm || type == ItemType::Gloves ||
           type == ItemType::Boots || type == ItemType::Shield;
}
bool IsWeaponType(int type) { return type == ItemType::Weapon1H || type == ItemType::Weapon2H; }

// Indexed by item number minus 25, so the order must follow the amulets: item 27 gives index 2,
// "Stamina + ".
const char* const kStatLines[7] = {"Combat + ", "Strength + ", "Stamina + ", "Agility + ",
                                   "Dexterity + ", "Perception + ", "Intellect + "};

// The power line without its amount; "" for none. appendAmount says whether
// the amount may follow (lines that end in a label).
const char* PowerLine(int item, int type, bool& appendAmount)
{
    // Cleared below for texts that are complete in themselves, such as "Cures Poison". It may stay
    // true beside an empty text, because the caller tests the text first.
    appendAmount = true;
    if (type == ItemType::Ring) {
        switch (item) {
        case 9: return "Cold Resist + ";
        case 10: return "Lightning Resist + ";
        case 11: return "Fire Resist + ";
        case 12: return "Acid Resist + ";
        case 13: appendAmount = false; return "Immune to Paralysis";
        case 14: appendAmount = false; return "Immune to Petrification";
        case 15: return "Armour + ";
        default: return "";
        }
    }
    if (type == ItemType::Potion) {
        if (item >= 16 && item <= 18) return "Healing + ";
        if (item >= 19 && item <= 21) return "Mana + ";
        appendAmount = false;
        if (item == 22) return "Cures Poison";
        if (item == 23) return "Invisibility";
        return "";
    }
    if (type == ItemType::Amulet) {
        if (item >= 25 && item <= 31) return kStatLines[item - 25];
        if (item == 32) return "All Stats + ";
        return "";
    }
    if (IsArmourType(type)) return "Armour: ";
    if (IsWeaponType(type)) return "Damage: ";
    appendAmount = false;
    if (type == ItemType::Rope || type == ItemType::Tool) return "Tool";
    if (type == ItemType::Scroll) return "Cast Spell";
    if (type == ItemType::Wand) {
        if (item == 46) return "Damage: Instant Kill";
        if (item == 52) return "Damage: 50";
        if (item == 57) return "Damage: 10";
        return "Damage: As per intellect";
    }
    return "";
}

}  // namespace

// Writes the lines in display order, skipping those that do not apply. A weapon or a wand with a
// requirement fills five of the six places. The count is not checked when a line is added, so a
// new kind of line must keep the total within kMaxLines.
void ItemInfoLines(const ItemInstance& inst, InfoPanel& out)
{
    out.count = 0;
    auto line = [&out](int colour) -> std::string& {
        InfoLine& l = out.lines[out.count++];
        l.colour = colour;
        l.text.clear();
        return l.text;
    };
    const ItemDef* def = FindItem(inst.item);
    // Worked out before the definition is tested, because an unknown item still gets its value
    // line.
    const int value = ItemValue(inst.item, inst.power, inst.charges);
    if (!def) {
        line(kBlue) = "?";
    } else {
        const int type = def->type;
        const int16_t* stats = gGame.pc.stats;
        std::string& name = line(kBlue);
        // The name is a fixed-size field that need not end in a zero byte, so its length is
        // bounded by the field.
        name.assign(def->name, ::strnlen(def->name, sizeof def->name));
        if (inst.power > 0 && type != ItemType::Energiser && inst.item != 46 && inst.item != 47)
            AppendInt(name.append(" + "), inst.power);

        // Item 265, the stick that vibrates in the game loop, keeps its type hidden behind a
        // question mark.
        if (type == ItemType::Weapon1H) line(kBlack) = inst.item == 265 ? "Type: ?" : "Type: One Handed Weapon";
        else if (type == ItemType::Weapon2H) line(kBlack) = "Type: Two Handed Weapon";
        else if (type == ItemType::Quest) line(kBlack) = "Type: Quest Item";
        else if (type == ItemType::Energiser) line(kBlack) = "Restores energy.";

        if (def->req > 0 && type != ItemType::Energiser) {
            // Stays true for types with no stat test below; their line is black and shows the
            // number without a stat name.
            bool met = true;
            const char* what = "";
            if (IsArmourType(type)) {
                what = " Strength";
                met = def->req <= stats[Stat::Strength];
            } else if (type == ItemType::Scroll || type == ItemType::Wand) {
                what = " Intellect";
                met = def->req <= stats[Stat::Intellect];
            } else if (IsWeaponType(type)) {
                what = " Combat + Strength";
                // Combat and Strength must each reach the requirement; they are not added up. With
                // a requirement of 12, Combat 15 and Strength 10, the line is red.
                met = def->req <= stats[Stat::Combat] && def->req <= stats[Stat::Strength];
            }
            AppendInt(line(met ? kBlack : kRed).append("Req: "), def->req).append(what);
        }

        if (type != ItemType::Gem && type != ItemType::Quest && type != ItemType::Energiser) {
            bool appendAmount = false;
            const char* power = PowerLine(inst.item, type, appendAmount);
            const int amount = ItemAmount(inst);
            if (*power) {
                std::string& l = line(kBlack).append(power);
                // An amount of 0 leaves the bare label, for example "Damage: " with nothing after
                // it.
                if (appendAmount && amount > 0) AppendInt(l, amount);
            }
        }
        if (type == ItemType::Wand) AppendInt(line(kBlack).append("Charges: "), inst.charges);
    }
    std::string& v = line(kBlack);
    if (value < 0) v = "Value:  N/A";
    else AppendInt(v.append("Value: "), value).append(" gp");
}

void DrawItemInfo(const ItemInstance& inst, int x)
{
    BlitAll(Back(), x, 60, sprites.mediumScroll, true);
    static InfoPanel panel;  // scratch room, kept between calls
    ItemInfoLines(inst, panel);
    int y = 90;
    for (const InfoLine& line : panel) {
        DrawSmallText(x + 20, y, line.text, line.colour);
        y += 20;
    }
}

void DrawKeyList()
{
    BlitAll(Back(), 0, 0, sprites.bookScreen, true);
    DrawBigText(80, 80, "Keys in your possession:", kBlack);
    int shown = 0;
    for (int i = 0; i < kShownKeys; ++i) {
        int key = gGame.pc.keys[i];
        // Empty places and unknown items are skipped before shown is raised, so they leave no gap
        // in the list.
        if (key == -1 || !FindItem(key)) continue;
        // Eleven keys fill a column: the 11th has shown = 10 and stands at (80, 360), the 12th has
        // shown = 11 and starts the right column at (340, 110).
        int x = shown < 11 ? 80 : 340;
        int y = 110 + 25 * (shown < 11 ? shown : shown - 11);
        DrawItemPicture(x, y, key);
        DrawSmallText(x + 40, y + 10, ItemName(key), kBlack);
        ++shown;
    }
}

// The result refers to static storage that the next call refills, so a caller that needs the text
// for longer must copy it.
const std::string& ItemNameLine(int entry)
{
    static const std::string kNone;
    static InfoPanel panel;  // scratch room, kept between calls
    const ItemInstance* inst = EntryAt(entry);
    if (!inst) return kNone;
    ItemInfoLines(*inst, panel);
    return panel.count > 0 ? panel.lines[0].text : kNone;
}

void ShowItemInfo(int entry)
{
    const ItemInstance* inst = EntryAt(entry);
    if (!inst) return;
    const ItemDef* def = FindItem(inst->item);
    // An item without a definition goes to the panel, which shows "?" for it.
    if (def && def->type == ItemType::Keyring) DrawKeyList();
    else DrawItemInfo(*inst);
    Flip();
    while (KeyDown(kVkRButton)) PollInput();
}

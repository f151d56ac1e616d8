#include "game/item_info.h"

#include "data/game_state.h"
#include "game/backpack_grid.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/items.h"

namespace {

bool IsArmourType(int type)
{
    return type == ItemType::Armour || type == ItemType::Helm || type == ItemType::Gloves ||
           type == ItemType::Boots || type == ItemType::Shield;
}
bool IsWeaponType(int type) { return type == ItemType::Weapon1H || type == ItemType::Weapon2H; }

const char* const kStatLines[7] = {"Combat + ", "Strength + ", "Stamina + ", "Agility + ",
                                   "Dexterity + ", "Perception + ", "Intellect + "};

// The power line without its amount; "" for none. appendAmount says whether
// the amount may follow (lines that end in a label).
std::string PowerLine(int item, int type, bool& appendAmount)
{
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

std::vector<InfoLine> ItemInfoLines(const ItemInstance& inst)
{
    std::vector<InfoLine> lines;
    const ItemDef* def = FindItem(inst.item);
    const int value = ItemValue(inst.item, inst.power, inst.charges);
    if (!def) {
        lines.push_back({"?", kBlue});
    } else {
        const int type = def->type;
        const int16_t* stats = gGame.pc.stats;
        std::string name = ItemName(inst.item);
        if (inst.power > 0 && type != ItemType::Energiser && inst.item != 46 && inst.item != 47)
            name += " + " + std::to_string(inst.power);
        lines.push_back({name, kBlue});

        if (type == ItemType::Weapon1H) lines.push_back({inst.item == 265 ? "Type: ?" : "Type: One Handed Weapon", kBlack});
        else if (type == ItemType::Weapon2H) lines.push_back({"Type: Two Handed Weapon", kBlack});
        else if (type == ItemType::Quest) lines.push_back({"Type: Quest Item", kBlack});
        else if (type == ItemType::Energiser) lines.push_back({"Restores energy.", kBlack});

        if (def->req > 0 && type != ItemType::Energiser) {
            std::string req = "Req: " + std::to_string(def->req);
            bool met = true;
            if (IsArmourType(type)) {
                req += " Strength";
                met = def->req <= stats[Stat::Strength];
            } else if (type == ItemType::Scroll || type == ItemType::Wand) {
                req += " Intellect";
                met = def->req <= stats[Stat::Intellect];
            } else if (IsWeaponType(type)) {
                req += " Combat + Strength";
                met = def->req <= stats[Stat::Combat] && def->req <= stats[Stat::Strength];
            }
            lines.push_back({req, met ? kBlack : kRed});
        }

        if (type != ItemType::Gem && type != ItemType::Quest && type != ItemType::Energiser) {
            bool appendAmount = false;
            std::string power = PowerLine(inst.item, type, appendAmount);
            const int amount = ItemAmount(inst);
            if (!power.empty()) {
                if (appendAmount && amount > 0) power += std::to_string(amount);
                lines.push_back({power, kBlack});
            }
        }
        if (type == ItemType::Wand) lines.push_back({"Charges: " + std::to_string(inst.charges), kBlack});
    }
    lines.push_back({value < 0 ? "Value:  N/A" : "Value: " + std::to_string(value) + " gp", kBlack});
    return lines;
}

void DrawItemInfo(const ItemInstance& inst)
{
    BlitAll(Back(), 200, 60, sprites.mediumScroll, true);
    int y = 90;
    for (const InfoLine& line : ItemInfoLines(inst)) {
        DrawSmallText(220, y, line.text, line.colour);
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
        if (key == -1 || !FindItem(key)) continue;
        int x = shown < 11 ? 80 : 340;
        int y = 110 + 25 * (shown < 11 ? shown : shown - 11);
        DrawItemPicture(x, y, key);
        DrawSmallText(x + 40, y + 10, ItemName(key), kBlack);
        ++shown;
    }
}

void ShowItemInfo(int entry)
{
    const ItemInstance* inst = EntryAt(entry);
    if (!inst) return;
    const ItemDef* def = FindItem(inst->item);
    if (def && def->type == ItemType::Keyring) DrawKeyList();
    else DrawItemInfo(*inst);
    Flip();
    while (KeyDown(kVkRButton)) PollInput();
}

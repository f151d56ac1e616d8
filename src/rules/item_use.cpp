// Using an item from the inventory. Kept apart from items.cpp because it
// plays sounds, and items.cpp is linked by the data-only fuzz targets.
#include <algorithm>

#include "platform/audio.h"
#include "rules/items.h"
#include "rules/magic.h"

namespace {

void DrinkPotion(const ItemInstance& potion)
{
    Character& pc = gGame.pc;
    const int amount = ItemAmount(potion);
    PlaySoundEffect("sound/Drink.WAV");
    switch (potion.item) {
    case 16: case 17: case 18:
        // Never lowers life that already stands above the maximum.
        if (pc.hp < pc.maxHp) pc.hp = static_cast<int16_t>(std::min<long>(long{pc.hp} + amount, pc.maxHp));
        pc.energy = std::max<int16_t>(pc.energy, static_cast<int16_t>(pc.maxEnergy / 2));
        pc.exhausted = 0;
        break;
    case 19: case 20: case 21:
        if (pc.mana < pc.maxMana)
            pc.mana = static_cast<int16_t>(std::min<long>(long{pc.mana} + amount, pc.maxMana));
        break;
    case 22: pc.poison = 0; break;
    case 23:
        pc.invisible = 1;
        pc.invisibleTurns = 30;
        break;
    case 24:
        pc.waterWalking = 1;
        pc.waterWalkingTurns = 30;
        break;
    default: break;  // an unknown potion is only the sound, and still used up
    }
}

}  // namespace

int UseItem(int entry, bool&)
{
    ItemInstance* inst = EntryAt(entry);
    const ItemDef* def = EntryDef(entry);
    if (!inst || !def) return 0;
    if (IsMagicItem(inst->item)) return 0;  // cast through game/spells, whatever its type says
    if (def->type == ItemType::Potion) {
        DrinkPotion(*inst);
    } else if (def->type == ItemType::Energiser) {
        gGame.pc.energy = gGame.pc.maxEnergy;
        gGame.pc.exhausted = 0;
        PlaySoundEffect("sound/Cheat.WAV");
    } else {
        return 0;
    }
    FreeEntry(entry);
    return 1;
}

#include "rules/combat.h"

#include "data/level.h"
#include "events/event.h"
#include "platform/audio.h"

DeathCause gDeathCause;
void ResetDeathCause() { gDeathCause = DeathCause{}; }

// Until the fight itself is written, a bump into a living, active monster
// counts as an attack (so it stops the character) and nothing else happens.
int AttackMonster(int eventX, int eventY, int, int) {
    const Event* ev = EventAt(eventX, eventY);
    if (!ev || ev->type != EventType::Npc) return 0;
    if (!EventActive(*ev)) return 0;
    if (GetFlag(ev->npc.statusFlag) == -1) return 0;
    return 1;
}

int ElementEffect(int16_t& tile, int element) {
    static const struct {
        int16_t tile;
        const char* sound;
    } kEffects[] = {
        {838, "sound/Gas.WAV"}, {839, "sound/Cold.WAV"}, {840, "sound/Elect.WAV"},
        {841, "sound/Fire.WAV"}, {837, "sound/Hit.WAV"},
    };
    if (element < 0 || element > 4) {
        tile = -1;
        return -1;
    }
    tile = kEffects[element].tile;
    PlaySoundEffect(kEffects[element].sound);
    return tile;
}

int HardnessCombatBonus(int hardness) {
    if (hardness < 0 || hardness > 4) return 0;
    return 4 - 2 * hardness;
}

uint32_t CombatMessagePause(int combatSpeed) {
    if (combatSpeed < 0) combatSpeed = 0;
    if (combatSpeed > 4) combatSpeed = 4;
    return static_cast<uint32_t>(5 - combatSpeed) * 300;
}

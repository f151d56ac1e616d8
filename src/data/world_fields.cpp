/*
 * Describes the binary records of a world (events, items, monsters, modules, the intro, levels and
 * their exits) and the script opcodes as tables of names, byte offsets and bounds. Small builders
 * make one field description each, and the public functions gather these into lists that are built
 * on the first call and then shared by reference. An event's list holds the common words, then the
 * named words of its type, then raw P fields for whatever is left; that order matters, because the
 * raw step looks at what is already named. Separate lookups turn names into numbers and back.
 */
#include "data/world_fields.h"

#include <cstddef>
#include <cstdlib>
#include <strings.h>

#include "data/database.h"
#include "data/level.h"
#include "events/event.h"

// The lookups stop at the null name that ends each table, so that entry must stay last; its 0 is
// never compared with a value.
const WorldName kWorldCompareNames[] = {{"gt", 0}, {"lt", 1}, {"ge", 2}, {"le", 3},
                                        {"ne", 4}, {"eq", 5}, {nullptr, 0}};
// These numbers begin where the comparisons end, so 5 is "eq" in the table above and "set" in this
// one. A number can only be named through the table its own field carries.
const WorldName kWorldFlagOpNames[] = {{"set", 5}, {"add", 6}, {"sub", 7}, {nullptr, 0}};
const WorldName kWorldAccessNames[] = {{"exit", 814},    {"open", 815}, {"overhang", 816},
                                       {"blocked", 817}, {"wall", 818}, {"water", 819},
                                       {nullptr, 0}};
const WorldName kWorldStatNames[] = {{"cs", 0},  {"str", 1}, {"sta", 2}, {"agi", 3},
                                     {"dex", 4}, {"per", 5}, {"int", 6}, {nullptr, 0}};
const WorldName kWorldAlignNames[] = {{"lawful", 0},  {"good", 1}, {"neutral", 2},
                                      {"chaotic", 3}, {"evil", 4}, {nullptr, 0}};
const WorldName kWorldMedalNames[] = {{"none", 0}, {"good", 1}, {"evil", 2}, {nullptr, 0}};
const WorldName kWorldEdgeNames[] = {{"north", 0}, {"south", 1}, {"east", 2}, {"west", 3},
                                     {nullptr, 0}};

namespace {

const WorldName kTemperatureNames[] = {{"veryCold", 0}, {"veryHot", 1}, {"normal", 2},
                                       {nullptr, 0}};
// The na entries give 15, 16 and 19 a name too, so each number from 0 to 24, the bounds of the
// item type field, can be written as a word.
const WorldName kItemTypeNames[] = {
    {"gem", 0},       {"ring", 1},      {"potion", 2},    {"amulet", 3},   {"boots", 4},
    {"gloves", 5},    {"rope", 6},      {"tool", 7},      {"scroll", 8},   {"key", 9},
    {"keyring", 10},  {"wand", 11},     {"helm", 12},     {"weapon1h", 13}, {"weapon2h", 14},
    {"na3", 15},      {"na4", 16},      {"armour", 17},   {"shield", 18},  {"na5", 19},
    {"quest", 20},    {"spellbook", 21}, {"energiser", 22}, {"gp", 23},     {"food", 24},
    {nullptr, 0}};
const WorldName kMonsterTypeNames[] = {
    {"humanoid", 0},   {"animal", 1},    {"insect", 2},      {"giant", 3},
    {"undead", 4},     {"dragon", 5},    {"lycanthrope", 6}, {"slime", 7},
    {"plant", 8},      {"seaCreature", 9}, {"construct", 10}, {"fantastical", 11},
    {"elemental", 12}, {"angel", 13},    {"demon", 14},      {"vampire", 15},
    {nullptr, 0}};
const WorldName kAttackTypeNames[] = {
    {"none", 0},   {"melee", 1},  {"acid", 2},    {"cold", 3},    {"elect", 4},     {"fire", 5},
    {"poison", 6}, {"disease", 7}, {"drain", 8}, {"petrify", 9}, {"paralysis", 10}, {nullptr, 0}};
const WorldName kCameFromNames[] = {{"north", 0}, {"south", 1}, {"east", 2},
                                    {"west", 3},  {"any", 4},   {nullptr, 0}};
// Doors and chests use the same words for different numbers: "closed" is 3 here but 2 for a chest,
// and "locked" is 4 here but 3 there. The two tables cannot stand in for each other.
const WorldName kDoorStatusNames[] = {{"na", 0},     {"open", 1},   {"broken", 2}, {"closed", 3},
                                      {"locked", 4}, {"wizLock", 5}, {nullptr, 0}};
const WorldName kChestStatusNames[] = {{"undefined", 0}, {"open", 1}, {"closed", 2},
                                       {"locked", 3},    {nullptr, 0}};
// Numbered apart from the monster attack types: "fire" is 3 here and 5 there, and "none" is 5 here
// and 0 there.
const WorldName kTrapDamageNames[] = {{"acid", 0},  {"cold", 1}, {"electric", 2}, {"fire", 3},
                                      {"spear", 4}, {"none", 5}, {"fall", 6},     {nullptr, 0}};
const WorldName kCostNames[] = {{"free", 0}, {"x1", 1}, {"x2", 2}, {nullptr, 0}};
const WorldName kGameTypeNames[] = {{"shields", 0}, {"dice", 1}, {"wheel", 2}, {nullptr, 0}};
const WorldName kClimbNames[] = {{"up", 0}, {"down", 1}, {nullptr, 0}};
const WorldName kUseTypeNames[] = {{"drink", 0}, {"touch", 1}, {"lookMirror", 2}, {"sit", 3},
                                   {nullptr, 0}};
const WorldName kPlusTypeNames[] = {
    {"combat", 0},    {"strength", 1}, {"stamina", 2}, {"agility", 3}, {"dexterity", 4},
    {"perception", 5}, {"intellect", 6}, {"xp", 7},     {"poisoned", 8}, {"bless", 9},
    {"heroism", 10},  {"heal", 11},    {nullptr, 0}};
const WorldName kSpellNames[] = {{"cloudkill", 0}, {"coldRay", 1},  {"lightning", 2},
                                 {"fireball", 3},  {"magicMissile", 4}, {"fear", 5},
                                 {"paralysis", 6}, {"antimagic", 7}, {"antiarmor", 8},
                                 {nullptr, 0}};
const WorldName kPlaceRuleNames[] = {{"onlyReqItem", 0}, {"sameType", 1}, {"anyItem", 2},
                                     {nullptr, 0}};
const WorldName kSwitchNames[] = {{"lever", 0},      {"button", 1},     {"dial", 2},
                                  {"colourRing", 3}, {"alphabetic", 4}, {"valve", 5},
                                  {nullptr, 0}};
const WorldName kIfGotNames[] = {{"carrying", 0}, {"wearing", 1}, {"poisoned", 2},
                                 {"diseased", 3}, {nullptr, 0}};

// The full span of a signed 16-bit word, for fields whose stored value must never be refused as
// out of bounds.
constexpr int kAny = -32768, kAnyHi = 32767;

// The base of the numeric builders. It fills only the first pair of bounds and leaves kind, count
// and group as the struct sets them. The name table is kept as a pointer, so it has to outlive the
// field; the tables here are static.
WorldField Num(const std::string& name, int offset, int lo, int hi, WorldNames names = nullptr) {
    WorldField f;
    f.name = name;
    f.offset = offset;
    f.lo[0] = lo;
    f.hi[0] = hi;
    f.names = names;
    return f;
}
// Marks the field as four bytes wide, which AddRawWords must know to count it as two words.
WorldField Num32(const std::string& name, int offset, int lo, int hi) {
    WorldField f = Num(name, offset, lo, hi);
    f.kind = WorldFieldKind::Int32;
    return f;
}
// Describes count numbers lying back to back from offset, all held to the same single pair of
// bounds.
WorldField List(const std::string& name, int offset, int count, int lo, int hi) {
    WorldField f = Num(name, offset, lo, hi);
    f.count = count;
    return f;
}
// Describes count groups of three words, where each position in the group has its own bounds. Six
// triples therefore fill 18 words, and the third pair of bounds applies to words 2, 5, 8 and so on
// of the run.
WorldField Triples(const std::string& name, int offset, int count, int lo0, int hi0, int lo1,
                   int hi1, int lo2, int hi2) {
    WorldField f;
    f.name = name;
    f.offset = offset;
    f.count = count;
    f.group = 3;
    f.lo[0] = lo0, f.hi[0] = hi0, f.lo[1] = lo1, f.hi[1] = hi1, f.lo[2] = lo2, f.hi[2] = hi2;
    return f;
}
// size is the bytes one string takes in the record and maxLen the characters allowed in it. They
// differ so that a terminator fits: a zone name has 26 bytes for 25 characters. A count above 1
// describes an array of such strings.
WorldField Text(const std::string& name, int offset, int size, int maxLen, int count = 1) {
    WorldField f;
    f.name = name;
    f.kind = WorldFieldKind::String;
    f.offset = offset;
    f.size = size;
    f.maxLen = maxLen;
    f.count = count;
    return f;
}

// Per-type word i sits at byte 18 + 2i.
int P(int i) { return 18 + 2 * i; }

// The three-word "If successful" style group.
void FlagGroup(WorldFields& out, const std::string& prefix, int p, int valueHi) {
    out.push_back(Num(prefix + "Flag", P(p), -1, 4999));
    out.push_back(Num(prefix + "Op", P(p + 1), 5, 7, kWorldFlagOpNames));
    out.push_back(Num(prefix + "Value", P(p + 2), 0, valueHi));
}
// Takes words p to p + 2, so the next named word of a type that calls this starts at p + 3 or
// later.
void Success(WorldFields& out, int p, int valueHi = 999) { FlagGroup(out, "success", p, valueHi); }

WorldField Flag(const std::string& name, int p) { return Num(name, P(p), -1, 4999); }
WorldField Tick(const std::string& name, int p) { return Num(name, P(p), 0, 1); }
WorldField Pic(const std::string& name, int p) { return Num(name, P(p), -1, 999); }
// Takes three words: the map at p, then x and y, each 0 to 49. Only the map's upper bound can be
// changed by the caller.
void Dest(WorldFields& out, int p, int mapHi = 999) {
    out.push_back(Num("destMap", P(p), 0, mapHi));
    out.push_back(Num("destX", P(p + 1), 0, 49));
    out.push_back(Num("destY", P(p + 2), 0, 49));
}

// These eight words fill bytes 2 to 17, just below the per-type words that start at byte 18, and
// are the same for every event type.
WorldFields CommonFields() {
    WorldFields f;
    f.push_back(Num("condFlag", 2, -1, 4999));
    // The comparison may be -1, for which the table has no name, so WorldNameOf gives null for it;
    // the done operation below has no such value.
    f.push_back(Num("condOp", 4, -1, 5, kWorldCompareNames));
    f.push_back(Num("condValue", 6, -1, 999));
    f.push_back(Num("doneFlag", 8, -1, 4999));
    f.push_back(Num("doneOp", 10, 5, 7, kWorldFlagOpNames));
    f.push_back(Num("doneValue", 12, -1, 999));
    f.push_back(Num("activeText", 14, -1, 50));
    f.push_back(Num("elseText", 16, -1, 49));
    return f;
}

// Adds P<i> for every per-type word that no named field covers.
void AddRawWords(WorldFields& f) {
    bool covered[kEventTypeWords] = {};
    for (const WorldField& field : f) {
        // Counts 16-bit words, whatever the shape of the field. The chest's item triples start at
        // word 7 and take 6 x 3 = 18 words, so they cover 7 to 24.
        int words = field.count * field.group * (field.kind == WorldFieldKind::Int32 ? 2 : 1);
        for (int w = 0; w < words; ++w) {
            int p = (field.offset - 18) / 2 + w;
            // The common fields lie below byte 18 and would give a negative index, so the offset
            // test guards the write. The other test stops a field that runs beyond the last
            // per-type word.
            if (field.offset >= 18 && p < kEventTypeWords) covered[p] = true;
        }
    }
    // The raw fields are added only once the loop over f has ended, because growing the vector
    // inside that loop would invalidate its iterators.
    for (int p = 0; p < kEventTypeWords; ++p)
        if (!covered[p]) f.push_back(Num(std::string("P").append(std::to_string(p)), P(p), kAny, kAnyHi));
}

// Gives only the named words of one type, by word number and not by byte. A named word must not be
// claimed twice within a case: a later field has to start after the full width of a list, triple
// or flag group before it.
WorldFields TypeFields(int16_t code) {
    WorldFields f;
    switch (code) {
    case EventType::Puzzle:
        f.push_back(Num("puzzleType", P(0), 0, 3));
        Success(f, 1);
        break;
    case EventType::Search:
        // Word 0 has no name in this type, so it turns up later as the raw field P0. Gaps in the
        // other types are filled the same way.
        f.push_back(Flag("itemFlag", 1));
        f.push_back(Num("item", P(2), -1, 4999));
        f.push_back(Num("power", P(3), 0, 4999));
        f.push_back(Num("charges", P(4), 0, 4999));
        f.push_back(Num("pic", P(5), 0, 1039));
        f.push_back(Num("pic2", P(6), 0, 1039));
        f.push_back(Flag("picFlag", 7));
        f.push_back(Tick("smashSound", 8));
        Success(f, 9, 99);
        break;
    case EventType::Beam:
        f.push_back(List("onFlag", P(0), 5, -1, 4999));
        // Five flags take words 0 to 4 and five values words 5 to 9, which is why the next field
        // is at word 10.
        f.push_back(List("onValue", P(5), 5, 0, 1));
        f.push_back(Flag("gemPlacedFlag", 10));
        f.push_back(Num("correctColour", P(11), -1, 8));
        Success(f, 12);
        f.push_back(Tick("orientation", 15));
        f.push_back(Flag("gemPlace2Flag", 16));
        break;
    case EventType::Order:
        f.push_back(Flag("statusFlag", 0));
        f.push_back(Num("orderNo", P(1), 0, 99));
        f.push_back(Num("soundNo", P(2), 0, 99));
        break;
    case EventType::AlienCode:
        f.push_back(List("code", P(0), 5, 1, 10));
        Success(f, 5);
        break;
    case EventType::RandomTeleport:
        // Four destinations of map, x and y take words 0 to 11, so the blind tick comes at word
        // 12.
        f.push_back(Triples("dest", P(0), 4, 0, 999, 0, 49, 0, 49));
        f.push_back(Tick("blind", 12));
        break;
    case EventType::Dig:
        f.push_back(Flag("itemFlag", 1));
        f.push_back(Num("item", P(2), -1, 4999));
        f.push_back(Num("power", P(3), 0, 4999));
        f.push_back(Num("charges", P(4), 0, 4999));
        f.push_back(Num("dugPic", P(5), 0, 1019));
        f.push_back(Flag("dugFlag", 7));
        // The map stops at 99 here, while the other destinations allow up to 999.
        Dest(f, 8, 99);
        break;
    case EventType::Fire:
        f.push_back(Flag("fireFlag", 0));
        break;
    case EventType::SwapItem:
        f.push_back(Num("takeItem", P(0), -1, 4999));
        f.push_back(Num("giveItem", P(1), -1, 4999));
        f.push_back(Num("okText", P(2), 0, 49));
        f.push_back(List("placeItem", P(3), 3, 0, 299));
        f.push_back(List("swapItem", P(6), 3, 0, 299));
        break;
    case EventType::IfSleepHere:
        Dest(f, 0);
        // The destination has used words 0 to 2, so this group takes 3 to 5.
        FlagGroup(f, "sleep", 3, 99);
        break;
    case EventType::Gas:
        f.push_back(Num("acidDamage", P(1), -1, 99));
        f.push_back(Tick("poisons", 2));
        break;
    case EventType::PriseGems:
        f.push_back(Num("reqDex", P(0), 1, 50));
        f.push_back(Num("gem1", P(1), -1, 299));
        f.push_back(Num("gem2", P(2), -1, 299));
        f.push_back(Flag("statusFlag", 3));
        FlagGroup(f, "fail", 4, 99);
        f.push_back(Num("failText", P(7), -1, 49));
        break;
    case EventType::Gamble:
        f.push_back(Num("betSize", P(0), 1, 50));
        f.push_back(Num("gameType", P(1), 0, 2, kGameTypeNames));
        f.push_back(Pic("pic", 2));
        break;
    case EventType::Shop:
        f.push_back(Num("shopNum", P(0), 0, 15));
        f.push_back(Pic("pic", 1));
        break;
    case EventType::Inn:
        f.push_back(Num("costPerNight", P(0), 0, 99));
        f.push_back(Pic("pic", 1));
        f.push_back(Num("drinkNo", P(2), 0, 999));
        f.push_back(Flag("drinkFlag", 3));
        break;
    case EventType::Bank:
    case EventType::Vault:
        f.push_back(Pic("pic", 0));
        break;
    case EventType::Shrine:
        f.push_back(Tick("blessAvailable", 0));
        f.push_back(Num("costModifier", P(1), 0, 2, kCostNames));
        f.push_back(Pic("pic", 2));
        break;
    case EventType::Hide:
        f.push_back(Num("reqAgility", P(0), 0, 99));
        Dest(f, 1);
        break;
    case EventType::Train:
        f.push_back(Num("maxLevel", P(0), 0, 99));
        f.push_back(Num("costModifier", P(1), 0, 2, kCostNames));
        f.push_back(Pic("pic", 2));
        break;
    case EventType::Text:
        f.push_back(Num("cameFrom", P(0), 0, 4, kCameFromNames));
        f.push_back(Pic("pic", 1));
        f.push_back(Tick("crashNoise", 2));
        f.push_back(Tick("pushAgainst", 3));
        f.push_back(Tick("fluteEffect", 4));
        break;
    case EventType::Trap:
        f.push_back(Num("damageType", P(0), 0, 6, kTrapDamageNames));
        f.push_back(Num("damage", P(1), 0, 999));
        f.push_back(Num("reqPerception", P(2), 0, 99));
        f.push_back(Num("reqDex", P(3), 0, 99));
        f.push_back(Flag("statusFlag", 4));
        break;
    case EventType::Portal:
        f.push_back(Tick("blind", 0));
        Dest(f, 1);
        f.push_back(Tick("relative", 4));
        f.push_back(Flag("xFlag", 5));
        f.push_back(Flag("yFlag", 6));
        f.push_back(Flag("altFlag", 7));
        f.push_back(Num("altMap", P(8), 0, 999));
        f.push_back(Num("altX", P(9), 0, 49));
        f.push_back(Num("altY", P(10), 0, 49));
        // Words 11 to 14 lie between this and altY without a name and are listed as P11 to P14.
        f.push_back(Tick("tinyOnly", 15));
        break;
    case EventType::Door:
        f.push_back(Num("reqStrength", P(0), 0, 49));
        f.push_back(Num("reqDex", P(1), 0, 49));
        f.push_back(Num("keyItem", P(2), 0, 999));
        f.push_back(Tick("noKnock", 3));
        f.push_back(Num("defaultStatus", P(4), 0, 5, kDoorStatusNames));
        f.push_back(Flag("statusFlag", 5));
        break;
    case EventType::Items:
        f.push_back(Flag("itemFlag", 1));
        // Six triples in words 2 to 19, each with its own bounds per position; only the first
        // number of a triple may be -1.
        f.push_back(Triples("item", P(2), 6, -1, 4999, 0, 4999, 0, 4999));
        break;
    case EventType::Chest:
        f.push_back(Num("pic", P(0), 0, 999));
        f.push_back(Flag("statusFlag", 1));
        // Starts at 1, so the table's "undefined", which is 0, is outside the bounds.
        f.push_back(Num("defaultStatus", P(2), 1, 3, kChestStatusNames));
        f.push_back(Num("reqStrength", P(3), 0, 99));
        f.push_back(Num("reqDex", P(4), 0, 99));
        f.push_back(Num("keyItem", P(5), -1, 999));
        f.push_back(Flag("itemFlag", 6));
        f.push_back(Triples("item", P(7), 6, -1, 999, 0, 99, 0, 999));
        break;
    case EventType::StatPlus:
        f.push_back(Num("useType", P(0), 0, 3, kUseTypeNames));
        // The bounds run to 15 but the names stop at 11, so WorldNameOf gives null for 12 to 15.
        f.push_back(Num("plusType", P(1), 0, 15, kPlusTypeNames));
        f.push_back(Num("amount", P(2), -5, 30000));
        f.push_back(Flag("statusFlag", 3));
        break;
    case EventType::Crack:
        f.push_back(Num("reqStrength", P(0), 0, 99));
        f.push_back(Flag("statusFlag", 1));
        f.push_back(Num("wallTile", P(2), 0, 4999));
        break;
    case EventType::CaveIn:
        f.push_back(Num("damage", P(0), 0, 99));
        break;
    case EventType::UseItem:
        f.push_back(Num("reqItem", P(0), 0, 999));
        Success(f, 1);
        f.push_back(Tick("removable", 4));
        f.push_back(Flag("statusFlag", 5));
        f.push_back(Num("placeRule", P(6), 0, 2, kPlaceRuleNames));
        f.push_back(Flag("placedItemFlag", 7));
        f.push_back(Flag("placedPowerFlag", 8));
        f.push_back(Flag("placedChargesFlag", 9));
        f.push_back(Tick("noGreenGem", 10));
        break;
    case EventType::UseSpell:
        f.push_back(Num("spell", P(0), 0, 8, kSpellNames));
        Success(f, 1);
        break;
    case EventType::Answer: {
        // Eight numbers in words 0 to 7, marked as text codes on a local copy before it is added.
        // Word 8 stays raw, as the success group starts at 9. The braces are needed because a
        // variable declared in a case may not be jumped over by the labels after it.
        WorldField a = List("answer", P(0), 8, 0, 90);
        a.textCodes = true;
        f.push_back(a);
        Success(f, 9);
        break;
    }
    case EventType::Climb:
        f.push_back(Num("reqAgility", P(0), 0, 49));
        Dest(f, 1);
        f.push_back(Num("direction", P(4), 0, 1, kClimbNames));
        break;
    case EventType::Push:
        f.push_back(Num("wallTile", P(0), 0, 999));
        break;
    case EventType::Switch:
        f.push_back(Num("switchType", P(0), 0, 5, kSwitchNames));
        f.push_back(Flag("statusFlag", 1));
        f.push_back(Num("criticalValue", P(2), 0, 99));
        Success(f, 3, 99);
        f.push_back(Pic("pic", 6));
        break;
    case EventType::Toggle:
        f.push_back(Flag("toggleFlag", 0));
        f.push_back(Num("toggleOp", P(1), 0, 5, kWorldCompareNames));
        f.push_back(Num("toggleValue", P(2), 0, 99));
        f.push_back(Num("wallTile", P(3), 0, 999));
        f.push_back(Tick("seeThrough", 4));
        f.push_back(Tick("freezeWater", 5));
        f.push_back(Tick("solidifyLava", 6));
        break;
    case EventType::Npc:
        f.push_back(Flag("statusFlag", 0));
        f.push_back(Num("monsterNumber", P(1), 0, 999));
        // Word 2 is left unnamed between the monster number and this group, which takes words 3 to
        // 5.
        FlagGroup(f, "kill", 3, 999);
        break;
    case EventType::PressurePad:
        Success(f, 0);
        break;
    case EventType::ResetPush:
        f.push_back(Num("fromX", P(0), 0, 49));
        f.push_back(Num("fromY", P(1), 0, 49));
        f.push_back(Num("toX", P(2), 0, 49));
        f.push_back(Num("toY", P(3), 0, 49));
        break;
    case EventType::IfGot:
        for (int k = 0; k < 4; ++k) {
            // Pairs of kind and item, numbered from 1 in the names but from 0 in the words: kind1
            // and item1 are words 0 and 1, kind4 and item4 are words 6 and 7.
            f.push_back(Num("kind" + std::to_string(k + 1), P(2 * k), 0, 3, kIfGotNames));
            f.push_back(Num("item" + std::to_string(k + 1), P(2 * k + 1), -1, 999));
        }
        break;
    case EventType::Script:
        f.push_back(Num("script", P(0), 0, 6));
        f.push_back(Pic("pic", 1));
        f.push_back(Tick("readPrompt", 2));
        break;
    case EventType::Rune:
        f.push_back(List("rune", P(0), 5, 0, 39));
        break;
    case EventType::SimpleDoor:
        f.push_back(Tick("open", 0));
        f.push_back(Num("pic", P(1), 0, 999));
        f.push_back(Tick("secret", 2));
        f.push_back(Num("reqPerception", P(3), 0, 99));
        break;
    case EventType::Item:
        f.push_back(Flag("itemFlag", 1));
        f.push_back(Num("item", P(2), -1, 4999));
        f.push_back(Num("power", P(3), 0, 4999));
        f.push_back(Num("charges", P(4), 0, 4999));
        break;
    default:
        break;  // food, library, heal, boat: no words of their own
    }
    return f;
}

// Indexed by code minus EventType::First, so the order must follow the event codes exactly. A name
// missing from the list would shift those after it and leave a null pointer at the end.
const char* const kTypeNames[EventType::Count] = {
    "PUZZLE",       "SEARCH",     "BEAM",        "ORDER",        "ALIEN_CODE",
    "RANDOM_TELEPORT", "DIG",     "FIRE",        "SWAP_ITEM",    "IF_SLEEP_HERE",
    "GAS",          "PRISE_GEMS", "GAMBLE",      "FOOD",         "SHOP",
    "INN",          "BANK",       "VAULT",       "SHRINE",       "HIDE",
    "TRAIN",        "TEXT",       "TRAP",        "PORTAL",       "DOOR",
    "ITEMS",        "CHEST",      "STAT_PLUS",   "CRACK",        "CAVE_IN",
    "LIBRARY",      "HEAL",       "USE_ITEM",    "USE_SPELL",    "ANSWER",
    "CLIMB",        "PUSH",       "SWITCH",      "TOGGLE",       "BOAT",
    "NPC",          "PRESSURE_PAD", "RESET_PUSH", "IF_GOT",      "SCRIPT",
    "RUNE",         "SIMPLE_DOOR", "ITEM"};

}  // namespace

// Builds one entry per event code in rising order, which lets the lookup by code index straight
// into the vector. The vector is const and lives until the program ends, so pointers and
// references to its entries stay valid.
const std::vector<WorldEventType>& WorldEventTypes() {
    static const std::vector<WorldEventType> types = [] {
        std::vector<WorldEventType> t;
        for (int code = EventType::First; code <= EventType::Last; ++code) {
            WorldFields f = CommonFields();
            WorldFields own = TypeFields(static_cast<int16_t>(code));
            f.insert(f.end(), own.begin(), own.end());
            // Comes after the type's own fields are joined on; run earlier, it would list their
            // words a second time under raw names.
            AddRawWords(f);
            t.push_back({static_cast<int16_t>(code), kTypeNames[code - EventType::First], f});
        }
        return t;
    }();
    return types;
}

// Gives null for a code outside First to Last, so callers must test the result before using it.
const WorldEventType* FindWorldEventType(int16_t code) {
    if (code < EventType::First || code > EventType::Last) return nullptr;
    return &WorldEventTypes()[code - EventType::First];
}

// The match is exact, including upper case. SOLID_SCRIPT is accepted as a second name for the
// script type, and the entry returned then carries the name SCRIPT. Any other unknown name gives
// null.
const WorldEventType* FindWorldEventType(const std::string& name) {
    for (const WorldEventType& t : WorldEventTypes())
        if (name == t.name) return &t;
    if (name == "SOLID_SCRIPT") return FindWorldEventType(EventType::Script);
    return nullptr;
}

// The common words followed by each per-type word as a raw P field: with no type named,
// AddRawWords finds nothing covered. It needs no event code, so it can describe an event that
// FindWorldEventType does not know.
const WorldFields& WorldRawEventFields() {
    static const WorldFields f = [] {
        WorldFields r = CommonFields();
        AddRawWords(r);
        return r;
    }();
    return f;
}

// Offsets are taken from the struct itself, so moving a member of ItemDef needs no change here,
// but a changed type or width does, since Num describes a 16-bit value.
const WorldFields& WorldItemFields() {
    static const WorldFields f = {
        Text("name", offsetof(ItemDef, name), sizeof(ItemDef::name), 30),
        Num("pic", offsetof(ItemDef, pic), 0, 213),
        Num("type", offsetof(ItemDef, type), 0, 24, kItemTypeNames),
        Num("req", offsetof(ItemDef, req), 0, 99),
        Num("mod", offsetof(ItemDef, mod), 0, 99),
        Num("reserved", offsetof(ItemDef, reserved), kAny, kAnyHi),
    };
    return f;
}

const WorldFields& WorldMonsterFields() {
    static const WorldFields f = [] {
        WorldFields m;
        m.push_back(Text("name", offsetof(MonsterDef, name), sizeof(MonsterDef::name), 15));
        WorldField pic = Num("pic", offsetof(MonsterDef, pic), 0, 587);
        // An extra condition that the bounds cannot express: of 0 to 587 only even numbers fit, so
        // the highest is 586.
        pic.even = true;
        m.push_back(pic);
        m.push_back(Num("type", offsetof(MonsterDef, type), 0, 15, kMonsterTypeNames));
        m.push_back(Num("armour", offsetof(MonsterDef, armour), 0, 99));
        m.push_back(Num("hitPoints", offsetof(MonsterDef, hitPoints), 2, 250));
        m.push_back(Num("combat", offsetof(MonsterDef, combat), 0, 50));
        m.push_back(Num("toHit", offsetof(MonsterDef, toHit), 0, 9));
        m.push_back(Num("resistAcid", offsetof(MonsterDef, resistAcid), 0, 100));
        m.push_back(Num("resistCold", offsetof(MonsterDef, resistCold), 0, 100));
        m.push_back(Num("resistElect", offsetof(MonsterDef, resistElect), 0, 100));
        m.push_back(Num("resistFire", offsetof(MonsterDef, resistFire), 0, 100));
        m.push_back(Num("attackType", offsetof(MonsterDef, attackType), 0, 10, kAttackTypeNames));
        m.push_back(Num("damage", offsetof(MonsterDef, damage), 0, 99));
        m.push_back(Num("awareness", offsetof(MonsterDef, awareness), 0, 99));
        m.push_back(Num("reserved1", offsetof(MonsterDef, reserved1), 0, 9999));
        m.push_back(Num("reserved2", offsetof(MonsterDef, reserved2), kAny, kAnyHi));
        m.push_back(Num("padding", offsetof(MonsterDef, padding), kAny, kAnyHi));
        // From here on the yes or no values are four bytes wide, unlike the 16-bit numbers above,
        // and must stay with Num32.
        m.push_back(Num32("opensDoors", offsetof(MonsterDef, opensDoors), 0, 1));
        m.push_back(Num32("waterMonster", offsetof(MonsterDef, waterMonster), 0, 1));
        m.push_back(Num32("walksThroughWalls", offsetof(MonsterDef, walksThroughWalls), 0, 1));
        m.push_back(Num32("immuneSpell", offsetof(MonsterDef, immuneSpell), 0, 1));
        m.push_back(Num32("immunePhysical", offsetof(MonsterDef, immunePhysical), 0, 1));
        return m;
    }();
    return f;
}

// The description is eight strings of 36 bytes, each holding up to 35 characters, and not one long
// text.
const WorldFields& WorldModuleFields() {
    static const WorldFields f = {
        Text("name", offsetof(ModuleDef, name), sizeof(ModuleDef::name), 25),
        Num("minLevel", offsetof(ModuleDef, minLevel), 1, 20),
        Num("maxLevel", offsetof(ModuleDef, maxLevel), 1, 30),
        Num("startMap", offsetof(ModuleDef, startMap), 0, 999),
        Num("startX", offsetof(ModuleDef, startX), 0, 49),
        Num("startY", offsetof(ModuleDef, startY), 0, 49),
        Text("description", offsetof(ModuleDef, description), 36, 35, 8),
    };
    return f;
}

// The starting map stops at 62 here, though a module's may go up to 999.
const WorldFields& WorldIntroFields() {
    static const WorldFields f = {
        Num("startMap", offsetof(GameIntro, startMap), 0, 62),
        Num("startX", offsetof(GameIntro, startX), 0, 49),
        Num("startY", offsetof(GameIntro, startY), 0, 49),
    };
    return f;
}

const WorldFields& WorldLevelFields() {
    static const WorldFields f = {
        Text("zoneNames", offsetof(Level, zoneNames), 26, 25, kZoneCount),
        Num("temperature", offsetof(Level, temperature), 0, 2, kTemperatureNames),
        Num("midiTrack", offsetof(Level, midiTrack), -1, 99),
        Num("unused", offsetof(Level, unused), kAny, kAnyHi),
    };
    return f;
}

// Makes one list per edge by stepping two bytes per edge into five parallel 16-bit arrays: edge 2
// reads exitLevel at 4 bytes past its start, the third element. The edge is used as an index
// without a check, so it must be 0 to 3.
const WorldFields& WorldExitFields(int edge) {
    static const std::vector<WorldFields> f = [] {
        std::vector<WorldFields> all;
        for (int d = 0; d < 4; ++d) {
            all.push_back({
                Num("exitLevel", offsetof(Level, exitLevel) + 2 * d, -1, 999),
                Num("altExitLevel", offsetof(Level, altExitLevel) + 2 * d, -1, 999),
                Num("exitFlag", offsetof(Level, exitFlag) + 2 * d, -1, 4999),
                Num("exitOp", offsetof(Level, exitOp) + 2 * d, -1, 5, kWorldCompareNames),
                Num("exitValue", offsetof(Level, exitValue) + 2 * d, -1, 999),
            });
        }
        return all;
    }();
    return f[edge];
}

// Gives null both when the field has no table and when the table lacks the value, so a caller
// needs another way to show the number. In the comparison table 2 gives "ge" and -1 gives null.
const char* WorldNameOf(WorldNames names, int value) {
    if (!names) return nullptr;
    for (const WorldName* n = names; n->name; ++n)
        if (n->value == value) return n->name;
    return nullptr;
}

// Ignores case, unlike the lookups of event types and opcodes. On failure value is left untouched,
// so only the result tells whether it was set.
bool WorldValueOf(WorldNames names, const std::string& name, int& value) {
    if (!names) return false;
    for (const WorldName* n = names; n->name; ++n) {
        if (strcasecmp(n->name, name.c_str()) == 0) {
            value = n->value;
            return true;
        }
    }
    return false;
}

namespace {

// Starts an opcode with five operands that each accept -1 to 30000 and have no names; Opcodes then
// narrows those that need it. Bit k of marks stands for operand k: 1 << 3 picks the fourth, and 31
// picks all five.
WorldOpcode Op(const char* m, int shown, int marks = 0) {
    WorldOpcode o{};
    o.mnemonic = m;
    o.shown = shown;
    for (int k = 0; k < 5; ++k) {
        o.names[k] = nullptr;
        o.lo[k] = -1;
        o.hi[k] = 30000;
    }
    o.marks = marks;
    o.textMax = 56;
    return o;
}

const std::vector<WorldOpcode>& Opcodes() {
    static const std::vector<WorldOpcode> ops = [] {
        // The place in this list is the opcode number, from 0 for "---" to 42 for DIS. Adding or
        // removing an entry in the middle would renumber the rest and make the numbers used below
        // narrow the wrong opcodes.
        std::vector<WorldOpcode> t = {
            Op("---", 0), Op("TXT", 0), Op("BTX", 0), Op("END", 0), Op("TEL", 3),
            Op("IFF", 4, 1 << 3), Op("SEF", 3), Op("USE", 5, 31), Op("GGP", 1), Op("GXP", 1),
            Op("GIT", 3), Op("TGP", 2, 1 << 1), Op("TIT", 1), Op("RLV", 2, 1 << 1), Op("HEA", 0),
            Op("GAN", 1, 1), Op("IFC", 2, 1 << 1), Op("IFW", 2, 1 << 1), Op("DEP", 1, 1),
            Op("SEQ", 2), Op("IFQ", 3, 1 << 2), Op("GOT", 1, 1), Op("IFS", 3, 1 << 2),
            Op("GRU", 5), Op("CLR", 0), Op("MRK", 1), Op("PEN", 0), Op("GIF", 0),
            Op("TFO", 2, 1 << 1), Op("ROB", 0), Op("INS", 2), Op("SEM", 0), Op("WIN", 0),
            Op("IFA", 2, 1 << 1), Op("RDE", 1), Op("BLA", 0), Op("SEA", 1), Op("GIM", 1),
            Op("NTX", 0), Op("CSC", 2), Op("KIL", 0), Op("NTB", 0), Op("DIS", 0)};
        // Replaces both bounds and the name table of one operand, counted from 0, so leaving out
        // names clears any set before.
        auto range = [&](int op, int k, int lo, int hi, WorldNames names = nullptr) {
            t[op].lo[k] = lo;
            t[op].hi[k] = hi;
            t[op].names[k] = names;
        };
        // IFF and SEF share the limits on flag and value but differ in operand 1, set below: IFF
        // compares with 0 to 5, while SEF changes the flag with 5 to 7.
        for (int op : {5, 6}) {
            range(op, 0, -1, kFlagCount - 1);  // the flag: nothing past the last one
            range(op, 2, -1, 9999);
        }
        range(5, 1, 0, 5, kWorldCompareNames);
        range(5, 3, -1, 9999);
        range(6, 1, 5, 7, kWorldFlagOpNames);
        range(22, 0, 0, 6, kWorldStatNames);
        range(22, 1, -1, 9999);
        range(22, 2, -1, 9999);
        range(30, 0, -1, 30000, kWorldStatNames);
        range(33, 0, 0, 4, kWorldAlignNames);
        range(33, 1, -1, 99);
        range(36, 0, 0, 4, kWorldAlignNames);
        range(37, 0, 0, 2, kWorldMedalNames);
        range(15, 0, -1, 999);
        t[15].textMax = 12;  // the player types at most 12 characters
        return t;
    }();
    return ops;
}

}  // namespace

// Does no bounds check, so the opcode must be a valid index into the table. WorldOpcodeOf can
// return other numbers for the OP form, and those have to be sorted out before calling this.
const WorldOpcode& WorldOpcodeInfo(int opcode) { return Opcodes()[opcode]; }

// Tries the table's own mnemonics first, then two other spellings, DEB for DEP and SETA for SEA,
// then OP with a decimal number. All are case-sensitive, and opcode is left unchanged when nothing
// matches.
bool WorldOpcodeOf(const std::string& m, int& opcode) {
    const auto& ops = Opcodes();
    for (int i = 0; i < kWorldOpcodeCount; ++i) {
        if (m == ops[i].mnemonic) return opcode = i, true;
    }
    if (m == "DEB") return opcode = 18, true;
    if (m == "SETA") return opcode = 36, true;
    if (m.size() > 2 && m.compare(0, 2, "OP") == 0) {
        char* end = nullptr;
        long v = strtol(m.c_str() + 2, &end, 10);
        // Needs at least one digit, nothing after the number, and a value that fits a signed
        // 16-bit word: OP200 gives 200, while OP12x and OP40000 are refused. A number too long for
        // strtol comes back as its limit and fails the same range test.
        if (*end == 0 && end != m.c_str() + 2 && v >= -32768 && v <= 32767)
            return opcode = static_cast<int>(v), true;
    }
    return false;
}

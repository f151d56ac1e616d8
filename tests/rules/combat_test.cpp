/*
 * Plays single blows in both directions between the character and a monster and checks hit chance,
 * damage, life, side effects, experience and the clean-up after a kill. The tests share the global
 * character, the monster table and the flag array, so most tables of cases start a row by calling
 * SetUp again or by rewriting the fields they use. Chance is handled in two ways: a known seed
 * predicts one roll, or a few hundred draws are collected in a set and its ends compared. A
 * monster's life is read from its status flag, where -1 marks it as dead.
 */
#include "rules/combat.h"

#include <set>

#include "monster_fixture.h"

namespace monstertest {
namespace {

class CombatTest : public MonsterRulesTest {
protected:
    // The first roll of 1..20 the generator gives from seed.
    static int RollFrom(uint32_t seed) {
        SeedRandom(seed);
        const int r = RandomNumber(20);
        // The generator is seeded a second time because reading the roll used it up. After this
        // rewind the strike that follows draws the same number that was returned, so a test can
        // compute the expected hit before the blow falls.
        SeedRandom(seed);
        return r;
    }
};

// AttackModifier changes the number it is given, so each row starts from 10 and expects 10 plus
// its change. The last row shows that conditions add up: diseased -3, blessed +1, hidden +5 and
// hardness 4 for -4 give -1, so 10 becomes 9. A hardness outside the known range adds nothing.
TEST_F(CombatTest, AttackModifierOneRowPerCondition) {
    struct Case {
        const char* what;
        void (*set)(Character&);
        int change;
    } cases[] = {
        {"diseased", [](Character& c) { c.diseased = 1; }, -3},
        {"exhausted", [](Character& c) { c.exhausted = 1; }, -2},
        {"seriously injured", [](Character& c) { c.seriousInjury = 1; }, -2},
        {"blessed", [](Character& c) { c.blessed = 1; }, 1},
        {"heroism", [](Character& c) { c.heroism = 1; }, 1},
        {"hidden", [](Character& c) { c.hidden = 1; }, 5},
        {"invisible", [](Character& c) { c.invisible = 1; }, 5},
        {"drained by 3", [](Character& c) { c.energyDrain = 3; }, -3},
        {"Easy", [](Character& c) { c.hardness = 0; }, 4},
        {"Fair", [](Character& c) { c.hardness = 1; }, 2},
        {"Challenging", [](Character& c) { c.hardness = 3; }, -2},
        {"Hellish", [](Character& c) { c.hardness = 4; }, -4},
        {"a hardness from a bad save", [](Character& c) { c.hardness = 9; }, 0},
        {"everything at once", [](Character& c) { c.diseased = c.blessed = c.hidden = 1; c.hardness = 4; }, -1},
    };
    for (const Case& c : cases) {
        // Conditions set by the previous row would otherwise stay on the shared character and be
        // added to this one.
        SetUp();
        c.set(Pc());
        int v = 10;
        AttackModifier(v);
        EXPECT_EQ(v, 10 + c.change) << c.what;
    }
}

// With equal combat values the target is 10, so a roll of 10 still hits and 11 misses. Strength 12
// and damage 3 make both ends of the base blow 3, which cannot kill a monster with 30 hit points.
TEST_F(CombatTest, EqualCombatHitsOnOneToTen) {
    Kind(1, kOneCell).combat = 10;
    Pc().damage = 3;
    Pc().stats[Stat::Strength] = 12;
    int hits = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // The monster is placed afresh for each seed, so damage from earlier hits does not add up
        // and kill it.
        Event& npc = Place(11, 10, 1, 100, 30);
        const int roll = RollFrom(seed);
        const CharacterBlow blow = CharacterStrike(npc.npc, 11, 10);
        EXPECT_EQ(blow.hit, roll <= 10) << "roll " << roll;
        hits += blow.hit;
    }
    // About 30 hits in 60 are expected. The wide limits only prove that the seeds gave both
    // outcomes, so that the comparison above was tried on hits and on misses.
    EXPECT_GT(hits, 15);
    EXPECT_LT(hits, 45);
}

// Being tiny overrules the roll: Combat 40 would reach any target, yet the blow at kind 1 must
// miss for ten seeds. Kind 147 is the exception and is still hit.
TEST_F(CombatTest, TinyCharactersMissAllButOne) {
    Pc().tiny = 1;
    Pc().stats[Stat::Combat] = 40;  // would always hit
    Pc().damage = 3;
    Kind(1, kOneCell);
    Kind(147, kOneCell);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        EXPECT_FALSE(CharacterStrike(Place(11, 10, 1, 100, 30).npc, 11, 10).hit);
        EXPECT_TRUE(CharacterStrike(Place(12, 10, 147, 101, 30).npc, 12, 10).hit);
    }
}

TEST_F(CombatTest, TheBlowFacesRevealsAndKills) {
    Kind(1, kOneCell);
    Pc().stats[Stat::Combat] = 40;
    Pc().damage = 1;
    Pc().stats[Stat::Strength] = 4;
    // The character stands at x 12 and the monster at x 11, so the blow has to turn the facing
    // from 1 to 0. Starting from another facing is what makes the check below mean something.
    Pc().x = 12;
    Pc().facing = 1;
    Pc().hidden = Pc().invisible = 1;
    Event& npc = Place(11, 10, 1, 100, 0);  // never drawn: 0 hit points
    const CharacterBlow blow = CharacterStrike(npc.npc, 11, 10);
    EXPECT_EQ(Pc().facing, 0) << "the monster is to the west";
    EXPECT_EQ(Pc().hidden, 0);
    EXPECT_EQ(Pc().invisible, 0);
    EXPECT_TRUE(blow.hit);
    EXPECT_TRUE(blow.killed) << "any blow kills a monster with 0 in its status flag";
    EXPECT_EQ(gGame.flags[100], -1);

    // A blow too big for 16 bits still kills.
    Kind(2, kOneCell).type = 3;  // giant
    Wield(153);                  // slays giants x3
    // Strength 32000 gives a low end of 8000 and damage 32000 the high end. Tripled by the slayer,
    // a base above 10922 already passes 32767, so the product needs more than 16 bits even though
    // the fields it comes from are 16 bits wide.
    Pc().stats[Stat::Strength] = 32000;
    Pc().damage = 32000;
    Event& big = Place(13, 10, 2, 101, 30000);
    EXPECT_TRUE(CharacterStrike(big.npc, 13, 10).killed);
    EXPECT_EQ(gGame.flags[101], -1);
}

// The base blow runs from Strength / 4 up to damage. Strength 8 with damage 6 gives 2 to 6, and
// Strength 2 with damage 3 gives 1 to 3, because a low end of 0 is raised to 1. When damage is not
// above the low end it is returned as it is, so Strength 20 with damage 2 gives 2 and not 5.
TEST_F(CombatTest, BaseDamage) {
    struct Case {
        int strength, damage, low, high;
    } cases[] = {
        {20, 5, 5, 5},  // both ends are 5
        {3, 0, 0, 0},   // no strength, no weapon: a blow of 0
        {20, 2, 2, 2},  // damage left stale below Strength / 4
        {8, 6, 2, 6},
        {2, 3, 1, 3},
    };
    for (const Case& c : cases) {
        Pc().stats[Stat::Strength] = static_cast<int16_t>(c.strength);
        Pc().damage = static_cast<int16_t>(c.damage);
        std::set<int> seen;
        // The widest range has five values, so 200 draws are enough to meet both ends and
        // everything between them.
        for (int k = 0; k < 200; ++k) seen.insert(BaseDamage());
        EXPECT_EQ(*seen.begin(), c.low) << c.strength << " " << c.damage;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.strength << " " << c.damage;
        // The number of different values equals the width of the range, which proves there are no
        // gaps: 2 to 6 must give five values.
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1);
    }
}

// DamageAgainst gets its base blow from the caller, so these rows involve no dice. The order of
// the steps matters: a giant slayer against armour 4 gives 6 * 3 - 4 = 14, while taking armour off
// first would give 6. Armour and resistance leave at least 1, but a monster immune to the blow
// takes 0, and so does one struck with a base of 0.
TEST_F(CombatTest, TheDamageChain) {
    struct Case {
        const char* what;
        int16_t type = 1, armour = 0, toHit = 0, resistCold = 0;
        // Physical immunity is overcome by an elemental blade or by wearing item 61. When spell
        // immunity is set as well, neither helps and the blow is 0. Spell immunity alone does not
        // touch a plain blow.
        int immunePhysical = 0, immuneSpell = 0;
        // A weapon of -1 means bare hands. The power matters when the monster's toHit is above 0:
        // with toHit 2, a +1 weapon does 0 and a +2 weapon does the full 6.
        int weapon = -1, power = 0;
        bool wear61 = false, sneak = false;
        int base = 6, number = 1;
        int expected = 6;
    } cases[] = {
        {"plain", 1, 0, 0, 0, 0, 0, -1, 0, false, false, 6, 1, 6},
        {"armour", 1, 4, 0, 0, 0, 0, -1, 0, false, false, 6, 1, 2},
        {"armour leaves at least 1", 1, 9, 0, 0, 0, 0, -1, 0, false, false, 6, 1, 1},
        {"humanoid slayer", 0, 0, 0, 0, 0, 0, 156, 0, false, false, 6, 1, 12},
        {"giant slayer", 3, 0, 0, 0, 0, 0, 153, 0, false, false, 6, 1, 18},
        {"undead slayer on undead", 4, 0, 0, 0, 0, 0, 160, 0, false, false, 6, 1, 12},
        {"undead slayer on a vampire", 15, 0, 0, 0, 0, 0, 160, 0, false, false, 6, 1, 12},
        {"vampire slayer", 15, 0, 0, 0, 0, 0, 154, 0, false, false, 6, 1, 12},
        {"a slayer of the wrong kind", 0, 0, 0, 0, 0, 0, 153, 0, false, false, 6, 1, 6},
        {"slaying before armour", 3, 4, 0, 0, 0, 0, 153, 0, false, false, 6, 1, 14},
        {"sneak attack", 1, 0, 0, 0, 0, 0, -1, 0, false, true, 6, 1, 12},
        {"sneak attack with the ambush blade", 1, 0, 0, 0, 0, 0, 67, 0, false, true, 6, 1, 22},
        {"magic needed: bare hands", 1, 0, 2, 0, 0, 0, -1, 0, false, false, 6, 1, 0},
        {"magic needed: +1 weapon", 1, 0, 2, 0, 0, 0, 5, 1, false, false, 6, 1, 0},
        {"magic needed: +2 weapon", 1, 0, 2, 0, 0, 0, 5, 2, false, false, 6, 1, 6},
        {"cold blade on cold resistance 10", 1, 0, 0, 10, 0, 0, 77, 0, false, false, 6, 1, 1},
        {"cold blade on cold resistance 4", 1, 0, 0, 4, 0, 0, 77, 0, false, false, 6, 1, 2},
        {"physical immunity", 1, 0, 0, 0, 1, 0, -1, 0, false, false, 6, 1, 0},
        {"physical immunity, elemental blade", 1, 0, 0, 0, 1, 0, 77, 0, false, false, 6, 1, 6},
        {"physical immunity, bane worn", 1, 0, 0, 0, 1, 0, -1, 0, true, false, 6, 1, 6},
        {"both immunities", 1, 0, 0, 0, 1, 1, 77, 0, true, false, 6, 1, 0},
        {"spell immunity alone", 1, 0, 0, 0, 0, 1, -1, 0, false, false, 6, 1, 6},
        {"a blow of 0 stays 0", 1, 0, 0, 0, 0, 0, -1, 0, false, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // This takes away the weapon and the amulet of the row before, which would otherwise
        // change the damage of rows that expect bare hands.
        SetUp();
        MonsterDef& d = Kind(c.number, kOneCell);
        d.type = c.type;
        d.armour = c.armour;
        d.toHit = c.toHit;
        d.resistCold = c.resistCold;
        d.immunePhysical = c.immunePhysical;
        d.immuneSpell = c.immuneSpell;
        if (c.weapon != -1) Wield(c.weapon, c.power);
        if (c.wear61) {
            Pc().backpack[1] = {61, 0, 0};
            // An equipment slot holds the index of a backpack entry, not an item number. The 1
            // here points at the entry filled just above with item 61.
            Pc().equipment[EquipSlot::Amulet] = 1;
        }
        EXPECT_EQ(DamageAgainst(d, c.number, c.base, c.sneak), c.expected) << c.what;
    }
}

// Against kind 125 this weapon ignores the base blow of 3, the armour of 9 and the toHit of 3, and
// gives a value from 50 to 69 instead. Against kind 124 the same weapon leaves the 3 as it is, so
// the replacement depends on both the weapon and the monster number.
TEST_F(CombatTest, TheWyrmAndItsBane) {
    MonsterDef& wyrm = Kind(125, kTwoByTwo);
    wyrm.armour = 9;
    wyrm.toHit = 3;
    Wield(257, 0);  // its bane needs no enchantment
    std::set<int> seen;
    // There are twenty possible values, so 300 draws make it very unlikely that either end is
    // missed.
    for (int k = 0; k < 300; ++k) seen.insert(DamageAgainst(wyrm, 125, 3, false));
    EXPECT_EQ(*seen.begin(), 50);
    EXPECT_EQ(*seen.rbegin(), 69);
    EXPECT_EQ(DamageAgainst(Kind(124, kOneCell), 124, 3, false), 3) << "another monster";
}

// With armour 40 a plain blow of 10 falls to 5. For the elements each further point of the
// matching resistance takes off one more: resistances of 1, 2, 3 and 4 leave 5, 4, 3 and 2. The
// result does not drop below 1, as the blows of 3 and 1 show.
TEST_F(CombatTest, ReductionsOfTheMonstersBlow) {
    Pc().armour = 40;
    Pc().resist[Resist::Acid] = 1;
    Pc().resist[Resist::Cold] = 2;
    Pc().resist[Resist::Elect] = 3;
    Pc().resist[Resist::Fire] = 4;
    struct Case {
        int16_t type;
        int rolled, expected;
    } cases[] = {
        {AttackType::Melee, 10, 5},     {AttackType::Poison, 10, 5},   {AttackType::Disease, 10, 5},
        {AttackType::Drain, 10, 5},     {AttackType::Petrify, 10, 5},  {AttackType::Paralysis, 10, 5},
        {AttackType::Acid, 10, 5},      {AttackType::Cold, 10, 4},     {AttackType::Elect, 10, 3},
        {AttackType::Fire, 10, 2},      {AttackType::Melee, 3, 1},     {AttackType::Fire, 1, 1},
    };
    for (const Case& c : cases) {
        MonsterDef& d = Kind(1, kOneCell);
        d.attackType = c.type;
        d.damage = static_cast<int16_t>(c.rolled);
        EXPECT_EQ(DamageTaken(d, 1, c.rolled), c.expected) << c.type << " " << c.rolled;
    }
    MonsterDef& brute = Kind(2, kOneCell);
    // The monster's own damage of 30, not the rolled 16, marks it as a hard hitter. Armour 400
    // would swallow 16 completely, yet 5 gets through instead of the usual minimum of 1.
    brute.damage = 30;
    Pc().armour = 400;
    EXPECT_EQ(DamageTaken(brute, 2, 16), 5) << "a hard hitter always does 5";
    Pc().armour = 0;
    Pc().tiny = 1;
    EXPECT_EQ(DamageTaken(Kind(3, kOneCell), 3, 2), 8) << "tiny: four times";
    EXPECT_EQ(DamageTaken(Kind(147, kOneCell), 147, 2), 2) << "except from this one";
}

// The rolled blow lies between half the monster's damage, rounded up, plus one, and the damage
// itself: 10 gives 6 to 10, and 4 gives 3 to 4. For 1 that low end would be 2, so it is held down
// to 1.
TEST_F(CombatTest, TheMonstersBlowSpreadAndLife) {
    Pc().stats[Stat::Combat] = -30;  // always hit
    struct Case {
        int damage, low, high;
    } cases[] = {{3, 3, 3}, {4, 3, 4}, {2, 2, 2}, {1, 1, 1}, {10, 6, 10}};
    for (const Case& c : cases) {
        MonsterDef& d = Kind(1, kOneCell);
        d.damage = static_cast<int16_t>(c.damage);
        std::set<int> seen;
        for (int k = 0; k < 200; ++k) {
            // Life is refilled before each blow so that the stop at 0 cannot hide part of the
            // damage in the comparison below.
            Pc().hp = 100;
            const MonsterBlow b = MonsterStrike(d, 1);
            ASSERT_TRUE(b.hit);
            EXPECT_EQ(Pc().hp, 100 - b.damage);
            seen.insert(b.damage);
        }
        EXPECT_EQ(*seen.begin(), c.low) << c.damage;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.damage;
    }

    struct Splat {
        int16_t type;
        int splat;
    } splats[] = {{AttackType::Melee, 0}, {AttackType::Acid, 1}, {AttackType::Cold, 2},
                  {AttackType::Elect, 3}, {AttackType::Fire, 4}, {AttackType::Poison, 0}};
    for (const Splat& s : splats) {
        ResetDeathCause();
        // The value 9 is none of the expected ones. Rows that expect 0 can therefore pass only if
        // the strike writes the field itself.
        gDeathCause.splat = 9;
        MonsterDef& d = Kind(1, kOneCell);
        d.attackType = s.type;
        d.damage = 2;
        // One point of life against a blow of 2 would leave -1, which shows that life is held at
        // 0.
        Pc().hp = 1;
        MonsterStrike(d, 1);
        EXPECT_EQ(Pc().hp, 0) << "life stops at 0";
        EXPECT_EQ(gDeathCause.splat, s.splat) << s.type;
    }
}

TEST_F(CombatTest, AMonsterMissesOnARollAboveItsTarget) {
    MonsterDef& d = Kind(1, kOneCell);
    d.combat = 10;
    // Agility 25 lowers the monster's target from 10 to 8, so a roll of 8 hits and 9 misses.
    Pc().stats[Stat::Agility] = 25;  // -2
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Pc().hp = 100;
        const int roll = RollFrom(seed);
        EXPECT_EQ(MonsterStrike(d, 1).hit, roll <= 8) << roll;
    }
    Pc().tiny = 1;
    // Combat 60 against the monster's 10 would otherwise put the target out of reach of any roll.
    // Being tiny overrules this, as it does for the character's own blows, but in the monster's
    // favour.
    Pc().stats[Stat::Combat] = 60;
    for (uint32_t seed = 1; seed <= 10; ++seed) EXPECT_TRUE(MonsterStrike(d, 1).hit) << "a tiny character is always hit";
}

// A side effect strikes only on some hits, so the test does not predict when. It checks that a
// message comes back exactly when the character's state changed. Petrifying and paralysing take
// life to 0 at once and differ in the recorded manner, 1 or 2. The immune rows must show neither a
// message nor a death.
TEST_F(CombatTest, SpecialEffectsAndImmunities) {
    Pc().stats[Stat::Combat] = -30;
    struct Case {
        int16_t type;
        bool immune;
        const char* line;
        bool (*happened)(const Character&);
    } cases[] = {
        {AttackType::Poison, false, "You are poisoned!", [](const Character& c) { return c.poison == 1; }},
        {AttackType::Disease, false, "You are diseased!", [](const Character& c) { return c.diseased != 0; }},
        {AttackType::Drain, false, "You are drained!", [](const Character& c) { return c.energyDrain == 1; }},
        {AttackType::Petrify, false, "You are petrified!",
         [](const Character& c) { return c.hp == 0 && gDeathCause.manner == 1; }},
        {AttackType::Paralysis, false, "You are paralysed!",
         [](const Character& c) { return c.hp == 0 && gDeathCause.manner == 2; }},
        {AttackType::Petrify, true, nullptr, [](const Character& c) { return c.hp == 0; }},
        {AttackType::Paralysis, true, nullptr, [](const Character& c) { return c.hp == 0; }},
        {AttackType::Melee, false, nullptr, [](const Character& c) { return c.hp == 0; }},
    };
    for (const Case& c : cases) {
        int happened = 0;
        for (int k = 0; k < 100; ++k) {
            SetUp();
            // Each repetition gets its own seed after the reset, so the hundred blows differ from
            // one another but are the same in each run of the test.
            SeedRandom(static_cast<uint32_t>(k + 1));
            // SetUp has just replaced the character, so the low Combat that makes the monster hit
            // must be set again here.
            Pc().stats[Stat::Combat] = -30;
            Pc().immunePetrify = Pc().immuneParalysis = c.immune;
            MonsterDef& d = Kind(1, kOneCell);
            d.attackType = c.type;
            // The blow itself takes only 1, so life at 0 in the checks comes from the effect and
            // not from the damage.
            d.damage = 1;
            const MonsterBlow b = MonsterStrike(d, 1);
            const bool did = c.happened(Pc());
            EXPECT_EQ(b.effect != nullptr, did) << c.type << " " << k;
            if (did) {
                ++happened;
                EXPECT_STREQ(b.effect, c.line);
            }
        }
        // More than 10 in 100 is a loose limit: it proves that the effect can occur without fixing
        // its exact chance.
        if (c.line)
            EXPECT_GT(happened, 10) << c.type;
        else
            EXPECT_EQ(happened, 0) << c.type;
    }
}

TEST_F(CombatTest, AWorsePoisonIsNotEased) {
    Pc().stats[Stat::Combat] = -30;
    MonsterDef& d = Kind(1, kOneCell);
    d.attackType = AttackType::Poison;
    for (int k = 0; k < 100; ++k) {
        // A fresh poisoning sets 1, as the test above shows. Starting from 3, any plain assignment
        // during the hundred blows would lower it.
        Pc().poison = 3;
        Pc().hp = 100;
        MonsterStrike(d, 1);
        EXPECT_EQ(Pc().poison, 3);
    }
}

// A character is injured when life is below a fifth of the maximum: 19 of 100 is, 20 of 100 is
// not. A maximum of 0 or less never counts as injured.
TEST_F(CombatTest, InjuryCheck) {
    struct Case {
        int hp, maxHp;
        bool injured;
    } cases[] = {{19, 100, true}, {20, 100, false}, {1, 4, false}, {0, 10, true}, {5, 0, false}, {5, -3, false}};
    for (const Case& c : cases) {
        Pc().seriousInjury = 0;
        Pc().hp = static_cast<int16_t>(c.hp);
        Pc().maxHp = static_cast<int16_t>(c.maxHp);
        InjuryCheck();
        EXPECT_EQ(Pc().seriousInjury != 0, c.injured) << c.hp << "/" << c.maxHp;
    }
    // A blow that leaves little life injures.
    MonsterDef& d = Kind(1, kOneCell);
    // The blow takes life from 5 to 3. A fifth of 20 is 4, so the injury appears only if
    // MonsterStrike makes its check after taking the damage off.
    d.damage = 2;
    Pc().stats[Stat::Combat] = -30;
    Pc().maxHp = 20;
    Pc().hp = 5;
    Pc().seriousInjury = 0;
    MonsterStrike(d, 1);
    EXPECT_EQ(Pc().seriousInjury, 1);
}

// An equal monster is worth 4, and the difference in combat is added: 5 stronger gives 9, 3 weaker
// gives 1. Down to 7 weaker the result is held at 1, and at 8 it falls to 0. Disease, drain and
// paralysis add one, and immunity adds one however many there are, so drain with two immunities
// gives 6. Kinds 126 and 125 add 10 and 20 on top, even when the rest is 0.
TEST_F(CombatTest, MonsterXp) {
    struct Case {
        const char* what;
        int number, combat, attackType, immuneSpell, immunePhysical, xp;
    } cases[] = {
        {"equal", 1, 10, AttackType::Melee, 0, 0, 4},
        {"stronger", 1, 15, AttackType::Melee, 0, 0, 9},
        {"weaker by 3: at least 1", 1, 7, AttackType::Melee, 0, 0, 1},
        {"weaker by 7", 1, 3, AttackType::Melee, 0, 0, 1},
        {"weaker by 8: nothing", 1, 2, AttackType::Melee, 0, 0, 0},
        {"disease counts one more", 1, 10, AttackType::Disease, 0, 0, 5},
        {"paralysis counts one more", 1, 10, AttackType::Paralysis, 0, 0, 5},
        {"poison does not", 1, 10, AttackType::Poison, 0, 0, 4},
        {"an immunity counts one more", 1, 10, AttackType::Melee, 1, 0, 5},
        {"two immunities count once", 1, 10, AttackType::Drain, 1, 1, 6},
        {"the whelp", 126, 10, AttackType::Melee, 0, 0, 14},
        {"the wyrm", 125, 10, AttackType::Melee, 0, 0, 24},
        {"the wyrm far below", 125, 0, AttackType::Melee, 0, 0, 20},
        {"an unknown number", 999, 10, AttackType::Melee, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The last row's number has no entry in the monster table, so nothing may be written for
        // it. MonsterXp itself has to answer 0 for such a number.
        if (c.number < kMonsterCount) {
            MonsterDef& d = Kind(c.number, kOneCell);
            d.combat = static_cast<int16_t>(c.combat);
            d.attackType = static_cast<int16_t>(c.attackType);
            d.immuneSpell = c.immuneSpell;
            d.immunePhysical = c.immunePhysical;
        }
        EXPECT_EQ(MonsterXp(c.number), c.xp) << c.what;
    }
}

// KillCheck finds a monster without life, marks its flag -1, frees the cells it covered, pays
// experience and applies its kill action. The actions work on flag 700, which starts at 3, with
// the value 9: set gives 9, add gives 12, subtract gives -6. A kill flag of -1 means there is no
// action.
TEST_F(CombatTest, TheKillFreesEveryCellAndAppliesItsAction) {
    struct Case {
        int pic, killOp, killFlag, before, after;
    } cases[] = {
        {kOneCell, FlagOp::Set, 700, 3, 9},      {kTwoWide, FlagOp::Add, 700, 3, 12},
        {kTwoHigh, FlagOp::Subtract, 700, 3, -6}, {kTwoByTwo, FlagOp::Set, -1, 3, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        Kind(1, c.pic).combat = 12;
        Kind(2, kOneCell);
        Event& npc = Place(10, 10, 1, 100, 0);
        npc.npc.killFlag = static_cast<int16_t>(c.killFlag);
        npc.npc.killOp = static_cast<int16_t>(c.killOp);
        npc.npc.killValue = 9;
        // This cell touches the two-cell-wide pictures on the east side, so freeing one column too
        // many would remove it.
        Place(12, 10, 2, 101);  // a neighbour that must stay
        gGame.flags[700] = static_cast<int16_t>(c.before);
        Pc().experience = 100;
        EXPECT_EQ(KillCheck(npc.npc, 10, 10), 1) << c.pic;
        EXPECT_EQ(gGame.flags[100], -1);
        // Combat 12 is 2 above the character's, so the kill pays 4 + 2 = 6.
        EXPECT_EQ(Pc().experience, 106);
        EXPECT_EQ(gGame.flags[700], c.after) << c.pic;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) EXPECT_EQ(At(10 + i, 10 + j), Occupant::Free) << c.pic << " " << i << j;
        EXPECT_EQ(At(12, 10), Occupant::Monster) << "the neighbour";
    }
    // With one hit point left, the call must return 0 and leave the cell occupied.
    Event& alive = Place(20, 20, 2, 102, 1);
    EXPECT_EQ(KillCheck(alive.npc, 20, 20), 0);
    EXPECT_EQ(At(20, 20), Occupant::Monster);
}

}  // namespace
}  // namespace monstertest

/*
 * Checks the rules behind spell casting, from looking up a wand's spell and choosing its targets
 * to its effect on a cell, along with teleport, recall, scrolls, the flute, a node puzzle and the
 * test for magic items. The tests call the rules directly and read the outcome from return values
 * and from shared records such as gGame, gMonsters and gOccupancy, which the fixture resets before
 * each test. Wand tests turn an item number into a WandSpell and hand it to WandDamageToMonster or
 * WandHitCell. Target and area functions report cells counted from the view's corner, while
 * WandHitCell takes map coordinates.
 */
#include "rules/magic.h"

#include "monster_fixture.h"

namespace monstertest {
namespace {

constexpr int kDeath = 46, kMagma = 50, kLaser = 52, kCloud = 53, kCold = 54, kFire = 55, kLightning = 56,
              kMissile = 57;

class MagicTest : public MonsterRulesTest {
protected:
    // The base setup must run first: it resets the records, sets every stat to 10 and puts the
    // character at (30, 30), which would overwrite the values below.
    void SetUp() override {
        MonsterRulesTest::SetUp();
        Pc().stats[Stat::Intellect] = 12;
        // The view is 13 cells wide with the character in the middle, so its corner lies 6 cells
        // back: 20 - 6 = 14. Map cell (22, 22) is therefore view cell (8, 8).
        Pc().x = Pc().y = 20;  // the view's corner is (14, 14)
    }
    // Looks up a spell that must exist. A missing row fails the test but does not stop it, so a
    // blank spell is returned instead of dereferencing null.
    static const WandSpell& Wand(int item) {
        const WandSpell* w = FindWandSpell(item);
        EXPECT_NE(w, nullptr) << item;
        // Static because the function returns a reference, which must stay valid after the call.
        static const WandSpell none{};
        return w ? *w : none;
    }
    // A goblin with a resistance of each kind.
    static MonsterDef& Resistant(int n) {
        MonsterDef& d = Kind(n, kOneCell);
        // Four different values give different damage from Intellect 12 (10, 9, 8 and 7), so a
        // wand that read the wrong resistance would show up.
        d.resistAcid = 2;
        d.resistCold = 3;
        d.resistElect = 4;
        d.resistFire = 5;
        return d;
    }
};

TEST_F(MagicTest, EveryWandOfTheTableAndNoRowForAnythingElse) {
    const struct {
        int item;
        const char* title;
        int mana;
        bool area;
        int tile;
        const char* sound;
    } rows[] = {
        {kDeath, "Casting Deathspell:", 20, false, 842, "sound/Elect.WAV"},
        {kMagma, "Casting Solidify Magma:", 1, false, 841, "sound/Fire.WAV"},
        {kLaser, "Casting Laserbeam:", 10, false, 842, "sound/Laser.WAV"},
        {kCloud, "Casting Cloudkill:", 5, true, 838, "sound/Gas.WAV"},
        {kCold, "Casting Cold Ray:", 5, false, 839, "sound/Cold.WAV"},
        {kFire, "Casting Fireball:", 5, true, 841, "sound/Fire.WAV"},
        {kLightning, "Casting Lightning:", 5, false, 840, "sound/Elect.WAV"},
        {kMissile, "Casting Magic Missile:", 2, false, 837, "sound/Hit.WAV"},
    };
    for (const auto& r : rows) {
        const WandSpell& w = Wand(r.item);
        EXPECT_STREQ(w.title, r.title);
        EXPECT_EQ(w.mana, r.mana) << r.item;
        EXPECT_EQ(w.area, r.area) << r.item;
        EXPECT_EQ(w.tile, r.tile) << r.item;
        EXPECT_STREQ(w.sound, r.sound);
    }
    // 47 and 51 fall in gaps between wand numbers and 58 is one past the last, so a plain range
    // check from 46 to 57 would not pass.
    for (int item : {0, 47, 51, 58, -1, 999}) EXPECT_EQ(FindWandSpell(item), nullptr) << item;
}

// Fire shows the sum: Intellect 12 less resistance 5 is 7, a blessing adds 1 and heroism adds 2,
// giving 10 with both. The laser starts from 50 whatever the Intellect, yet still gains the
// heroism bonus.
TEST_F(MagicTest, DamageToAMonsterPerWandWithBlessingAndHeroism) {
    const MonsterDef& def = Resistant(3);
    const struct {
        int wand;
        bool blessed, hero;
        int damage;
    } cases[] = {
        {kCloud, false, false, 10},  {kCold, false, false, 9},      {kLightning, false, false, 8},
        {kFire, false, false, 7},    {kMagma, false, false, 7},     {kLaser, false, false, 50},
        {kMissile, false, false, 10}, {kFire, true, false, 8},      {kFire, false, true, 9},
        {kFire, true, true, 10},     {kMissile, true, true, 13},    {kLaser, false, true, 52},
    };
    for (const auto& c : cases) {
        Pc().blessed = c.blessed;
        Pc().heroism = c.hero;
        EXPECT_EQ(WandDamageToMonster(Wand(c.wand), def), c.damage)
            << c.wand << (c.blessed ? " blessed" : "") << (c.hero ? " heroic" : "");
    }
    // The resistance can outweigh the caster: never below nothing.
    Pc().blessed = Pc().heroism = 0;
    // 12 - 40 would be -28; without the floor at 0 the spell would heal the monster.
    Resistant(3).resistFire = 40;
    EXPECT_EQ(WandDamageToMonster(Wand(kFire), gMonsters[3]), 0);
    // Immune to spells: nothing, whatever the wand.
    Resistant(3).immuneSpell = 1;
    Pc().heroism = 1;
    for (int w : {kCloud, kCold, kLightning, kFire, kMagma, kLaser, kMissile})
        EXPECT_EQ(WandDamageToMonster(Wand(w), gMonsters[3]), 0) << w;
}

TEST_F(MagicTest, DeathspellKillsEveryTypeButTheFiveThatResistIt) {
    for (int type = 0; type < MonsterType::Count; ++type) {
        Kind(3, kOneCell).type = static_cast<int16_t>(type);
        const bool proof = type == 4 || type == 10 || type == 13 || type == 14 || type == 15;
        EXPECT_EQ(DiesToDeathspell(gMonsters[3]), !proof) << MonsterTypeName(type);
        // The status flag holds the monster's current hit points. Placing it again on each pass
        // puts them back to 25 after a kill has left -1.
        Place(22, 22, 3, 300, 25);
        const int32_t xp = Pc().experience;
        const CellHit hit = WandHitCell(Wand(kDeath), 22, 22);
        // A monster that resists still counts as hit; only the killed field, the status flag and
        // the experience tell the two outcomes apart.
        EXPECT_TRUE(hit.monster);
        EXPECT_EQ(hit.killed, !proof) << MonsterTypeName(type);
        EXPECT_EQ(gGame.flags[300], proof ? 25 : -1) << MonsterTypeName(type);
        EXPECT_EQ(Pc().experience, proof ? xp : xp + MonsterXp(3));
        RemoveEvent(22, 22);
        // The occupancy grid is built from the events, so it is rebuilt after the removal to give
        // the next type an empty cell.
        BuildOccupancy();
    }
}

// The character's own resistances apply here. The injury mark goes by the hit points left: 17 - 10
// = 7 is below 40 / 5 = 8 and sets it, while a drop to 0 leaves it clear.
TEST_F(MagicTest, DamageToTheCharacterOnItsOwnCell) {
    Pc().resist[Resist::Fire] = 3;
    Pc().resist[Resist::Cold] = 20;
    Pc().blessed = Pc().heroism = 1;  // no bonus against oneself
    const struct {
        int wand;
        int hp, after;
        bool injured;
    } cases[] = {
        {kFire, 40, 31, false},  // Intellect 12 less fire resistance 3
        {kCold, 40, 40, false},  // the resistance outweighs it
        {kLaser, 40, 0, false},  // life stops at 0
        {kMissile, 40, 30, false},
        {kMissile, 17, 7, true},  // below a fifth of 40: seriously injured
        {kDeath, 40, 0, false},
    };
    for (const auto& c : cases) {
        // Hit points and the injury mark carry over from one hit to the next, so both are put back
        // for each row.
        Pc().hp = static_cast<int16_t>(c.hp);
        Pc().seriousInjury = 0;
        const CellHit hit = WandHitCell(Wand(c.wand), Pc().x, Pc().y);
        EXPECT_TRUE(hit.character);
        EXPECT_EQ(Pc().hp, c.after) << c.wand;
        EXPECT_EQ(Pc().seriousInjury != 0, c.injured) << c.wand;
    }
    // A spell on the next cell leaves the character alone.
    Pc().hp = 40;
    // Fireball is an area spell, but WandHitCell deals with the one cell it is given. Spreading
    // over neighbours is the business of WandArea.
    EXPECT_FALSE(WandHitCell(Wand(kFire), Pc().x + 1, Pc().y).character);
    EXPECT_EQ(Pc().hp, 40);
}

// An area spell covers the target and its eight neighbours, clipped to view indices 0 to 12. In
// the middle that is 9 cells, on an edge 2 x 3 = 6 and in a corner 2 x 2 = 4. Markers sit on the
// diagonal neighbours, so the same clipping leaves 4, 2 or 1.
TEST_F(MagicTest, TheAreaAndTheCornerMarkersAtTheViewsEdges) {
    const struct {
        int i, j;
        int cells, corners;
    } cases[] = {
        {6, 6, 9, 4}, {0, 0, 4, 1}, {12, 12, 4, 1}, {0, 12, 4, 1}, {12, 0, 4, 1}, {0, 6, 6, 2}, {6, 12, 6, 2},
    };
    // Sized for the unclipped case. The functions fill the arrays from the front and return the
    // count, so entries past it may be left from an earlier call.
    ViewCell cells[9];
    CornerMarker corners[4];
    for (const auto& c : cases) {
        EXPECT_EQ(WandArea(Wand(kFire), c.i, c.j, cells), c.cells) << c.i << "," << c.j;
        EXPECT_EQ(CornerMarkers(c.i, c.j, corners), c.corners) << c.i << "," << c.j;
        EXPECT_EQ(WandArea(Wand(kCold), c.i, c.j, cells), 1);
        EXPECT_EQ(cells[0].i, c.i);
        EXPECT_EQ(cells[0].j, c.j);
    }
    // x outermost; the corner at (0, 0) keeps only its bottom-right marker.
    ASSERT_EQ(WandArea(Wand(kFire), 0, 0, cells), 4);
    // The four cells come as (0, 0), (0, 1), (1, 0), (1, 1).
    EXPECT_EQ(cells[1].i, 0);
    EXPECT_EQ(cells[1].j, 1);
    EXPECT_EQ(cells[2].i, 1);
    ASSERT_EQ(CornerMarkers(0, 0, corners), 1);
    // The tile belongs to the corner and not to the place in the list: 825 comes first here and
    // last when all four markers fit.
    EXPECT_EQ(corners[0].tile, 825);
    EXPECT_EQ(corners[0].cell.i, 1);
    EXPECT_EQ(corners[0].cell.j, 1);
    ASSERT_EQ(CornerMarkers(6, 6, corners), 4);
    EXPECT_EQ(corners[0].tile, 822);
    EXPECT_EQ(corners[3].tile, 825);
}

// The view of the fixture starts at (14, 14).
bool gLit[13][13];
// Visibility test handed to WandTargets, in view indices. It reads a table outside the fixture,
// which SetUp does not reset, so a test must fill the table before using it.
bool Lit(int i, int j) { return gLit[i][j]; }

TEST_F(MagicTest, TheTargetList) {
    for (auto& col : gLit)
        for (bool& c : col) c = true;
    ViewCell out[kMaxWandTargets];
    EXPECT_EQ(WandTargets(14, 14, Lit, out), 0) << "none in view";

    Kind(3, kOneCell);
    // Placed first but listed second: (24, 16) is view cell (10, 2) and (16, 24) is (2, 10), and
    // the list runs by x before y, not by order of placing.
    Place(24, 16, 3, 300);
    Place(16, 24, 3, 301);
    Place(40, 40, 3, 302);  // outside the view
    ASSERT_EQ(WandTargets(14, 14, Lit, out), 2);
    EXPECT_EQ(out[0].i, 2) << "x outermost";
    EXPECT_EQ(out[0].j, 10);
    EXPECT_EQ(out[1].i, 10);
    EXPECT_EQ(out[1].j, 2);

    gLit[2][10] = false;
    ASSERT_EQ(WandTargets(14, 14, Lit, out), 1) << "an unlit monster is not listed";
    gLit[2][10] = true;

    Place(25, 16, 3, 303).condFlag = 310;  // a keeper not yet there
    // The event is active only while flag 310 equals 1. Nothing here sets that flag, so the
    // monster stays out although it has 10 hit points and stands in a lit cell.
    EventAt(25, 16)->condOp = FlagCmp::Equal;
    EventAt(25, 16)->condValue = 1;
    EXPECT_EQ(WandTargets(14, 14, Lit, out), 2) << "an inactive keeper is left out";

    // Eleven in view: ten listed.
    for (int k = 0; k < 9; ++k) Place(15 + k, 20, 3, 320 + k);
    // The nine new monsters and the first two make eleven. The list must stop at its limit, since
    // the caller's array has no room beyond it.
    EXPECT_EQ(WandTargets(14, 14, Lit, out), kMaxWandTargets);
}

TEST_F(MagicTest, ABigMonsterIsHitThroughItsAnchorAndItsKillFreesEveryCell) {
    // These are the hit points of the type. The placed monster has 8, held in flag 300, and that
    // number decides whether a missile kills it.
    Kind(5, kTwoByTwo).hitPoints = 30;
    Place(22, 22, 5, 300, 8);
    ViewCell out[kMaxWandTargets];
    ASSERT_EQ(WandTargets(14, 14, [](int, int) { return true; }, out), 1) << "listed once, by its anchor";
    EXPECT_EQ(out[0].i, 8);
    EXPECT_EQ(out[0].j, 8);

    // Only the anchor answers a hit, so a caller that passes all four cells of the monster damages
    // it once and not four times.
    const CellHit side = WandHitCell(Wand(kMissile), 23, 23);
    EXPECT_FALSE(side.monster) << "an extension cell is not hit";
    EXPECT_EQ(gGame.flags[300], 8);

    const CellHit hit = WandHitCell(Wand(kMissile), 22, 22);
    EXPECT_TRUE(hit.killed);
    // The full damage is reported, not the 8 hit points that were left to lose.
    EXPECT_EQ(hit.monsterDamage, 10);
    // The test does not rebuild the grid here; the kill itself has to free the anchor and the
    // three extension cells.
    for (int x = 22; x < 24; ++x)
        for (int y = 22; y < 24; ++y) EXPECT_EQ(At(x, y), Occupant::Free) << x << "," << y;

    // A monster already dead or not active is not hit again.
    Place(30, 30, 3, 301, 0);
    EXPECT_FALSE(WandHitCell(Wand(kMissile), 30, 30).monster);
}

// Cold does 12 - 3 = 9, leaving 11 of 20. The laser's 50 then kills, and the flag becomes the
// death mark -1, not 11 - 50. The kill action must wait for that second hit.
TEST_F(MagicTest, AMonsterHitButNotKilledKeepsTheRest) {
    Resistant(3).hitPoints = 20;
    Place(22, 22, 3, 300, 20);
    Event& ev = *EventAt(22, 22);
    ev.npc.killFlag = 301;
    ev.npc.killOp = FlagOp::Set;
    ev.npc.killValue = 7;
    const CellHit hit = WandHitCell(Wand(kCold), 22, 22);
    EXPECT_EQ(hit.monsterDamage, 9);
    EXPECT_FALSE(hit.killed);
    EXPECT_EQ(gGame.flags[300], 11);
    EXPECT_EQ(gGame.flags[301], 0);
    EXPECT_TRUE(WandHitCell(Wand(kLaser), 22, 22).killed);
    EXPECT_EQ(gGame.flags[300], -1);
    EXPECT_EQ(gGame.flags[301], 7) << "the kill action";
}

// Spells 0 to 4 answer to cloud, cold, lightning, fire and missile in that order. The laser, magma
// and deathspell rows show that those wands do not set off the events they are tried on.
TEST_F(MagicTest, UseSpellEventsAnswerTheirOwnWandWhileActive) {
    const struct {
        int spell, wand;
        bool active, fires;
    } cases[] = {
        {0, kCloud, true, true},   {1, kCold, true, true},     {2, kLightning, true, true},
        {3, kFire, true, true},    {4, kMissile, true, true},  {3, kCold, true, false},
        {3, kFire, false, false},  {0, kLaser, true, false},   {1, kMagma, true, false},
        {4, kDeath, true, false},
    };
    for (const auto& c : cases) {
        gGame.flags[400] = gGame.flags[401] = 0;
        gGame.flags[402] = c.active ? 0 : 1;
        Event& ev = Put(25, 25, EventType::UseSpell);
        ev.useSpell = {static_cast<int16_t>(c.spell), 400, FlagOp::Set, 3};
        ev.condFlag = 402;
        ev.condOp = FlagCmp::Equal;
        ev.condValue = 0;
        // The done action reads the success: success first, then done.
        ev.doneFlag = 400;
        ev.doneOp = FlagOp::Add;
        ev.doneValue = 1;
        const CellHit hit = WandHitCell(Wand(c.wand), 25, 25);
        EXPECT_EQ(gGame.flags[400], c.fires ? 4 : 0) << "spell " << c.spell << " wand " << c.wand;
        EXPECT_EQ(hit.event, c.fires) << "spell " << c.spell << " wand " << c.wand;
    }
}

// A fire's flag is 0 while it burns and 1 once it is out, and a second cold ray then reports no
// event. A toggle needs the matching pair: cold with freezeWater, or magma with solidifyLava.
TEST_F(MagicTest, ColdPutsOutFireAndOpensOnlyTheTogglesMadeForIt) {
    Put(25, 25, EventType::Fire).fire.fireFlag = 500;
    for (int w : {kFire, kCloud, kMagma, kLightning, kMissile}) EXPECT_FALSE(WandHitCell(Wand(w), 25, 25).event);
    EXPECT_EQ(gGame.flags[500], 0) << "only cold puts a fire out";
    EXPECT_TRUE(WandHitCell(Wand(kCold), 25, 25).event);
    EXPECT_EQ(gGame.flags[500], 1);
    EXPECT_FALSE(WandHitCell(Wand(kCold), 25, 25).event) << "a fire already out is not struck again";

    const struct {
        bool freeze, lava;
        int wand;
        bool opens;
    } cases[] = {
        {true, false, kCold, true},   {false, true, kMagma, true},  {false, false, kCold, false},
        {false, false, kMagma, false}, {true, false, kMagma, false}, {false, true, kCold, false},
        {true, true, kFire, false},
    };
    for (const auto& c : cases) {
        gGame.flags[501] = 0;
        Event& t = Put(26, 26, EventType::Toggle);
        t.toggle.toggleFlag = 501;
        t.toggle.freezeWater = c.freeze;
        t.toggle.solidifyLava = c.lava;
        const CellHit hit = WandHitCell(Wand(c.wand), 26, 26);
        EXPECT_EQ(gGame.flags[501], c.opens ? 1 : 0)
            << "wand " << c.wand << (c.freeze ? " ice" : "") << (c.lava ? " lava" : "");
        EXPECT_EQ(hit.event, c.opens) << "wand " << c.wand;
    }
}

TEST_F(MagicTest, WhereTheTeleportMayLand) {
    Kind(3, kOneCell);
    Kind(5, kTwoByTwo);
    Place(30, 30, 5, 300);
    Put(22, 22, EventType::Text);
    // Comes before the block and boat below, which are written straight into the grid and have no
    // event from which a rebuild could restore them.
    BuildOccupancy();
    gOccupancy[24][24] = {Occupant::Block, -1, -1};
    gOccupancy[25][25] = {Occupant::Boat, -1, -1};
    gLevel.accessLayer[26][26] = Access::Wall;
    gLevel.accessLayer[27][27] = Access::Blocked;
    gLevel.accessLayer[28][28] = Access::Overhang;
    gLevel.accessLayer[29][29] = Access::Water;
    const struct {
        int x, y;
        bool visible, allowed;
        const char* what;
    } cases[] = {
        {21, 21, true, true, "open ground"},    {21, 21, false, false, "out of sight"},
        {22, 22, true, false, "an event"},      {24, 24, true, false, "a block"},
        {25, 25, true, false, "a boat"},        {26, 26, true, false, "a wall"},
        {27, 27, true, false, "blocked"},       {28, 28, true, true, "an overhang"},
        {29, 29, true, false, "water"},         {30, 30, true, false, "a monster's anchor"},
        {31, 31, true, false, "a monster's other cell"}, {31, 30, true, false, "a monster's other cell"},
        {-1, 5, true, false, "off the map"},
    };
    // A cell must pass every check: on the map, in sight, no event, nothing in the grid and ground
    // that allows it. The position off the map has to be refused before it is used as an index.
    for (const auto& c : cases) EXPECT_EQ(TeleportCellAllowed(c.x, c.y, c.visible), c.allowed) << c.what;
}

// The zone can change the answer within one level: level 19 leads to map 43 from zone 0 but to map
// 1 from zone 5. On level 63 the caller matters too, with map 43 for prayer and map 1 otherwise.
// Some places give no destination, and a level outside the listed cases, even -3, falls back to
// map 1.
TEST_F(MagicTest, TheRecallTableSharedWithPrayer) {
    const struct {
        int level, zone;
        bool prayer;
        int map;  // -1: none
    } cases[] = {
        {19, 5, false, 1},  {19, 0, false, 43}, {43, 0, false, 43}, {44, 3, false, 43}, {49, 0, false, 43},
        {60, 0, false, 43}, {61, 0, true, 43},  {63, 0, false, 1},  {63, 0, true, 43},  {64, 2, true, 43},
        {45, 2, false, 1},  {45, 0, false, -1}, {45, 3, true, -1},  {50, 0, false, 58}, {58, 0, false, 58},
        {59, 0, true, 58},  {62, 0, false, 58}, {57, 0, false, -1}, {57, 0, true, -1},  {57, 1, false, 58},
        {1, 0, false, 1},   {7, 4, true, 1},    {-3, 0, false, 1},
    };
    for (const auto& c : cases) {
        const auto d = RecallDestination(c.level, c.zone, c.prayer);
        // Stops the test on a mismatch, so the destination is not read when there is none.
        ASSERT_EQ(d.has_value(), c.map != -1) << c.level << " zone " << c.zone;
        if (!d) continue;
        EXPECT_EQ(d->map, c.map) << c.level << " zone " << c.zone;
        // The landing cell depends on the map alone: (38, 15) on map 1, (8, 45) on map 43 and (11,
        // 24) on map 58.
        const int x = c.map == 1 ? 38 : c.map == 43 ? 8 : 11, y = c.map == 1 ? 15 : c.map == 43 ? 45 : 24;
        EXPECT_EQ(d->x, x);
        EXPECT_EQ(d->y, y);
    }
}

// In the turn counters 0 means no limit and -1 marks the lasting favour. The scroll clears a
// running count of 12 but must leave -1 as it is.
TEST_F(MagicTest, LastingFavourOutlivesTheHeroismScroll) {
    Pc().heroismTurns = 12;
    ScrollHeroism();
    EXPECT_EQ(Pc().heroism, 1);
    EXPECT_EQ(Pc().heroismTurns, 0) << "no turn limit";
    LastingFavour();
    ScrollHeroism();
    EXPECT_EQ(Pc().heroismTurns, -1) << "a scroll does not shorten the goddess's favour";
    EXPECT_EQ(Pc().blessTurns, -1);
    EXPECT_EQ(Pc().blessed, 1);

    Put(21, 21, EventType::Text).text.fluteEffect = 1;
    Put(22, 21, EventType::Text);
    // The event type has to be checked before the flute word is read, as another type can hold a 1
    // in the same place.
    Put(23, 21, EventType::Fire).p[4] = 1;  // the same word of another type
    EXPECT_TRUE(FluteHeardAt(21, 21));
    EXPECT_FALSE(FluteHeardAt(22, 21));
    EXPECT_FALSE(FluteHeardAt(23, 21));
    // No event stands here, and the answer must simply be false.
    EXPECT_FALSE(FluteHeardAt(24, 21));
}

TEST_F(MagicTest, TheInitiationSequence) {
    Initiation s{};
    EXPECT_FALSE(InitiationSolved(s));
    // A node counts from 0 to 6, so the seventh step brings it back to 0. The solution below
    // relies on this, as it counts up from an untouched board.
    for (int k = 0; k < 7; ++k) AdvanceNode(s, 1, 1);
    EXPECT_EQ(s.node[1][1], 0) << "six wraps to nothing";
    AdvanceNode(s, 4, 0);  // off the board: ignored
    AdvanceNode(s, 0, -1);
    // Indexed by column and then row, like the node array. Each number is how many steps the node
    // needs from 0.
    const int8_t solution[4][3] = {{2, 0, 2}, {1, 3, 4}, {0, 5, 3}, {1, 2, 6}};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < solution[c][r]; ++k) AdvanceNode(s, c, r);
    EXPECT_TRUE(InitiationSolved(s));
    // This node stands at 6, so one more step wraps it to 0 and the board is no longer solved.
    AdvanceNode(s, 3, 2);
    EXPECT_FALSE(InitiationSolved(s));
}

TEST_F(MagicTest, MagicItemsAreTheScrollsAndTheTwoDevices) {
    for (int item : {42, 43, 44, 47, 132}) gItems[item].type = ItemType::Scroll;
    gItems[16].type = ItemType::Potion;
    gItems[54].type = ItemType::Wand;
    // Item 16 is also a potion and is refused below, so 244 must be recognised by its number.
    gItems[244].type = ItemType::Potion;  // the devices whatever their type
    for (int item : {42, 43, 44, 47, 132}) EXPECT_TRUE(IsMagicItem(item)) << item;
    for (int item : {244, 277}) EXPECT_TRUE(IsMagicItem(item)) << item;
    // -1 and 9999 are not valid item numbers and must be turned away before the item table is
    // read.
    for (int item : {16, 54, -1, 0, 9999}) EXPECT_FALSE(IsMagicItem(item)) << item;
}

}  // namespace
}  // namespace monstertest

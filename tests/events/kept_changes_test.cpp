// What the player changes in a level, made the way play makes it, then a
// quick save, the program's state wiped as at a fresh start, and a restore:
// the change must still be there. Leaving the level and coming back keeps
// what lives in the flags; the simple doors and the blocks start again from
// the level as built.
#include <functional>

#include "data/restore.h"
#include "event_fixture.h"
#include "events/dispatcher.h"
#include "events/doors.h"
#include "events/field_actions.h"
#include "events/script.h"
#include "game/travel.h"
#include "rules/items.h"
#include "rules/magic.h"
#include "../rules/monster_fixture.h"

namespace playtest {
namespace {

constexpr int kGold = 144, kTools = 48, kIdol = 30, kFullBucket = 218, kEmptyBucket = 217, kColdRay = 54;

class KeptChangesTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        NameItem(kGold, "Gold Coins", ItemType::Gold);
        NameItem(kTools, "Thieves' Tools", ItemType::Tool);
        NameItem(kIdol, "Silver Idol", ItemType::Quest);
        NameItem(kFullBucket, "Bucket of Water", ItemType::Tool);
        NameItem(kEmptyBucket, "Empty Bucket", ItemType::Tool);
    }
    // A fresh program run: nothing of the game or the level is left in memory.
    static void WipeAsAtStart() {
        ResetGameState();
        ResetLevel();
        ClearOccupancy();
    }
};

struct Case {
    const char* what;
    std::function<void()> build;  // the level as its author made it
    std::function<void()> ready;  // the character, once the game has begun
    std::function<void()> play;
    std::function<bool()> changed;
    bool keptAfterLeaving;  // true: kept when the level is left and entered again
    bool inRecord;          // true: kept by a save of the game record alone
};

TEST_F(KeptChangesTest, WhatPlayChangesOutlastsASaveAndRestore) {
    const Case cases[] = {
        {"a chest of gold emptied",
         [] {
             Event e = NewEvent(EventType::Chest);
             e.chest = {0, 320, 2, 15, 10, 0, 410, {}};
             e.chest.item[0] = {kGold, 0, 75};
             Access(11, 10, Access::Wall);
             Put(11, 10, e);
         },
         [] { Flag(320) = 2; },
         [this] { Play("press Right\npress E\npress 1\npress D\n"); },
         [] { return IsFloorEmpty(EventType::Chest, 11, 10, 1) == 1 && Flag(320) == 1; }, true, true},
        {"a quest item taken from the floor",
         [] {
             Event e = NewEvent(EventType::Item);
             e.item = {0, 420, kIdol, 0, 0};
             Access(10, 11, Access::Wall);
             Put(10, 11, e);
         },
         [] {}, [this] { Play("press Down\npress I\npress 1\npress D\n"); },
         [] { return IsFloorEmpty(EventType::Item, 10, 11, 0) == 1 && Carried(kIdol) == 1; }, true, true},
        {"a guardian killed",
         [] {
             monstertest::PlainGoblin(3, monstertest::kOneCell).hitPoints = 2;
             gMonsters[3].attackType = AttackType::None;
             gMonsters[3].combat = 4;
             PutMonster(11, 10, 3, 2, 300, 2);
         },
         [] {
             Flag(300) = 2;
             Pc().hardness = 0;  // every blow hits
             Pc().combatSpeed = 4;
             Pc().stats[Stat::Strength] = 4;
             Pc().damage = 1;
         },
         [this] { Play("press Right\nwait 2000\npress Right\nwait 2000\n"); },
         [] { return Flag(300) == -1 && gOccupancy[11][10].kind == Occupant::Free; }, true, true},
        {"a trap sprung",
         [] {
             Event& e = Put(11, 10, EventType::Trap);
             e.trap = {5, 1, 1, 1, 60};
         },
         [] {}, [this] { Play("press Right\nwait 5\npress L\n"); },
         [] { return Flag(60) == -1; }, true, true},
        {"a trap removed",
         [] {
             Event& e = Put(11, 10, EventType::Trap);
             e.trap = {1, 4, 1, 1, 61};
         },
         [] {
             Carry(kTools);
             Pc().stats[Stat::Dexterity] = 10;
         },
         [this] { Run("press Right\npress L\n", [] { DirectionAction(1); }); },
         [] { return Flag(61) == -1; }, true, true},
        {"a hole dug",
         [] {
             Event& e = Put(11, 10, EventType::Dig);
             e.dig.dugFlag = 80;
         },
         [] {}, [this] { Run("press Right\n", [] { DirectionAction(2); }); },
         [] { return Flag(80) == 1; }, true, true},
        {"a fire put out",
         [] { Put(11, 10, EventType::Fire).fire.fireFlag = 350; },
         [] { Carry(kFullBucket); },
         [this] { Play("press Right\nwait 5\n"); },
         [] { return Flag(350) == 1 && !CellSolidToTouch(11, 10); }, true, true},
        {"a cracked wall broken through",
         [] {
             Event e = NewEvent(EventType::Crack);
             e.crack = {20, 310, 9};
             Put(11, 10, e);
         },
         [] { Pc().stats[Stat::Strength] = 20; },
         [this] { Play("press Right\npress B\nwait 5\n"); },
         [] { return Flag(310) == 1 && !CellSolidToTouch(11, 10); }, true, true},
        {"a portcullis raised by its lever",
         [] {
             Event& lever = PutEast(EventType::Switch);
             lever.switchEv = {0, 500, 1, 501, FlagOp::Set, 1, 0};
             Event gate = NewEvent(EventType::Toggle);
             gate.toggle = {501, FlagCmp::Equal, 0, 9, 0, 0, 0};
             gate.activeText = 5;
             Put(10, 11, gate);
         },
         [] {}, [this] { Play("press Right\npress P\n"); },
         [] { return Flag(501) == 1 && ToggleWallTile(*EventAt(10, 11)) == 0 && !CellSolidToTouch(10, 11); },
         true, true},
        {"icy water frozen by a cold ray",
         [] {
             Event gate = NewEvent(EventType::Toggle);
             gate.toggle = {502, FlagCmp::Equal, 0, 9, 1, 1, 0};
             Access(11, 10, Access::Water);
             Put(11, 10, gate);
         },
         [] {}, [] { WandHitCell(*FindWandSpell(kColdRay), 11, 10); },
         [] { return Flag(502) == 1 && ToggleWallTile(*EventAt(11, 10)) == 0; }, true, true},
        {"a flag set by a script",
         [] {
             Script& s = gLevel.scripts[0];
             s.opcode[0] = Op::Sef;
             s.operand[0][0] = 450;
             s.operand[0][1] = FlagOp::Set;
             s.operand[0][2] = 1;
             s.opcode[1] = Op::End;
             Access(11, 10, Access::Wall);
             Put(11, 10, EventType::Script);
         },
         [] {}, [this] { Run("press Enter\n", [] { RunScript(0, 11, 10); }); },
         [] { return Flag(450) == 1; }, true, true},
        {"a simple door opened",
         [] { Put(11, 10, EventType::SimpleDoor); },
         [] {}, [this] { Play("press Right\nwait 5\n"); },
         [] { return EventAt(11, 10)->simpleDoor.open == 1; }, false, false},
        {"a block pushed",
         [] { Put(11, 10, EventType::Push).push.wallTile = 9; },
         [] {}, [this] { Play("press Right\nwait 5\n"); },
         [] { return gOccupancy[12][10].kind == Occupant::Block && gOccupancy[11][10].kind == Occupant::Free; },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshLevel();
        c.build();
        StartHere(1, 10, 10);
        c.ready();
        ASSERT_FALSE(c.changed()) << "not before play";
        c.play();
        ASSERT_TRUE(c.changed()) << "play made the change";

        Play("press Ctrl+F\npress Enter\n");
        std::string saved;
        ASSERT_EQ(ReadWholeFile(SavePath(0), saved, kSaveFileSize), ReadStatus::Ok);
        ASSERT_EQ(saved.size(), static_cast<size_t>(kSaveFileSize));
        WipeAsAtStart();
        ASSERT_TRUE(LoadGame(0));
        EXPECT_TRUE(c.changed()) << "after a restore";

        // A save from before the door block holds all but the doors.
        ASSERT_TRUE(WriteFileAtomic(SavePath(1), saved.substr(0, kGameStateSize)));
        WipeAsAtStart();
        ASSERT_TRUE(LoadGame(1));
        EXPECT_EQ(c.changed(), c.inRecord) << "after a restore of the record alone";

        ASSERT_TRUE(LoadGame(0));
        ASSERT_TRUE(TeleportTo(2, 10, 10, true));
        ASSERT_EQ(Pc().level, 2);
        ASSERT_TRUE(TeleportTo(1, 10, 10, true));
        EXPECT_EQ(c.changed(), c.keptAfterLeaving) << "after leaving the level and coming back";
    }
}

}  // namespace
}  // namespace playtest

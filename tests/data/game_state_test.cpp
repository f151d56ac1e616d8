/*
 * Tests saving and loading of games, the save index and the state of doors and monsters that a
 * load brings back. The usual pattern is to build a game with MakeGame, save it, spoil the memory
 * or the files on disk and load again. A refused LoadGame must leave gGame unchanged; the index
 * SaveList.dat must agree with the save files and is rebuilt from them when it doesn't. Failures
 * are provoked with SetWriteFailureAfter and read back from DataCapture.
 */
#include <algorithm>
#include <cstring>

#include "data_fixture.h"
#include "data/restore.h"
#include "events/event.h"

namespace {

class GameStateTest : public DataTest {
protected:
    // The base set-up runs first, so tables and backpack are filled after its reset.
    void SetUp() override
    {
        DataTest::SetUp();
        FillDefaultItems();
        FillDefaultMonsters();
        EmptyBackpack();
    }
    static void EmptyBackpack()
    {
        Character& pc = gGame.pc;
        for (auto& e : pc.backpack) e = {-1, -1, -1};
        // All bits set reads as -1 in a signed integer of any width, so the cells match the empty
        // entries above.
        std::memset(pc.backpackGrid, 0xFF, sizeof pc.backpackGrid);
    }

    // A character standing on level 1 (which exists), with some state.
    void MakeGame(const char* name)
    {
        ClearEvents();
        NewLevel(1);
        ASSERT_TRUE(SaveLevelFile(LevelPath(1)));
        SetFixedString(gGame.pc.name, name);
        gGame.pc.level = 1;
        gGame.pc.x = 10;
        gGame.pc.y = 12;
        gGame.pc.gold = 1234;
        // Values at high indexes show whether the far parts of these arrays reach the file.
        gGame.flags[4999] = -7;
        gGame.automap[64][49][49] = kAutomapSeen;
        BuildOccupancy();
    }
};

TEST_F(GameStateTest, SaveRestoreSaveGivesIdenticalFiles)
{
    MakeGame("Alda");
    Event ev = NewEvent(EventType::Npc);
    // The NPC is added after MakeGame wrote the level, so the level file doesn't hold it. Its flag
    // isn't -1, so BuildOccupancy gives it its cell.
    ev.npc.statusFlag = 20;
    SetEventAt(30, 30, ev);
    BuildOccupancy();
    gGame.saveSlot = 2;
    ASSERT_TRUE(SaveGame(true, 2));
    EXPECT_EQ(DataCapture::messages.at(0), "     - Game Saved! -");
    std::string first = ReadFile(SavePath(2));
    EXPECT_EQ(first.size(), static_cast<size_t>(kSaveFileSize));
    EXPECT_EQ(FilesIn("SaveGames"), std::vector<std::string>{"save2.sav"});

    // Both are wiped, so what the checks below find has come through LoadGame.
    ResetGameState();
    ClearOccupancy();
    ASSERT_TRUE(LoadGame(2));
    EXPECT_EQ(FixedString(gGame.pc.name), "Alda");
    EXPECT_EQ(gGame.pc.gold, 1234);
    EXPECT_EQ(gGame.flags[4999], -7);
    EXPECT_EQ(gOccupancy[30][30].kind, Occupant::Monster);
    ASSERT_TRUE(SaveGame(false, 2));
    // Byte equality covers the fields that aren't checked one by one: a field lost in the load
    // would differ in the second file.
    EXPECT_TRUE(ReadFile(SavePath(2)) == first);
}

TEST_F(GameStateTest, RestoreOpensDoorsUnderMonstersAndTheCharacter)
{
    MakeGame("Bren");
    Event door = NewEvent(EventType::SimpleDoor);  // closed in the level file
    SetEventAt(5, 5, door);
    SetEventAt(6, 6, door);
    SetEventAt(10, 12, door);  // the character's cell
    ASSERT_TRUE(SaveLevelFile(LevelPath(1)));
    // A monster had walked into the door at (5, 5).
    gOccupancy[5][5] = {Occupant::Monster, 20, 20};
    // The door at (5, 5) is closed in memory too, so its open state after the load follows from
    // the monster standing in it and not from a saved door state.
    ASSERT_TRUE(SaveGame(false, 0));
    ResetLevel();
    ASSERT_TRUE(LoadGame(0));
    EXPECT_EQ(EventAt(5, 5)->simpleDoor.open, 1);
    EXPECT_EQ(EventAt(6, 6)->simpleDoor.open, 0);
    EXPECT_EQ(EventAt(10, 12)->simpleDoor.open, 1);
}

TEST_F(GameStateTest, DoorsComeBackAsTheyWereLeft)
{
    MakeGame("Dara");
    Event door = NewEvent(EventType::SimpleDoor);
    SetEventAt(5, 5, door);    // shut in the level file, opened in play
    SetEventAt(6, 6, door);    // shut and left shut
    door.simpleDoor.open = 1;
    SetEventAt(7, 7, door);    // open in the level file, shut in play
    ASSERT_TRUE(SaveLevelFile(LevelPath(1)));
    EventAt(5, 5)->simpleDoor.open = 1;
    EventAt(7, 7)->simpleDoor.open = 0;
    ASSERT_TRUE(SaveGame(false, 0));
    const std::string saved = ReadFile(SavePath(0));

    ResetLevel();
    ASSERT_TRUE(LoadGame(0));
    EXPECT_EQ(EventAt(5, 5)->simpleDoor.open, 1);
    EXPECT_EQ(EventAt(6, 6)->simpleDoor.open, 0);
    EXPECT_EQ(EventAt(7, 7)->simpleDoor.open, 0);

    // A save from before the door block loads, with the doors as built.
    WriteFile(SavePath(0), saved.substr(0, kGameStateSize));
    ResetLevel();
    ASSERT_TRUE(LoadGame(0));
    EXPECT_EQ(FixedString(gGame.pc.name), "Dara");
    EXPECT_EQ(EventAt(5, 5)->simpleDoor.open, 0);
    EXPECT_EQ(EventAt(7, 7)->simpleDoor.open, 1);

    // A door the level no longer has is not brought back.
    ClearEvents();
    // The level file now has no doors while the save still records them.
    ASSERT_TRUE(SaveLevelFile(LevelPath(1)));
    WriteFile(SavePath(0), saved);
    ASSERT_TRUE(LoadGame(0));
    EXPECT_EQ(EventAt(5, 5), nullptr);
}

TEST_F(GameStateTest, DamagedOrMissingSavesAreRefused)
{
    MakeGame("Cato");
    ASSERT_TRUE(SaveGame(false, 1));
    std::string good = ReadFile(SavePath(1));
    // Differs from the 1234 in the save, so a load that copied anything before refusing would show
    // in memory.
    gGame.pc.gold = 99;
    GameState before = gGame;
    std::string badDoors = good;
    badDoors[kGameStateSize] = 'X';  // the door block's tag
    std::string oddDoor = good;
    // A value inside the door block that the loader doesn't accept, behind a correct tag.
    oddDoor[kGameStateSize + 100] = 9;
    // Cut short, one byte too long, empty, wrong tag, odd door value: the sizes and the contents
    // must be checked before gGame is touched.
    for (std::string bad : {good.substr(0, 190335), good + "z", std::string(), badDoors, oddDoor}) {
        WriteFile(SavePath(1), bad);
        DataCapture::problems.clear();
        EXPECT_FALSE(LoadGame(1));
        EXPECT_TRUE(ProblemMentions("SaveGames/save1.sav"));
        EXPECT_EQ(std::memcmp(&before, &gGame, sizeof gGame), 0);
    }
    DataCapture::problems.clear();
    EXPECT_FALSE(LoadGame(5));
    EXPECT_TRUE(ProblemMentions("SaveGames/save5.sav"));
    EXPECT_FALSE(LoadGame(9));
    EXPECT_FALSE(LoadGame(-1));

    // A save standing on a level that is gone changes nothing either.
    std::string onMissing = good;
    int16_t level = 55;
    // The offset inside Character is used as a file offset, which holds because the character
    // stands at the start of the save.
    std::memcpy(onMissing.data() + offsetof(Character, level), &level, 2);
    WriteFile(SavePath(1), onMissing);
    DataCapture::problems.clear();
    EXPECT_FALSE(LoadGame(1));
    EXPECT_EQ(std::memcmp(&before, &gGame, sizeof gGame), 0);
    // ...and says so: the player would otherwise see nothing happen.
    EXPECT_TRUE(ProblemMentions("level 55, which could not be loaded")) << ::testing::PrintToString(DataCapture::problems);
}

TEST_F(GameStateTest, NewCharacterTakesLowestFreeSlotAndDeleteFreesIt)
{
    const char* names[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
        MakeGame(names[i]);
        ASSERT_TRUE(SaveNewCharacter());
        EXPECT_EQ(gGame.saveSlot, i);
    }
    EXPECT_EQ(ReadFile(Path("SaveGames/SaveList.dat")).size(), 316u);
    ResetGameState();
    ASSERT_TRUE(LoadSaveList());
    EXPECT_EQ(UsedSaveSlots(), 3);
    EXPECT_EQ(FixedString(gSaveIndex.slotName[1]), "Two");

    // DeleteSave changes both through references: on No the selection stays, on Yes it becomes -1
    // and the count drops by one.
    int selected = 1, used = 3;
    DataCapture::answer = false;
    EXPECT_FALSE(DeleteSave(selected, used));
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(FileExists(SavePath(1)));
    DataCapture::answer = true;
    ASSERT_TRUE(DeleteSave(selected, used));
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(used, 2);
    EXPECT_FALSE(FileExists(SavePath(1)));
    ASSERT_TRUE(LoadSaveList());
    EXPECT_EQ(gSaveIndex.used[1], 0);
    EXPECT_EQ(FixedString(gSaveIndex.slotName[1]), "empty");

    MakeGame("Four");
    ASSERT_TRUE(SaveNewCharacter());
    // Slot 1 was freed while 2 is still in use, so the lowest free slot is taken and not the next
    // after the last.
    EXPECT_EQ(gGame.saveSlot, 1);
    ASSERT_TRUE(LoadSaveList());
    EXPECT_EQ(FixedString(gSaveIndex.slotName[1]), "Four");
    EXPECT_EQ(gSaveIndex.used[1], 1);
    ResetGameState();
    ASSERT_TRUE(LoadGame(1));
    EXPECT_EQ(FixedString(gGame.pc.name), "Four");
    EXPECT_EQ(SaveFileName(0), "SaveGames/save0.sav");
    EXPECT_EQ(SaveFileName(8), "SaveGames/save8.sav");
}

TEST_F(GameStateTest, SlotIsMarkedUsedOnlyOnceItsSaveIsOnDisk)
{
    MakeGame("Dara");
    ASSERT_TRUE(LoadSaveList());  // writes a fresh index
    std::string index = ReadFile(Path("SaveGames/SaveList.dat"));
    // 1000 bytes stop the save file but would let the 316 bytes of the index through. An unchanged
    // index therefore shows that the save is written first.
    SetWriteFailureAfter(1000);
    EXPECT_FALSE(SaveNewCharacter());
    SetWriteFailureAfter(-1);
    EXPECT_TRUE(ReadFile(Path("SaveGames/SaveList.dat")) == index);
    EXPECT_EQ(gSaveIndex.used[0], 0);
    EXPECT_FALSE(FileExists(SavePath(0)));
    EXPECT_FALSE(DataCapture::problems.empty());
}

TEST_F(GameStateTest, LostIndexIsRebuiltFromTheSaves)
{
    MakeGame("Eira");
    ASSERT_TRUE(SaveNewCharacter());
    MakeGame("Finn");
    ASSERT_TRUE(SaveNewCharacter());
    // A missing index is rebuilt without an error, so the load returns true.
    std::filesystem::remove(Path("SaveGames/SaveList.dat"));
    ASSERT_TRUE(LoadSaveList());
    EXPECT_EQ(UsedSaveSlots(), 2);
    EXPECT_EQ(FixedString(gSaveIndex.slotName[1]), "Finn");
    EXPECT_TRUE(FileExists(Path("SaveGames/SaveList.dat")));

    // An index of the wrong size is rebuilt too, but the load returns false and reports it.
    WriteFile(Path("SaveGames/SaveList.dat"), "short");
    DataCapture::problems.clear();
    EXPECT_FALSE(LoadSaveList());
    EXPECT_TRUE(ProblemMentions("SaveGames/SaveList.dat"));
    EXPECT_EQ(UsedSaveSlots(), 2);
    EXPECT_EQ(FirstFreeSaveSlot(), 2);
    // Written back rebuilt, so the next screen reads it without a word.
    EXPECT_EQ(ReadFile(Path("SaveGames/SaveList.dat")).size(), 316u);
    DataCapture::problems.clear();
    EXPECT_TRUE(LoadSaveList());
    EXPECT_TRUE(DataCapture::problems.empty());
}

// An index of the right size whose contents disagree with the save files.
TEST_F(GameStateTest, DamagedIndexContentsAreMatchedToTheSaveFiles)
{
    MakeGame("Gwen");
    ASSERT_TRUE(SaveNewCharacter());  // slot 0
    MakeGame("Hal");
    ASSERT_TRUE(SaveNewCharacter());  // slot 1
    ASSERT_TRUE(LoadSaveList());
    const SaveIndex good = gSaveIndex;
    struct Case {
        const char* what;
        void (*damage)(SaveIndex&);
        const char* name0;
    } cases[] = {
        {"used slot marked free", [](SaveIndex& ix) { ix.used[0] = 0; }, "Gwen"},
        {"odd used value", [](SaveIndex& ix) { ix.used[0] = 7; }, "Gwen"},
        {"free slot marked used", [](SaveIndex& ix) { ix.used[4] = 1; }, "Gwen"},
        {"name without terminator", [](SaveIndex& ix) { std::memset(ix.slotName[0], 'x', 31); }, "Gwen"},
        {"unprintable name", [](SaveIndex& ix) { ix.slotName[0][1] = '\x07'; }, "Gwen"},
    };
    for (const auto& c : cases) {
        SaveIndex bad = good;
        c.damage(bad);
        WriteFile(Path("SaveGames/SaveList.dat"), std::string(reinterpret_cast<const char*>(&bad), sizeof bad));
        ResetGameState();
        DataCapture::problems.clear();
        EXPECT_FALSE(LoadSaveList()) << c.what;
        EXPECT_EQ(DataCapture::problems.size(), 1u) << c.what;
        EXPECT_EQ(UsedSaveSlots(), 2) << c.what;
        // Slot 4 has no save file, so the index can't keep it in use.
        EXPECT_EQ(gSaveIndex.used[4], 0) << c.what;
        EXPECT_EQ(FixedString(gSaveIndex.slotName[0]), c.name0) << c.what;
        EXPECT_EQ(FixedString(gSaveIndex.slotName[1]), "Hal") << c.what;
        // Reported once: the index on disk is mended.
        DataCapture::problems.clear();
        EXPECT_TRUE(LoadSaveList()) << c.what;
        EXPECT_TRUE(DataCapture::problems.empty()) << c.what;
    }
    // The next new character takes a free slot, not Gwen's.
    SaveIndex bad = good;
    // Taken at its word, this index would offer slot 0 and the new save would replace Gwen's;
    // slots 0 and 1 have files, so slot 2 is used.
    bad.used[0] = 0;
    WriteFile(Path("SaveGames/SaveList.dat"), std::string(reinterpret_cast<const char*>(&bad), sizeof bad));
    MakeGame("Ivo");
    ASSERT_TRUE(SaveNewCharacter());
    EXPECT_EQ(gGame.saveSlot, 2);
    ASSERT_TRUE(LoadGame(0));
    EXPECT_EQ(FixedString(gGame.pc.name), "Gwen");
}

// The save file lands but the index write fails (a nearly full disk):
// neither remains, and a file the index missed is claimed on the next start.
TEST_F(GameStateTest, FailedIndexWriteLeavesNoUnclaimedSave)
{
    MakeGame("Jory");
    ASSERT_TRUE(LoadSaveList());
    // The second argument limits the failure to the index, so save0.sav itself is written and then
    // has to be removed again.
    SetWriteFailureAfter(10, "SaveList.dat");
    EXPECT_FALSE(SaveNewCharacter());
    SetWriteFailureAfter(-1);
    EXPECT_FALSE(FileExists(SavePath(0)));
    EXPECT_EQ(gSaveIndex.used[0], 0);
    ASSERT_EQ(DataCapture::problems.size(), 1u);
    EXPECT_NE(DataCapture::problems[0].find("not saved"), std::string::npos) << DataCapture::problems[0];

    // Saving onto a used slot under a new name: the game is saved, the old name kept.
    ASSERT_TRUE(SaveNewCharacter());
    DataCapture::problems.clear();
    gGame.pc.gold = 77;
    SetWriteFailureAfter(10, "SaveList.dat");
    // True, because the game itself reached the disk; the failed rename of the slot is reported
    // and undone in memory.
    EXPECT_TRUE(SaveGameAs(0, "Renamed"));
    SetWriteFailureAfter(-1);
    EXPECT_EQ(FixedString(gSaveIndex.slotName[0]), "Jory");
    EXPECT_EQ(DataCapture::problems.size(), 1u);

    // A save file written by an older build that died before its index.
    std::filesystem::copy_file(SavePath(0), SavePath(3));
    ResetGameState();
    // The index has slot 3 free, a disagreement with the files for which LoadSaveList returns
    // false; only the repair matters here.
    LoadSaveList();
    EXPECT_EQ(gSaveIndex.used[3], 1);
    EXPECT_EQ(FixedString(gSaveIndex.slotName[3]), "Jory");
}

TEST_F(GameStateTest, StaleTemporariesOfKilledSavesAreRemoved)
{
    MakeGame("Kit");
    ASSERT_TRUE(SaveNewCharacter());
    // A temporary is the file's name, a dot and six characters. The eight characters of toolong1
    // don't fit that, and notes.txt isn't a save, so both stay.
    WriteFile(Path("SaveGames/save0.sav.Ab12Cd"), "half");
    WriteFile(Path("SaveGames/SaveList.dat.zzzzzz"), "half");
    WriteFile(Path("SaveGames/notes.txt"), "mine");
    WriteFile(Path("SaveGames/save0.sav.toolong1"), "mine");
    ASSERT_TRUE(LoadSaveList());
    auto files = FilesIn("SaveGames");
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"SaveList.dat", "notes.txt", "save0.sav", "save0.sav.toolong1"}));
}

TEST_F(GameStateTest, ReadOnlySaveIsNotReplaced)
{
    MakeGame("Lune");
    ASSERT_TRUE(SaveNewCharacter());
    std::string kept = ReadFile(SavePath(0));
    // Replacing a file by renaming needs write permission on the folder and not on the file, so
    // the mode alone wouldn't stop the save; it has to be looked at.
    std::filesystem::permissions(SavePath(0), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    gGame.pc.gold = 5;
    EXPECT_FALSE(SaveGame(true, 0));
    EXPECT_TRUE(ReadFile(SavePath(0)) == kept);
    ASSERT_EQ(DataCapture::problems.size(), 1u);
    EXPECT_NE(DataCapture::problems[0].find("read-only"), std::string::npos);
    EXPECT_TRUE(DataCapture::messages.empty());  // no "Game Saved!"
}

TEST_F(GameStateTest, FailedWritesSayWhatWasKept)
{
    MakeGame("Mott");
    // The slot is empty for the first failure, so the report must not speak of an old save. The
    // same failure after a good save must say that the old one is kept.
    SetWriteFailureAfter(100);
    EXPECT_FALSE(SaveGame(false, 2));
    ASSERT_EQ(DataCapture::problems.size(), 1u);
    EXPECT_EQ(DataCapture::problems[0].find("old save"), std::string::npos) << DataCapture::problems[0];
    SetWriteFailureAfter(-1);
    ASSERT_TRUE(SaveGame(false, 2));
    SetWriteFailureAfter(100);
    DataCapture::problems.clear();
    EXPECT_FALSE(SaveGame(false, 2));
    ASSERT_EQ(DataCapture::problems.size(), 1u);
    EXPECT_NE(DataCapture::problems[0].find("old save in this slot is kept"), std::string::npos);
    EXPECT_NE(DataCapture::problems[0].find("No space left"), std::string::npos);
}

}  // namespace

/*
 * Checks how a level moves between the global gLevel, its event records and a data file. A file is
 * a fixed block of 147808 bytes followed by one 68-byte record per non-zero slot of the block's
 * event grid, so sizes and offsets are worked out by hand here. Several tests save a level, reset
 * the global state so that nothing can be left over, load the file and compare LevelImage() byte
 * for byte. The last test leaves files aside and checks how game flags choose an exit's
 * destination.
 */
#include <cstring>

#include "data_fixture.h"
#include "events/event.h"

namespace {

class LevelTest : public DataTest {
protected:
    int EventCount()
    {
        // The comparison binds tighter than +=, so each cell adds 1 or 0. Counting over the whole
        // map also catches events that turn up in cells a test does not look at.
        int n = 0;
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y) n += EventAt(x, y) != nullptr;
        return n;
    }
};

TEST_F(LevelTest, FileSizeIsBlockPlus68PerEvent)
{
    WriteLevel(1);
    EXPECT_EQ(ReadFile(Path("LevelData/Level1.dat")).size(), 147808u);
    // Three events give 147808 + 204 = 148012 bytes; two of them sit in opposite corners of the
    // map.
    WriteLevel(2, {{{0, 0}, EventType::Door}, {{49, 49}, EventType::Chest}, {{7, 3}, EventType::Npc}});
    EXPECT_EQ(ReadFile(Path("LevelData/Level2.dat")).size(), 147808u + 3 * 68);
    EXPECT_EQ(LevelFileName(-3), "LevelData/Level-3.dat");
    EXPECT_EQ(LevelFileName(12), "LevelData/Level12.dat");
}

TEST_F(LevelTest, EventsAreStoredRowByRow)
{
    // (3, 0) is in an earlier row than (1, 2), although its column is later.
    WriteLevel(5, {{{1, 2}, EventType::Chest}, {{3, 0}, EventType::Door}});
    std::string file = ReadFile(Path("LevelData/Level5.dat"));
    ASSERT_EQ(file.size(), 147808u + 2 * 68);
    int16_t first, second;
    // The type is the first int16 of a record, so reading two bytes at 147808 and again 68 bytes
    // later tells which event was written first.
    std::memcpy(&first, file.data() + 147808, 2);
    std::memcpy(&second, file.data() + 147808 + 68, 2);
    EXPECT_EQ(first, EventType::Door);
    EXPECT_EQ(second, EventType::Chest);

    ResetLevel();
    ASSERT_TRUE(LoadLevel(5, false));
    ASSERT_NE(EventAt(3, 0), nullptr);
    ASSERT_NE(EventAt(1, 2), nullptr);
    EXPECT_EQ(EventAt(3, 0)->type, EventType::Door);
    EXPECT_EQ(EventAt(1, 2)->type, EventType::Chest);
}

TEST_F(LevelTest, AnyNonZeroSlotPatternIsAnEvent)
{
    NewLevel(0);
    std::string image(sizeof(Level), '\0');
    // A slot only has to differ from zero. The last three values are negative when read as signed,
    // so a test for "greater than zero" would lose them.
    const uint32_t patterns[] = {1, 0xDEADBEEFu, 0x80000000u, 0xFFFFFFFFu};
    Level* lv = reinterpret_cast<Level*>(image.data());
    std::memcpy(lv, &gLevel, sizeof(Level));
    // The slots are filled in before any record is appended: append may move the string's buffer,
    // which would leave lv dangling. All four cells lie in row 10, so the records follow in order
    // of x.
    for (int i = 0; i < 4; ++i) lv->eventGrid[i][10] = patterns[i];
    for (int i = 0; i < 4; ++i) {
        Event ev = NewEvent(static_cast<int16_t>(EventType::Puzzle + i));
        image.append(reinterpret_cast<const char*>(&ev), sizeof ev);
    }
    ASSERT_TRUE(LoadLevelFromMemory(image.data(), image.size(), "test"));
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(EventAt(i, 10), nullptr) << i;
        EXPECT_EQ(EventAt(i, 10)->type, EventType::Puzzle + i);
    }
    EXPECT_EQ(EventAt(4, 10), nullptr);
    EXPECT_EQ(EventCount(), 4);
    // The file image is kept as it was read.
    EXPECT_TRUE(LevelImage() == image);
}

TEST_F(LevelTest, LoadingAnotherLevelLeavesNoOldEvent)
{
    WriteLevel(1, {{{5, 5}, EventType::Door}, {{6, 6}, EventType::Shop}});
    WriteLevel(2, {{{7, 7}, EventType::Chest}});
    ASSERT_TRUE(LoadLevel(1, false));
    EXPECT_EQ(EventCount(), 2);
    // No ResetLevel() between the two loads: the second load itself has to remove both events of
    // level 1.
    ASSERT_TRUE(LoadLevel(2, false));
    EXPECT_EQ(EventCount(), 1);
    EXPECT_EQ(EventAt(5, 5), nullptr);
    EXPECT_EQ(EventAt(6, 6), nullptr);
    EXPECT_EQ(gLevelEvents[5][5].type, 0);  // the record itself is cleared too
    ASSERT_NE(EventAt(7, 7), nullptr);
}

TEST_F(LevelTest, DamagedFilesAreRefusedAndMemoryKept)
{
    WriteLevel(3, {{{2, 2}, EventType::Door}});
    WriteLevel(4, {{{9, 9}, EventType::Chest}});
    ASSERT_TRUE(LoadLevel(4, false));
    // Level 4 stays loaded as the reference. Each refused load of level 3 must leave these bytes
    // as they are, so a file has to be checked before the global level is overwritten.
    std::string before = LevelImage();
    std::string good = ReadFile(Path("LevelData/Level3.dat"));
    const std::string cases[] = {
        good.substr(0, 1000),            // far too short
        good.substr(0, 147808),          // event record missing
        good.substr(0, good.size() - 1), // one byte short
        std::string(),
    };
    for (const auto& c : cases) {
        WriteFile(Path("LevelData/Level3.dat"), c);
        // Cleared for each case, so that a report from the previous one cannot satisfy the check
        // below.
        DataCapture::problems.clear();
        EXPECT_FALSE(LoadLevel(3, false)) << c.size();
        EXPECT_TRUE(ProblemMentions("LevelData/Level3.dat")) << c.size();
        EXPECT_TRUE(LevelImage() == before) << c.size();
    }
}

// Stored files may be longer than their grid: the level loads as announced.
TEST_F(LevelTest, TrailingBytesAfterTheEventsAreIgnored)
{
    WriteLevel(3, {{{2, 2}, EventType::Door}});
    ASSERT_TRUE(LoadLevel(3, false));
    std::string expected = LevelImage();
    std::string good = ReadFile(Path("LevelData/Level3.dat"));
    // The first tail is exactly as long as one event record, yet the grid announces a single
    // event, so it must not be read as a second one.
    for (const std::string& tail : {std::string(68, '\0'), std::string("x"), std::string(5000, '\xff')}) {
        ResetLevel();
        WriteFile(Path("LevelData/Level3.dat"), good + tail);
        DataCapture::problems.clear();
        EXPECT_TRUE(LoadLevel(3, false)) << tail.size();
        EXPECT_TRUE(DataCapture::problems.empty()) << tail.size();  // a line in the log, no box
        EXPECT_TRUE(LevelImage() == expected) << tail.size();
    }
}

TEST_F(LevelTest, MissingLevelMessageUnlessQuiet)
{
    EXPECT_FALSE(LoadLevel(77, false));
    ASSERT_EQ(DataCapture::messages.size(), 1u);
    EXPECT_EQ(DataCapture::messages[0], "  Level does not exist!");
    // The second argument silences the message but not the result: the load still fails, and the
    // count stays at 1.
    EXPECT_FALSE(LoadLevel(77, true));
    EXPECT_EQ(DataCapture::messages.size(), 1u);
}

TEST_F(LevelTest, RoundTripAndNewLevelDefaults)
{
    NewLevel(123);
    EXPECT_EQ(FixedString(gLevel.zoneNames[5]), "Unnamed Map Area");
    EXPECT_EQ(gLevel.bottomLayer[10][20], 123);
    EXPECT_EQ(gLevel.accessLayer[49][0], Access::Open);
    EXPECT_EQ(gLevel.exitValue[3], -1);
    EXPECT_EQ(gLevel.temperature, Temperature::Normal);
    EXPECT_EQ(gLevel.midiTrack, -1);

    gLevel.topLayer[4][7] = 900;
    SetFixedString(gLevel.texts[3][2], "Hello there");
    SetFixedString(gLevel.scripts[6].text[199], "last line");
    gLevel.scripts[6].operand[199][4] = -42;
    Event ev = NewEvent(EventType::Portal);
    ev.portal.destMap = 9;
    ev.portal.tinyOnly = 1;
    SetEventAt(30, 40, ev);
    // Taken before saving, this image serves twice: the file must equal it, and so must the level
    // after the reset and reload.
    std::string image = LevelImage();
    ASSERT_TRUE(SaveLevelFile(LevelPath(8)));
    EXPECT_TRUE(ReadFile(LevelPath(8)) == image);
    ResetLevel();
    ASSERT_TRUE(LoadLevel(8, false));
    EXPECT_TRUE(LevelImage() == image);
    EXPECT_EQ(EventAt(30, 40)->portal.tinyOnly, 1);
    EXPECT_EQ(LevelTextLine(3, 2), "Hello there");
    EXPECT_EQ(LevelTextLine(50, 0), "");
    EXPECT_EQ(LevelTextLine(-1, 0), "");
}

TEST_F(LevelTest, WriterZeroesTextTails)
{
    NewLevel(0);
    // Filling the line with 'Z' first leaves stale bytes behind the terminator of "ab". The image
    // must hold zeros there, from byte 3 to the end of the line.
    std::memset(gLevel.texts[0][0], 'Z', kTextLineSize);
    std::memcpy(gLevel.texts[0][0], "ab\0", 3);
    std::string image = LevelImage();
    const char* line = image.data() + offsetof(Level, texts);
    EXPECT_EQ(std::string(line, 3), std::string("ab\0", 3));
    for (int i = 3; i < kTextLineSize; ++i) EXPECT_EQ(line[i], 0) << i;
    // A line without terminator reads to its buffer end.
    std::memset(gLevel.texts[1][0], 'Q', kTextLineSize);
    EXPECT_EQ(LevelTextLine(1, 0), std::string(kTextLineSize, 'Q'));
}

TEST_F(LevelTest, ExitFlagSelectsTheAlternative)
{
    NewLevel(1);
    gLevel.exitLevel[Edge::East] = 2;
    gLevel.altExitLevel[Edge::East] = 3;
    gLevel.exitFlag[Edge::East] = 40;
    gLevel.exitOp[Edge::East] = FlagCmp::AtLeast;
    gLevel.exitValue[Edge::East] = 5;
    // The test is flag 40 >= 5: with 4 it fails and the exit leads to level 2, with 5 it holds and
    // the alternative, level 3, is taken.
    gGame.flags[40] = 4;
    EXPECT_EQ(ExitDestination(Edge::East), 2);
    gGame.flags[40] = 5;
    EXPECT_EQ(ExitDestination(Edge::East), 3);
    gLevel.exitOp[Edge::East] = 9;  // not a comparison: no test
    EXPECT_EQ(ExitDestination(Edge::East), 2);
    gLevel.exitFlag[Edge::East] = 9999;  // not a flag: no test
    // The valid operator is put back so that the flag number alone is what rules out the test.
    gLevel.exitOp[Edge::East] = FlagCmp::AtLeast;
    EXPECT_EQ(ExitDestination(Edge::East), 2);
    gLevel.exitLevel[Edge::West] = 0;
    EXPECT_EQ(ExitDestination(Edge::West), 0);
    // An edge number that does not exist gives -1, distinct from the 0 of an exit whose level is
    // 0.
    EXPECT_EQ(ExitDestination(7), -1);
}

}  // namespace

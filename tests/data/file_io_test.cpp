/*
 * Tests the file layer under the database and save code: atomic writing, reading with a size
 * limit, fixed-length strings and the data root. Write failures are injected with
 * SetWriteFailureAfter, which is set back to -1 before a write is expected to succeed again.
 */
#include <cstring>

#include "data_fixture.h"

namespace {

class FileIoTest : public DataTest {};

TEST_F(FileIoTest, FailedWriteLeavesTheOldFileWhole)
{
    std::string path = Path("SaveGames/thing.dat");
    std::string old(5000, 'o');
    ASSERT_TRUE(WriteFileAtomic(path, old));
    // Failure before the first byte, after it, halfway and one byte short of the 5000.
    for (long long failAt : {0LL, 1LL, 2500LL, 4999LL}) {
        SetWriteFailureAfter(failAt);
        DataCapture::problems.clear();
        EXPECT_FALSE(WriteFileAtomic(path, std::string(5000, 'n')));
        EXPECT_TRUE(ReadFile(path) == old);
        EXPECT_TRUE(ProblemMentions(path));
        EXPECT_EQ(FilesIn("SaveGames"), std::vector<std::string>{"thing.dat"});  // no temporary left
    }
    SetWriteFailureAfter(-1);
    EXPECT_TRUE(WriteFileAtomic(path, std::string(10, 'n')));
    EXPECT_EQ(ReadFile(path), std::string(10, 'n'));
}

TEST_F(FileIoTest, UnwritableFolderIsReported)
{
    EXPECT_FALSE(WriteFileAtomic(Path("no/such/folder/x.dat"), std::string("abc")));
    EXPECT_TRUE(ProblemMentions("x.dat"));
}

TEST_F(FileIoTest, ReadWholeFileStatuses)
{
    std::string out;
    EXPECT_EQ(ReadWholeFile(Path("GameData/none"), out, 10), ReadStatus::Missing);
    WriteFile(Path("GameData/ten"), std::string(10, 't'));
    // The limit is inclusive: ten bytes pass with a limit of 10 and not with 9.
    EXPECT_EQ(ReadWholeFile(Path("GameData/ten"), out, 9), ReadStatus::TooLarge);
    EXPECT_EQ(ReadWholeFile(Path("GameData/ten"), out, 10), ReadStatus::Ok);
    EXPECT_EQ(out, std::string(10, 't'));
    EXPECT_EQ(ReadWholeFile(Path("GameData"), out, 10), ReadStatus::Error);  // a folder
}

TEST_F(FileIoTest, FixedStrings)
{
    char buf[6];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(FixedString(buf), "xxxxxx");  // no terminator: up to the end
    SetFixedString(buf, "ab");
    EXPECT_EQ(std::string(buf, 6), std::string("ab\0\0\0\0", 6));
    // Six bytes hold five characters and the terminator, so longer text is cut.
    SetFixedString(buf, "toolongtext");
    EXPECT_EQ(std::string(buf, 6), std::string("toolo\0", 6));
    std::memcpy(buf, "a\0zzzz", 6);
    ZeroStringTail(buf);
    EXPECT_EQ(std::string(buf, 6), std::string("a\0\0\0\0\0", 6));
    // A root that ends in a slash gets no second one.
    SetDataRoot("/base/");
    EXPECT_EQ(DataPath("GameData/Item.dat"), "/base/GameData/Item.dat");
    SetDataRoot("");
    EXPECT_EQ(DataPath("GameData/Item.dat"), "GameData/Item.dat");
}

}  // namespace

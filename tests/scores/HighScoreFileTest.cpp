#include "scores/HighScoreFile.h"
#include "toolkit/EInOutError.h"
#include "tests/scores/ScoresTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path File = "highscor.dat";

std::vector<std::string> DefaultLines() { return {"noone 50", "noone 40", "noone 30", "noone 20", "noone 10", " 0"}; }

using HighScoreFirstRun = TScratchDirectoryTest;

TEST_F(HighScoreFirstRun, CreatesTheDefaultFileAndReadsItBack)
{
    LoadHighScores();

    const QByteArray bytes = ReadFileBytes(File);
    ASSERT_EQ(bytes.size(), 1120);
    const QByteArray placeOne = QByteArray::fromHex("056E6F6F6E65"
                                                    "00000000000000000000000000000000000000000000"
                                                    "32000000");
    EXPECT_EQ(bytes.left(32).toHex(), placeOne.toHex());
    EXPECT_EQ(bytes.toHex(), DefaultFileBytes().toHex());
    for (int32_t count = 4; count <= 10; ++count)
        EXPECT_EQ(TableLines(count), DefaultLines()) << count << " colours";
}

using HighScoreRoundTrip = TScratchDirectoryTest;

TEST_F(HighScoreRoundTrip, UnchangedTablesAreWrittenBackByteForByte)
{
    const QByteArray original = ArbitraryFileBytes(1);
    WriteFileBytes(File, original);

    LoadHighScores();
    SaveHighScores();

    EXPECT_EQ(ReadFileBytes(File).toHex(), original.toHex());
}

TEST_F(HighScoreRoundTrip, AnEntryForSevenColoursChangesOnlyItsTable)
{
    QByteArray original = ArbitraryFileBytes(2);
    // Place 5 of the 7-colour table low enough for the result to enter.
    std::memset(original.data() + 480 + 4 * 32 + 28, 0, 4);
    WriteFileBytes(File, original);

    LoadHighScores();
    ASSERT_TRUE(QualifiesForHighScore(7, 1));
    InsertHighScore(7, 1, "Ann");
    SaveHighScores();

    const QByteArray saved = ReadFileBytes(File);
    ASSERT_EQ(saved.size(), 1120);
    EXPECT_EQ(saved.left(480).toHex(), original.left(480).toHex());
    EXPECT_EQ(saved.mid(640).toHex(), original.mid(640).toHex());
    EXPECT_NE(saved.mid(480, 160).toHex(), original.mid(480, 160).toHex());
    EXPECT_EQ(HighScoreLine(HighScoreTable(7, 5)), "Ann 1");
}

struct TShortFileCase {
    std::string Situation;
    int32_t Size;

    friend void PrintTo(const TShortFileCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

class HighScoreShortFile : public TScratchDirectoryTest, public ::testing::WithParamInterface<TShortFileCase> {};

TEST_P(HighScoreShortFile, KeepsTheWholeRecordsAndSavesThirtyFive)
{
    const QByteArray original = ArbitraryFileBytes(3).left(GetParam().Size);
    WriteFileBytes(File, original);
    const int32_t wholeRecords = GetParam().Size / 32;

    try {
        LoadHighScores();
        FAIL() << "a short file loaded without an error";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), "Read beyond end of file");
        EXPECT_EQ(error.ErrorCode(), EInOutError::ReadBeyondEnd);
    }
    const QByteArray tables = FileBytesOfTables();
    EXPECT_EQ(tables.left(32 * wholeRecords).toHex(), original.left(32 * wholeRecords).toHex());
    EXPECT_EQ(tables.mid(32 * wholeRecords), QByteArray(1120 - 32 * wholeRecords, '\0'))
        << "places from the incomplete record on must stay empty";

    SaveHighScores();
    EXPECT_EQ(ReadFileBytes(File).toHex(), tables.toHex());
}

INSTANTIATE_TEST_SUITE_P(Sizes, HighScoreShortFile,
    ::testing::Values(TShortFileCase {"Empty", 0}, TShortFileCase {"PartOfTheFirstRecord", 31},
        TShortFileCase {"OneRecord", 32}, TShortFileCase {"ThreeRecordsAndAPart", 100},
        TShortFileCase {"OneByteShort", 1119}),
    [](const auto &info) { return info.param.Situation; });

using HighScoreFileEdge = TScratchDirectoryTest;

TEST_F(HighScoreFileEdge, LongFileIsReadToItsFirst1120BytesAndCutAtSave)
{
    const QByteArray original = ArbitraryFileBytes(4) + QByteArray(77, 'x');
    WriteFileBytes(File, original);

    LoadHighScores();
    EXPECT_EQ(FileBytesOfTables().toHex(), original.left(1120).toHex());
    SaveHighScores();

    EXPECT_EQ(ReadFileBytes(File).toHex(), original.left(1120).toHex());
}

TEST_F(HighScoreFileEdge, FileDeletedDuringTheRunIsNotCreatedAgain)
{
    LoadHighScores();
    ASSERT_TRUE(fs::remove(File));
    InsertHighScore(7, 100, "Ann");

    EXPECT_NO_THROW(SaveHighScores());
    EXPECT_EQ(DirectoryListing(), std::vector<std::string> {});
}

TEST_F(HighScoreFileEdge, FileReplacedByADirectoryDuringTheRunIsLeftAlone)
{
    LoadHighScores();
    ASSERT_TRUE(fs::remove(File));
    ASSERT_TRUE(fs::create_directory(File));
    InsertHighScore(7, 100, "Ann");

    EXPECT_NO_THROW(SaveHighScores());
    EXPECT_TRUE(fs::is_directory(File));
    EXPECT_TRUE(fs::is_empty(File));
}

TEST_F(HighScoreFileEdge, DirectoryInPlaceOfTheFileAtStartUpFailsTheCreation)
{
    ASSERT_TRUE(fs::create_directory(File));
    try {
        LoadHighScores();
        FAIL() << "a directory was taken for the file";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), std::strerror(EISDIR));
        EXPECT_EQ(error.ErrorCode(), EISDIR);
    }
    EXPECT_TRUE(AllTablesEmpty());
    EXPECT_NO_THROW(SaveHighScores());
    EXPECT_TRUE(fs::is_empty(File));
}

TEST_F(HighScoreFileEdge, LinkIntoAMissingDirectoryIsFileNotFound)
{
    fs::create_symlink("gone/highscor.dat", File);
    try {
        LoadHighScores();
        FAIL() << "created a file in a missing directory";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), "File not found");
        EXPECT_EQ(error.ErrorCode(), EInOutError::FileNotFound);
    }
    EXPECT_TRUE(AllTablesEmpty());
}

} // namespace

/*
 * Checks how the score tables pass between memory and a file of 1120 bytes: seven tables, for 4 to
 * 10 colours, of five 32-byte records each. The load comes first in each test, since it fills the
 * tables that an insert then changes and the save writes out. A failed load still leaves tables
 * behind, so the error tests go on to inspect them, and some save them too.
 */
#include "scores/HighScoreFile.h"
#include "tests/scores/ScoresTestSupport.h"
#include "toolkit/EInOutError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// The file stores five places a table; the sixth line has an empty name and score 0, which leaves
// just the space and the 0.
std::vector<std::string> DefaultLines() { return {"noone 50", "noone 40", "noone 30", "noone 20", "noone 10", " 0"}; }

using HighScoreFirstRun = TScratchDirectoryTest;

TEST_F(HighScoreFirstRun, CreatesTheDefaultFileAndReadsItBack)
{
    LoadHighScores();

    const TBytes bytes = ReadFileBytes(File);
    ASSERT_EQ(bytes.size(), 1120);
    // A record is a length byte (05), the name filled up with zeros to 28 bytes, and a
    // little-endian score of four bytes: 32000000 is 50.
    const TBytes placeOne = TBytes::FromHex("056E6F6F6E65"
                                            "00000000000000000000000000000000000000000000"
                                            "32000000");
    EXPECT_EQ(bytes.Left(32).Hex(), placeOne.Hex());
    EXPECT_EQ(bytes.Hex(), DefaultFileBytes().Hex());
    for (int32_t count = 4; count <= 10; ++count)
        EXPECT_EQ(TableLines(count), DefaultLines()) << count << " colours";
}

using HighScoreRoundTrip = TScratchDirectoryTest;

TEST_F(HighScoreRoundTrip, UnchangedTablesAreWrittenBackByteForByte)
{
    const TBytes original = ArbitraryFileBytes(1);
    WriteFileBytes(File, original);

    LoadHighScores();
    SaveHighScores();

    EXPECT_EQ(ReadFileBytes(File).Hex(), original.Hex());
}

TEST_F(HighScoreRoundTrip, AnEntryForSevenColoursChangesOnlyItsTable)
{
    // Three tables of 160 bytes precede the one for 7 colours, so it starts at 480; the score of
    // its place 5 is at 480 + 128 + 28 = 636.
    TBytes original = ArbitraryFileBytes(2);
    // Place 5 of the 7-colour table low enough for the result to enter.
    std::memset(original.data() + 480 + 4 * 32 + 28, 0, 4);
    WriteFileBytes(File, original);

    LoadHighScores();
    ASSERT_TRUE(QualifiesForHighScore(7, 1));
    InsertHighScore(7, 1, "Ann");
    SaveHighScores();

    const TBytes saved = ReadFileBytes(File);
    ASSERT_EQ(saved.size(), 1120);
    // Bytes 480 to 639 are the table for 7 colours; everything before and after must survive the
    // save.
    EXPECT_EQ(saved.Left(480).Hex(), original.Left(480).Hex());
    EXPECT_EQ(saved.Mid(640).Hex(), original.Mid(640).Hex());
    EXPECT_NE(saved.Mid(480, 160).Hex(), original.Mid(480, 160).Hex());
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
    const TBytes original = ArbitraryFileBytes(3).Left(GetParam().Size);
    WriteFileBytes(File, original);
    // Rounds down, so a record cut short counts as missing: 100 bytes give 3 records, 96 bytes
    // kept and 1024 zero; 1119 bytes give 34.
    const int32_t wholeRecords = GetParam().Size / 32;

    try {
        LoadHighScores();
        FAIL() << "a short file loaded without an error";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), "Read beyond end of file");
        EXPECT_EQ(error.ErrorCode(), EInOutError::ReadBeyondEnd);
    }
    const TBytes tables = FileBytesOfTables();
    EXPECT_EQ(tables.Left(32 * wholeRecords).Hex(), original.Left(32 * wholeRecords).Hex());
    EXPECT_EQ(tables.Mid(32 * wholeRecords), TBytes(1120 - 32 * wholeRecords, '\0'))
        << "places from the incomplete record on must stay empty";

    // The failed load does not block the save, which brings the file up to the full 1120 bytes.
    SaveHighScores();
    EXPECT_EQ(ReadFileBytes(File).Hex(), tables.Hex());
}

INSTANTIATE_TEST_SUITE_P(Sizes, HighScoreShortFile,
    ::testing::Values(TShortFileCase {"Empty", 0}, TShortFileCase {"PartOfTheFirstRecord", 31},
        TShortFileCase {"OneRecord", 32}, TShortFileCase {"ThreeRecordsAndAPart", 100},
        TShortFileCase {"OneByteShort", 1119}),
    [](const auto &info) { return info.param.Situation; });

using HighScoreFileEdge = TScratchDirectoryTest;

TEST_F(HighScoreFileEdge, LongFileIsReadToItsFirst1120BytesAndCutAtSave)
{
    // The 77 extra bytes would remain at the end if the save only overwrote the start of the file.
    const TBytes original = ArbitraryFileBytes(4) + TBytes(77, 'x');
    WriteFileBytes(File, original);

    LoadHighScores();
    EXPECT_EQ(FileBytesOfTables().Hex(), original.Left(1120).Hex());
    SaveHighScores();

    EXPECT_EQ(ReadFileBytes(File).Hex(), original.Left(1120).Hex());
}

TEST_F(HighScoreFileEdge, FileDeletedDuringTheRunIsNotCreatedAgain)
{
    LoadHighScores();
    ASSERT_TRUE(fs::remove(File));
    InsertHighScore(7, 100, "Ann");

    EXPECT_NO_THROW(SaveHighScores());
    // An empty listing also rules out a temporary file left behind by the save.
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

// What the platform answers to a file opened where a folder is.
#ifdef _WIN32
const EInOutError FolderThere(EInOutError::AccessDenied, "File access denied");
#else
// The code is the plain errno value and the text comes from strerror, so the expectation follows
// the wording of the C library in use.
const EInOutError FolderThere(EISDIR, std::strerror(EISDIR));
#endif

TEST_F(HighScoreFileEdge, DirectoryInPlaceOfTheFileAtStartUpFailsTheCreation)
{
    ASSERT_TRUE(fs::create_directory(File));
    try {
        LoadHighScores();
        FAIL() << "a directory was taken for the file";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), FolderThere.what());
        EXPECT_EQ(error.ErrorCode(), FolderThere.ErrorCode());
    }
    // No default reaches the tables here, unlike on a full disk, where the first record stays.
    EXPECT_TRUE(AllTablesEmpty());
    EXPECT_NO_THROW(SaveHighScores());
    EXPECT_TRUE(fs::is_empty(File));
}

#ifndef _WIN32
// On Windows the game follows no link at all.
TEST_F(HighScoreFileEdge, LinkIntoAMissingDirectoryIsFileNotFound)
{
    // The link itself exists but its target's folder does not, so the file cannot be created
    // through it.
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
#endif

} // namespace

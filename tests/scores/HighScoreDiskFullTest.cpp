/*
 * Fills a tiny disk before the score file is created or before it is saved, and checks that the
 * caller gets "Disk full" and that tables and file are left in a known state.
 */
#include "scores/HighScoreFile.h"
#include "tests/scores/ScoresTestSupport.h"
#include "toolkit/EInOutError.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using HighScoreDiskFull = TTinyDiskTest;

TEST_F(HighScoreDiskFull, DuringCreationKeepsTheDefaultsWrittenSoFar)
{
    FillDisk();
    try {
        LoadHighScores();
        FAIL() << "the creation on a full disk reported success";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), "Disk full");
        EXPECT_EQ(error.ErrorCode(), EInOutError::DiskFull);
    }
    // Place 1 of the first table is kept and the other 34 records stay zero: 1120 - 32 = 1088
    // bytes.
    TBytes expected = DefaultFileBytes().Left(32) + TBytes(1088, '\0');
    EXPECT_EQ(FileBytesOfTables().Hex(), expected.Hex());
    EXPECT_TRUE(fs::exists(File)) << "the partial file is what the save writes into";

    // With room again, the save writes the tables as they stand, not a fresh set of defaults.
    fs::remove("filler");
    SaveHighScores();
    EXPECT_EQ(ReadFileBytes(File).Hex(), expected.Hex());
}

TEST_F(HighScoreDiskFull, DuringSaveKeepsTheOldFileAndSaysSo)
{
    LoadHighScores();
    InsertHighScore(7, 500, "Ann");
    FillDisk();

    try {
        SaveHighScores();
        FAIL() << "the save on a full disk reported success";
    } catch (const EInOutError &error) {
        EXPECT_STREQ(error.what(), "Disk full");
        EXPECT_EQ(error.ErrorCode(), EInOutError::DiskFull);
    }
    EXPECT_EQ(ReadFileBytes(File).Hex(), DefaultFileBytes().Hex());
}

} // namespace

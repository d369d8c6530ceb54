// Another game saved between this run's start and its end: the save enters
// this run's results into the tables that the file holds now.
#include "scores/HighScoreFile.h"
#include "tests/scores/ScoresTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct TMergeCase {
    std::string Situation;
    // The table for 7 colours that the other game saved, places 1..5.
    std::vector<TScore> OnDisk;
    // What this run entered for 7 colours, in the order the player earned it.
    std::vector<TScore> Entered;
    // Places 1..5 of the table for 7 colours in the saved file.
    std::vector<std::string> Saved;

    friend void PrintTo(const TMergeCase &row, std::ostream *out) { *out << row.Situation; }
};

const std::vector<TScore> OtherGames = {{"Bob", 60}, {"Cy", 45}, {"noone", 30}, {"noone", 20}, {"noone", 10}};

// Arbitrary tables, with the 7-colour table of the row. Its records carry
// filler and name bytes without meaning, which stay with their slots.
TBytes OtherGamesFile(const std::vector<TScore> &table)
{
    TBytes bytes = ArbitraryFileBytes(5);
    for (int32_t place = 1; place <= 5; ++place) {
        TBytes record(32, '\xEE');
        const TScore &score = table[static_cast<size_t>(place - 1)];
        record[0] = static_cast<char>(score.Name.size());
        record.replace(1, static_cast<size_t>(score.Name.size()), score.Name.c_str());
        const uint32_t points = static_cast<uint32_t>(score.Points);
        record.replace(28, 4, TBytes(reinterpret_cast<const char *>(&points), 4));
        bytes.replace(480 + 32 * (place - 1), 32, record);
    }
    return bytes;
}

class HighScoreMerge : public TScratchDirectoryTest, public ::testing::WithParamInterface<TMergeCase> {};

TEST_P(HighScoreMerge, EntersThisRunsResultsIntoTheFileAsItIsNow)
{
    const TMergeCase &row = GetParam();
    WriteFileBytes("highscor.dat", DefaultFileBytes());
    LoadHighScores();
    for (const TScore &score : row.Entered)
        InsertHighScore(7, score.Points, score.Name);
    const TBytes other = OtherGamesFile(row.OnDisk);
    WriteFileBytes("highscor.dat", other);
    const TBytes shown = FileBytesOfTables();

    SaveHighScores();

    const TBytes saved = ReadFileBytes("highscor.dat");
    ASSERT_EQ(saved.size(), 1120);
    EXPECT_EQ(saved.Left(480).Hex(), other.Left(480).Hex()) << "tables this run did not touch";
    EXPECT_EQ(saved.Mid(640).Hex(), other.Mid(640).Hex()) << "tables this run did not touch";
    std::vector<std::string> lines;
    for (int32_t place = 1; place <= 5; ++place) {
        THighScoreEntry entry;
        std::memcpy(&entry, saved.data() + 480 + 32 * (place - 1), 32);
        lines.push_back(HighScoreLine(entry));
        EXPECT_EQ(saved.Mid(480 + 32 * (place - 1) + 26, 2), "\xEE\xEE") << "filler of place " << place;
    }
    EXPECT_EQ(lines, row.Saved);
    if (row.Entered.empty()) {
        EXPECT_EQ(saved.Hex(), other.Hex()) << "a run that entered nothing";
    }
    EXPECT_EQ(FileBytesOfTables(), shown) << "the screen shows this run's tables";
}

INSTANTIATE_TEST_SUITE_P(Tables, HighScoreMerge,
    ::testing::Values(
        TMergeCase {"NothingEntered", OtherGames, {}, {"Bob 60", "Cy 45", "noone 30", "noone 20", "noone 10"}},
        TMergeCase {"AnEntryAmongTheOtherGamesScores", OtherGames, {{"Ann", 35}},
            {"Bob 60", "Cy 45", "Ann 35", "noone 30", "noone 20"}},
        TMergeCase {"ATieGoesAboveTheStoredScore", OtherGames, {{"Ann", 45}},
            {"Bob 60", "Ann 45", "Cy 45", "noone 30", "noone 20"}},
        // InsertHighScore's ranking: a tie with place 5 takes it.
        TMergeCase {
            "ATieWithPlaceFive", OtherGames, {{"Ann", 10}}, {"Bob 60", "Cy 45", "noone 30", "noone 20", "Ann 10"}},
        TMergeCase {"EqualEntriesNewestFirst", OtherGames, {{"Ann", 30}, {"Dan", 30}},
            {"Bob 60", "Cy 45", "Dan 30", "Ann 30", "noone 30"}},
        TMergeCase {"AnEntryThatNoLongerQualifies", {{"Bob", 90}, {"Bob", 80}, {"Bob", 70}, {"Bob", 60}, {"Bob", 55}},
            {{"Ann", 52}}, {"Bob 90", "Bob 80", "Bob 70", "Bob 60", "Bob 55"}},
        TMergeCase {"MoreEntriesThanPlaces", OtherGames,
            {{"A", 11}, {"B", 12}, {"C", 13}, {"D", 14}, {"E", 15}, {"F", 16}},
            {"Bob 60", "Cy 45", "noone 30", "noone 20", "F 16"}}),
    [](const auto &info) { return info.param.Situation; });

using HighScoreMergeFallback = TScratchDirectoryTest;

// A file that another program cut short since the load is written whole from
// this run's tables, as at any save of a short file.
TEST_F(HighScoreMergeFallback, AFileCutShortSinceTheLoadGetsThisRunsTables)
{
    WriteFileBytes("highscor.dat", DefaultFileBytes());
    LoadHighScores();
    InsertHighScore(7, 35, "Ann");
    WriteFileBytes("highscor.dat", ArbitraryFileBytes(6).Left(1119));

    SaveHighScores();

    EXPECT_EQ(ReadFileBytes("highscor.dat").Hex(), FileBytesOfTables().Hex());
}

} // namespace

/*
 * Checks the ranking and the qualification of high scores through the global HighScoreTable, which
 * each test overwrites before it acts. The ranking cases fill the seven tables, insert into the
 * 7-colour one and compare its five places and the overflow slot as printed lines. The
 * qualification cases set only place 5 and ask for a verdict. The two calls are tested apart
 * because InsertHighScore ranks a score without applying the qualification rule.
 */
#include "scores/THighScoreTables.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

namespace {

using TPoints = std::array<uint32_t, 5>;
// Steps of ten leave room between neighbours: 45 falls between places 1 and 2, 11 between places 4
// and 5.
constexpr TPoints DefaultPoints {50, 40, 30, 20, 10};

// Places 1..5 of the 7-colour table named "a".."e" with the given points;
// every other table holds something else, so a stray write shows.
void SetTable(const TPoints &Points)
{
    // The loops below stop at place 5, so this reset is what empties the overflow slot; cases that
    // insert nothing expect it to print as " 0".
    HighScoreTable = THighScoreTables {};
    for (int32_t count = 4; count <= 10; ++count) {
        for (int32_t place = 1; place <= 5; ++place) {
            THighScoreEntry &entry = HighScoreTable(count, place);
            const char name = static_cast<char>(count == 7 ? 'a' + place - 1 : 'z');
            SetEntryName(entry, std::string(1, name));
            entry.Points = count == 7 ? Points[place - 1] : 999;
        }
    }
}

std::vector<std::string> Lines7()
{
    std::vector<std::string> lines;
    // Slot 6 is read too, because the entry pushed out of place 5 ends up there.
    for (int32_t place = 1; place <= 6; ++place)
        lines.push_back(HighScoreLine(HighScoreTable(7, place)));
    return lines;
}

struct TInsertCase {
    std::string Situation;
    TPoints Start;
    // Signed, while the stored points are unsigned; the cases with negative and very large values
    // depend on that difference.
    int32_t NewScore;
    std::string NewName;
    // Places 1..5 and the overflow slot afterwards.
    std::vector<std::string> Expected;

    friend void PrintTo(const TInsertCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

class InsertHighScoreRanks : public ::testing::TestWithParam<TInsertCase> {};

TEST_P(InsertHighScoreRanks, AboveTheFirstPlaceNotHigher)
{
    const TInsertCase &row = GetParam();
    SetTable(row.Start);
    InsertHighScore(7, row.NewScore, row.NewName);
    EXPECT_EQ(Lines7(), row.Expected);
    for (int32_t count : {4, 5, 6, 8, 9, 10})
        for (int32_t place = 1; place <= 5; ++place)
            EXPECT_EQ(HighScoreLine(HighScoreTable(count, place)), "z 999");
}

// Exactly 25 characters, the longest part of a name that is kept; the case that appends more
// expects only this much back.
const std::string Ann25 = "Annabelle-Marie-Sophie-Ma";

// The new score goes to the first place whose points are not higher, and the rest shift down
// unsorted: 30 into 50, 20, 40, 10, 30 stops at the 20 and pushes the last 30 out. The extreme
// rows pin the comparison: -1 read as unsigned would rank first, and 2147483648 read as a signed
// 32-bit number would rank below every score.
INSTANTIATE_TEST_SUITE_P(Insert, InsertHighScoreRanks,
    ::testing::Values(
        // Kept out by the qualification rule; on its own the routine ranks it
        // above the equal score at place 5.
        TInsertCase {
            "TenEqualsPlaceFive", DefaultPoints, 10, "Ann", {"a 50", "b 40", "c 30", "d 20", "Ann 10", "e 10"}},
        TInsertCase {
            "ElevenTakesPlaceFive", DefaultPoints, 11, "Ann", {"a 50", "b 40", "c 30", "d 20", "Ann 11", "e 10"}},
        TInsertCase {"ThirtyGoesAboveTheStoredThirty", DefaultPoints, 30, "Ann",
            {"a 50", "b 40", "Ann 30", "c 30", "d 20", "e 10"}},
        TInsertCase {"FiftyGoesAboveTheStoredFifty", DefaultPoints, 50, "Ann",
            {"Ann 50", "a 50", "b 40", "c 30", "d 20", "e 10"}},
        TInsertCase {
            "NegativeScoreTakesNoPlace", {0, 0, 0, 0, 0}, -1, "Ann", {"a 0", "b 0", "c 0", "d 0", "e 0", " 0"}},
        TInsertCase {
            "LowestScoreTakesNoPlace", {0, 0, 0, 0, 0}, INT_MIN, "Ann", {"a 0", "b 0", "c 0", "d 0", "e 0", " 0"}},
        TInsertCase {"UnorderedTableInFileOrder", {50, 20, 40, 10, 30}, 30, "Ann",
            {"a 50", "Ann 30", "b 20", "c 40", "d 10", "e 30"}},
        TInsertCase {"StoredPointsAboveAnyScore", {4294967295u, 2147483648u, 5, 4, 3}, INT_MAX, "Ann",
            {"a 4294967295", "b 2147483648", "Ann 2147483647", "c 5", "d 4", "e 3"}},
        TInsertCase {"ThirtyCharacterNameKeepsTwentyFive", DefaultPoints, 11, Ann25 + "rtin",
            {"a 50", "b 40", "c 30", "d 20", Ann25 + " 11", "e 10"}},
        TInsertCase {"EmptyName", DefaultPoints, 45, "", {"a 50", " 45", "b 40", "c 30", "d 20", "e 10"}}),
    [](const auto &info) { return info.param.Situation; });

// The filler and the name bytes past the length belong to the slot, not to
// the result that moves through it.
TEST(InsertHighScore, MovesOnlyNamesAndPoints)
{
    SetTable(DefaultPoints);
    for (int32_t slot = 1; slot <= 6; ++slot) {
        THighScoreEntry &entry = HighScoreTable(7, slot);
        // The marks differ per slot, 0xF2 and 0xE2 for slot 2, so copying a whole entry to its
        // neighbour would carry the wrong ones along.
        entry.Filler[0] = static_cast<uint8_t>(0xF0 + slot);
        entry.Filler[1] = static_cast<uint8_t>(0xE0 + slot);
        // Starts after the first byte because SetTable's names are one character long and must
        // stay readable.
        std::fill(entry.Name + 1, entry.Name + MaxNameLength, static_cast<uint8_t>('0' + slot));
    }
    InsertHighScore(7, 45, "Jo");

    EXPECT_EQ(HighScoreTable(7, 2).NameLength, 2);
    EXPECT_EQ(HighScoreTable(7, 2).Name[0], 'J');
    EXPECT_EQ(HighScoreTable(7, 2).Name[1], 'o');
    // "Jo" fills two bytes, so the third still holds the mark of slot 2, where 45 lands below the
    // 50.
    EXPECT_EQ(HighScoreTable(7, 2).Name[2], '2');
    for (int32_t slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(HighScoreTable(7, slot).Filler[0], 0xF0 + slot) << "slot " << slot;
        EXPECT_EQ(HighScoreTable(7, slot).Filler[1], 0xE0 + slot) << "slot " << slot;
        EXPECT_EQ(HighScoreTable(7, slot).Name[MaxNameLength - 1], '0' + slot) << "slot " << slot;
    }
}

// Only colour counts 4..10 have a table; any other count touches nothing.
TEST(InsertHighScore, IgnoresCountsWithoutATable)
{
    SetTable(DefaultPoints);
    const THighScoreTables before = HighScoreTable;
    // 3 and 11 lie just outside the valid range. A score of 1000 would beat every default entry,
    // so the refusal can only come from the count.
    for (int32_t count : {-1, 0, 3, 11, 1000}) {
        EXPECT_FALSE(QualifiesForHighScore(count, 1000)) << count << " colours";
        InsertHighScore(count, 1000, "Ann");
    }
    EXPECT_TRUE(HighScoreTable == before);
}

struct TQualifyCase {
    std::string Situation;
    uint32_t PlaceFive;
    int32_t Score;
    bool Qualifies;

    friend void PrintTo(const TQualifyCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

class QualifiesForHighScoreRule : public ::testing::TestWithParam<TQualifyCase> {};

TEST_P(QualifiesForHighScoreRule, StrictlyAbovePlaceFiveAsPlainIntegers)
{
    const TQualifyCase &row = GetParam();
    // Places 1 to 4 stay at zero, so the verdict depends on place 5 alone.
    HighScoreTable = THighScoreTables {};
    HighScoreTable(7, 5).Points = row.PlaceFive;
    EXPECT_EQ(QualifiesForHighScore(7, row.Score), row.Qualifies);
}

// An equal score is refused, as with 10 against 10. The last two rows sit on either side of
// INT_MAX: 2147483648 is one above it and cannot be beaten, 2147483646 is one below and can.
INSTANTIATE_TEST_SUITE_P(Qualify, QualifiesForHighScoreRule,
    ::testing::Values(TQualifyCase {"DefaultTenDoesNot", 10, 10, false},
        TQualifyCase {"DefaultElevenDoes", 10, 11, true}, TQualifyCase {"EmptyTableZeroDoesNot", 0, 0, false},
        TQualifyCase {"EmptyTableOneDoes", 0, 1, true}, TQualifyCase {"NegativeNeverDoes", 0, -1, false},
        TQualifyCase {"LowestNeverDoes", 0, INT_MIN, false},
        TQualifyCase {"StoredAboveAnyScore", 2147483648u, INT_MAX, false},
        TQualifyCase {"HighestScoreBeatsBelowIt", 2147483646u, INT_MAX, true}),
    [](const auto &info) { return info.param.Situation; });

} // namespace

// The scripted generator gives its draws in order; a draw it cannot give
// stops the game's code at once, with a message that says which.
#include "tests/game/TScriptedRandom.h"

#include "game/GameState.h"
#include "game/Random.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct TDrawCase {
    std::string Situation;
    std::vector<int32_t> Script;
    int32_t N;
    // The value given, or the error's message.
    std::optional<int32_t> Given;
    std::string Error;

    friend void PrintTo(const TDrawCase &row, std::ostream *out) { *out << row.Situation; }
};

class ScriptedDraw : public ::testing::TestWithParam<TDrawCase> {};

TEST_P(ScriptedDraw, GivesTheScriptedValueOrStopsWithAMessage)
{
    const TDrawCase &row = GetParam();
    TScriptedRandom random;
    random.Queue(row.Script);

    std::optional<int32_t> given;
    std::string error;
    try {
        given = Random(row.N);
    } catch (const TScriptedDrawError &e) {
        error = e.what();
    }

    EXPECT_EQ(given, row.Given);
    EXPECT_EQ(error, row.Error);
    EXPECT_EQ(random.Drawn(), row.Given ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Draws, ScriptedDraw,
    ::testing::Values(TDrawCase {"Lowest", {0, 5}, 10, 0, ""}, TDrawCase {"Highest", {9}, 10, 9, ""},
        TDrawCase {
            "ScriptUsedUp", {}, 10, std::nullopt, "the game drew a number nobody scripted, Random(10), after 0 draws"},
        TDrawCase {"AtTheTopOfTheRange", {10}, 10, std::nullopt, "scripted draw 1 is 10, out of range for Random(10)"},
        TDrawCase {"BelowTheRange", {-1}, 7, std::nullopt, "scripted draw 1 is -1, out of range for Random(7)"}),
    [](const auto &info) { return info.param.Situation; });

// A drop looks for an empty cell until it finds one. A script that ends on
// occupied cells stops it with the error, where a made-up draw would send it
// to the same cell for ever.
TEST(ScriptedDrop, AScriptThatEndsOnOccupiedCellsStopsTheDropAtOnce)
{
    ResetGameState();
    for (int32_t col = 0; col < BoardSize; ++col)
        for (int32_t row = 0; row < BoardSize; ++row)
            Board(col, row) = 1;
    Board(7, 3) = 0;
    OccupiedCount = CellCount - 1;
    TScriptedRandom random;
    random.Queue({0, 0, 1, 1});

    EXPECT_THROW(PlaceNextStone(), TScriptedDrawError);
    EXPECT_EQ(random.Drawn(), 4);
    EXPECT_EQ(Board(7, 3), 0);
}

} // namespace

/*
 * Plays whole games with random clicks and checks the global state after each one. One seeded
 * engine supplies the game's draws and another the clicks, so a failing seed can be replayed. The
 * state is copied before a click, and a click that reports no move is held against that copy. A
 * round stops when the game is over, the board is empty or 5000 clicks are spent.
 */
#include "game/GameState.h"
#include "game/Random.h"
#include "game/Turn.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// What a click that moves nothing must leave as it was.
bool SameGame(const TGameState &a, const TGameState &b)
{
    // StoneSelected is left out, so a click that only changes the selection passes.
    return a.Board == b.Board && a.Score == b.Score && a.NextStones == b.NextStones && a.GameOver == b.GameOver;
}

void ExpectInvariants()
{
    ExpectBorderEmpty();
    ExpectNoMarks();
    // A removal empties cells without a recount, so the count may exceed the stones but not fall
    // below them.
    ASSERT_GE(OccupiedCount, CountStones());
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row) {
            ASSERT_GE(Board(col, row), 0);
            ASSERT_LE(Board(col, row), ColourCount);
        }
    for (int32_t stone : NextStones) {
        ASSERT_GE(stone, 1);
        ASSERT_LE(stone, ColourCount);
    }
    // Only a drop recounts, and only a drop that fills the board reaches 100.
    ASSERT_EQ(GameOver, OccupiedCount == 100);
}

class RandomGames : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override { ResetGameState(); }
    void TearDown() override { SetRandomSource({}); }
};

// Whole games played by random presses to their end, checking after every
// press what must hold whatever the player does.
TEST_P(RandomGames, InvariantsHoldAfterEveryClick)
{
    std::mt19937 game(GetParam());
    std::mt19937 player(GetParam() ^ 0x9e3779b9u);
    // The distribution includes both ends, hence n - 1. The lambda refers to a local engine, so
    // TearDown has to clear the source once the test body has returned.
    SetRandomSource([&game](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(game); });

    int finished = 0;
    for (int round = 0; round < 100; ++round) {
        // Rounds 0 to 6 use 4 to 10 colours, and round 7 starts again at 4.
        ColourCount = 4 + round % 7;
        NewGame();
        ASSERT_NO_FATAL_FAILURE(ExpectInvariants());
        for (int clicks = 0; !GameOver && CountStones() > 0 && clicks < 5000; ++clicks) {
            const TGameState before = GameState;
            const int col = static_cast<int>(player() % 10);
            const int row = static_cast<int>(player() % 10);

            const bool moved = HandleBoardClick(col, row);

            ASSERT_NO_FATAL_FAILURE(ExpectInvariants());
            if (moved) {
                ASSERT_FALSE(StoneSelected);
            } else {
                ASSERT_TRUE(SameGame(GameState, before)) << "a click that moved nothing changed the game";
            }
            if (GameOver && !before.GameOver) {
                ASSERT_TRUE(moved) << "only a move's drops end a game";
            }
        }
        finished += GameOver;
    }
    EXPECT_GT(finished, 90) << "random play should fill the board in nearly every game";
}

// Range leaves out its end, so the seeds are 1 to 30.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomGames, ::testing::Range(1u, 31u));

} // namespace

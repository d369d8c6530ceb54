/*
 * Checks the start of a game, the drop of a stone and the random numbers behind both. Tests that
 * need exact cells queue their draws in a TScriptedRandom, which stands in for the generator while
 * it lives; the others seed the generator and check ranges or fixed results. Board, counts, flags
 * and preview are globals, so the fixture resets them before each of its tests, and a test that
 * needs another position sets it up before it calls NewGame or PlaceNextStone.
 */
#include "game/GameState.h"
#include "game/Random.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/TScriptedRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
};

// A game left in a bad way, to show that NewGame resets all of it.
void LeaveMessyGame()
{
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 10; ++row) {
            // Gives each cell a colour from 1 to 7, never 0, so the board is truly full: (9,9)
            // gets 1 + 36 % 7 = 2.
            Board(col, row) = 1 + (col * 3 + row) % 7;
            CellMarks(col, row) = 1;
        }
    OccupiedCount = 100;
    // The score and the flags are the opposite of what a new game should have, so one that NewGame
    // left alone would show.
    Score = 123;
    GameOver = true;
    StoneSelected = true;
    NothingRemoved = false;
}

TEST_F(GameStateTest, NewGameDrawsPreviewFirstThenSixDropsInOrder)
{
    LeaveMessyGame();
    TScriptedRandom random;
    // A colour draw is one less than the stone, so 2 makes a 3. Each drop draws a column and a row
    // until the cell is empty, places the first preview stone, moves the others up and draws a new
    // last one.
    random.Queue({2, 4, 6, // preview: 3, 5, 7
        0, 0, 0, // (0,0) gets 3; new colour 1
        0, 0, 1, 0, 1, // (0,0) taken, so (1,0) gets 5; new 2
        9, 9, 2, // (9,9) gets 7; new 3
        5, 5, 3, // (5,5) gets 1; new 4
        0, 9, 4, // (0,9) gets 2; new 5
        9, 0, 5}); // (9,0) gets 3; new 6

    NewGame();

    // All 23 draws are used: 3 for the preview, 5 for the drop that met a taken cell and 3 for
    // each of the other five.
    EXPECT_EQ(random.Left(), 0);
    EXPECT_EQ(BoardPicture(),
        "35.......3\n"
        "..........\n"
        "..........\n"
        "..........\n"
        "..........\n"
        ".....1....\n"
        "..........\n"
        "..........\n"
        "..........\n"
        "2........7\n");
    EXPECT_EQ(NextStones[0], 4);
    EXPECT_EQ(NextStones[1], 5);
    EXPECT_EQ(NextStones[2], 6);
    EXPECT_EQ(OccupiedCount, 6);
    EXPECT_EQ(Score, 0);
    EXPECT_FALSE(GameOver);
    EXPECT_FALSE(StoneSelected);
    EXPECT_TRUE(NothingRemoved);
    ExpectNoMarks();
    ExpectBorderEmpty();
}

class ColourCounts : public GameStateTest, public ::testing::WithParamInterface<int> {};

TEST_P(ColourCounts, StonesAndPreviewUseOnlyTheColoursInPlay)
{
    ColourCount = GetParam();
    // A fixed seed makes each run play the same games.
    SeedRandom(static_cast<uint32_t>(GetParam()));
    std::set<int> seen;
    // 300 games place 1800 stones, enough for each of even ten colours to turn up.
    for (int game = 0; game < 300; ++game) {
        NewGame();
        ASSERT_EQ(CountStones(), 6);
        for (int col = 0; col < 10; ++col)
            for (int row = 0; row < 10; ++row)
                if (Board(col, row) != 0) {
                    ASSERT_GE(Board(col, row), 1);
                    ASSERT_LE(Board(col, row), ColourCount);
                    seen.insert(Board(col, row));
                }
        for (int stone : NextStones) {
            ASSERT_GE(stone, 1);
            ASSERT_LE(stone, ColourCount);
        }
    }
    // The stones were all found to lie in 1..ColourCount, so this many different ones means that
    // none is missing.
    EXPECT_EQ(static_cast<int>(seen.size()), ColourCount) << "every colour turns up";
}

INSTANTIATE_TEST_SUITE_P(Count, ColourCounts, ::testing::Values(4, 7, 10));

TEST_F(GameStateTest, DropFindsTheLastEmptyCellAndEndsTheGame)
{
    LeaveMessyGame();
    CellMarks = {};
    Board(7, 3) = 0;
    // The count must agree with the one empty cell: at 100 the drop would not look for a cell at
    // all.
    OccupiedCount = 99;
    NextStones[0] = 9;
    NextStones[1] = 8;
    NextStones[2] = 2;
    TScriptedRandom random;
    // Four taken cells come first, among them (7,2) next to the gap and (3,7), its mirror image,
    // which would pass for it if column and row were swapped. Then (7,3) takes the 9, and the draw
    // 5 makes the new preview stone 6.
    random.Queue({0, 0, 7, 2, 3, 7, 9, 9, 7, 3, 5});

    PlaceNextStone();

    EXPECT_EQ(random.Left(), 0);
    EXPECT_EQ(Board(7, 3), 9);
    EXPECT_EQ(NextStones[0], 8);
    EXPECT_EQ(NextStones[1], 2);
    EXPECT_EQ(NextStones[2], 6);
    EXPECT_EQ(OccupiedCount, 100);
    EXPECT_TRUE(GameOver);
    EXPECT_FALSE(StoneSelected);
}

struct TFullCountCase {
    const char *Name;
    int EmptiedCells;
    bool GameOverAfter;
};

// GoogleTest finds this by its name and shows the case's name in place of its raw bytes.
void PrintTo(const TFullCountCase &c, std::ostream *os) { *os << c.Name; }

class DropAtFullCount : public GameStateTest, public ::testing::WithParamInterface<TFullCountCase> {};

// The count says 100: either the board is still full, or a removal has
// freed cells since the last drop. Neither may search for a cell.
TEST_P(DropAtFullCount, DrawsNothingAndOnlyRecounts)
{
    LeaveMessyGame();
    CellMarks = {};
    GameOver = false;
    StoneSelected = true;
    // Clears cells from the left of row 0 but leaves OccupiedCount at 100, as the count is brought
    // up to date only by the drop.
    for (int col = 0; col < GetParam().EmptiedCells; ++col)
        Board(col, 0) = 0;
    NextStones[0] = 1;
    NextStones[1] = 2;
    NextStones[2] = 3;
    TScriptedRandom random;

    PlaceNextStone();

    // The script is empty, so a draw would also throw and end the test.
    EXPECT_EQ(random.Drawn(), 0);
    EXPECT_EQ(NextStones[0], 1);
    EXPECT_EQ(NextStones[1], 2);
    EXPECT_EQ(NextStones[2], 3);
    // With five cells freed the recount gives 95, the game goes on and the selection stays; with
    // none it stays 100, the game ends and the selection goes.
    EXPECT_EQ(OccupiedCount, 100 - GetParam().EmptiedCells);
    EXPECT_EQ(GameOver, GetParam().GameOverAfter);
    EXPECT_EQ(StoneSelected, !GetParam().GameOverAfter);
}

INSTANTIATE_TEST_SUITE_P(Boards, DropAtFullCount,
    ::testing::Values(TFullCountCase {"BoardStillFull", 0, true}, TFullCountCase {"CellsFreedByRemoval", 5, false}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(RandomTest, DefaultEngineCoversTheWholeRange)
{
    SeedRandom(20261220);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t value = Random(10);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 10);
        seen.insert(value);
    }
    // Ten different values, all within 0..9, means that each one came up.
    EXPECT_EQ(seen.size(), 10u);
}

TEST(RandomTest, ASeedGivesTheSameDrawsAgain)
{
    std::vector<int32_t> first, second;
    SeedRandom(7);
    for (int i = 0; i < 50; ++i)
        first.push_back(Random(100));
    SeedRandom(7);
    for (int i = 0; i < 50; ++i)
        second.push_back(Random(100));
    SeedRandom(8);
    std::vector<int32_t> other;
    for (int i = 0; i < 50; ++i)
        other.push_back(Random(100));
    EXPECT_EQ(first, second);
    // Without this, a generator that ignored its seed and always gave the same numbers would pass.
    EXPECT_NE(first, other);
}

// The same seed makes the same game on every platform: these draws and this
// opening come out of the Linux, Windows and browser builds alike, whose
// standard libraries would each map the engine's numbers to a range their
// own way.
TEST(RandomTest, ASeedGivesTheseDrawsOnEveryPlatform)
{
    SeedRandom(20270101);
    std::vector<int32_t> drawn;
    // The ranges change from draw to draw, and the results depend on their order: the first
    // Random(10) gives 3, the last call, Random(1000), gives 344.
    for (const int32_t n : {10, 10, 7, 100, 4, 3, 2, 10, 7, 1000})
        drawn.push_back(Random(n));
    EXPECT_EQ(drawn, (std::vector<int32_t> {3, 8, 0, 6, 1, 0, 0, 7, 4, 344}));
}

TEST_F(GameStateTest, ASeedGivesThisOpeningOnEveryPlatform)
{
    // The seed must come before NewGame, which draws the preview and all six drops. The picture
    // therefore also fixes the order in which colours, columns and rows are drawn.
    SeedRandom(1);
    NewGame();
    EXPECT_EQ(BoardPicture(),
        "..........\n"
        ".4........\n"
        "1.........\n"
        "......7.1.\n"
        "..........\n"
        "..........\n"
        "..7.......\n"
        "..........\n"
        "..5.......\n"
        "..........\n");
    EXPECT_EQ(NextStones, (std::array<int32_t, 3> {3, 4, 4}));
}

} // namespace

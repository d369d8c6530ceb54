#include "game/GameState.h"
#include "game/Lines.h"
#include "game/Random.h"
#include "game/Turn.h"
#include "tools/PlayTheGame.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A board as it looks in the middle of a game: 45 stones or a few more, of
// seven colours, from fixed dice.
TGameState MidGame()
{
    std::mt19937 dealer(7);
    SetRandomSource([&dealer](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(dealer); });
    ColourCount = 7;
    NewGame();
    PlayTheGame(
        [](int32_t col, int32_t row) { HandleBoardClick(col, row); }, [] { return OccupiedCount >= 45; }, CellCount);
    SetRandomSource({});
    return GameState;
}

void BM_MarkAndRemove(benchmark::State &state)
{
    GameState = MidGame();
    for (auto _ : state) {
        MarkLines();
        RemoveMarkedStones();
        benchmark::DoNotOptimize(Score);
    }
}
BENCHMARK(BM_MarkAndRemove);

// One move that clears nothing and so drops three stones. Restoring the saved
// board (a 600-byte copy) is part of each iteration.
void BM_WholeTurn(benchmark::State &state)
{
    const TGameState game = MidGame();
    GameState = game;
    int32_t fromCol = 0, fromRow = 0, toCol = 0, toRow = 0;
    for (int32_t i = 0; i < CellCount; ++i) {
        if (Board(i / 10, i % 10) > 0) {
            fromCol = i / 10;
            fromRow = i % 10;
        } else {
            toCol = i / 10;
            toRow = i % 10;
        }
    }
    Randomize();
    for (auto _ : state) {
        GameState = game;
        HandleBoardClick(fromCol, fromRow);
        benchmark::DoNotOptimize(HandleBoardClick(toCol, toRow));
    }
}
BENCHMARK(BM_WholeTurn);

} // namespace

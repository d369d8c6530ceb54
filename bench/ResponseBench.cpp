// The response to a click that moves a stone and drops three: the press
// through Image1MouseDown with both repaints of board and score, then the
// event loop's repaint of the window, until the frame is on the (offscreen)
// screen. Only the moving press is timed; the selecting press and the
// restoring of the board before it are not.

#include "bench/BenchWindow.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "game/Turn.h"
#include "tools/PlayTheGame.h"
#include "ui/PlayArea.h"
#include "ui/TForm1.h"
#include "ui/Tiles.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

// A game some moves in, 45 stones on the board or a few more, from fixed dice.
TGameState MidGame()
{
    Form1->New1Click();
    PlayTheGame(
        [](int32_t col, int32_t row) { HandleBoardClick(col, row); }, [] { return OccupiedCount >= 45; }, CellCount);
    StoneSelected = false;
    return GameState;
}

void Restore(const TGameState &game)
{
    GameState = game;
    GameOverBanner = false;
}

void BM_ClickMovesAndDrops(benchmark::State &state)
{
    OpenWindow();
    std::mt19937 dealer(11);
    SetRandomSource([&dealer](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(dealer); });
    const TGameState game = MidGame();
    int32_t stone = 0, empty = 0;
    for (int32_t i = 0; i < CellCount; ++i)
        (Board(i / 10, i % 10) > 0 ? stone : empty) = i;
    const auto press = [](int32_t cell) {
        Form1->Image1MouseDown(cell / 10 * CellSize + CellSize / 2, cell % 10 * CellSize + CellSize / 2);
    };

    int64_t dropped = 0;
    for (auto _ : state) {
        Restore(game);
        dealer.seed(5);
        press(stone);
        QApplication::processEvents();
        const int32_t before = OccupiedCount;

        const auto start = std::chrono::steady_clock::now();
        press(empty);
        QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();

        dropped += OccupiedCount - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    SetRandomSource({});
    // The stones a move adds: three when it clears nothing, as here.
    state.counters["stones_added"]
        = benchmark::Counter(static_cast<double>(dropped), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClickMovesAndDrops)->UseManualTime();

} // namespace

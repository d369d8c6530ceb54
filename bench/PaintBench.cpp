// A whole repaint of the play area during a game (DrawBoard, then DrawScore,
// on a full board with a stone selected) beside the floor of any repaint:
// one copy of a 300 x 200 picture onto the play area.

#include "bench/BenchWindow.h"
#include "game/GameState.h"
#include "ui/Painting.h"
#include "ui/TForm1.h"

#include <benchmark/benchmark.h>

namespace {

void FullBoard()
{
    for (int32_t c = 0; c < BoardSize; ++c)
        for (int32_t r = 0; r < BoardSize; ++r)
            Board(c, r) = 1 + (c * 3 + r * 7) % 10;
    NextStones[0] = 3;
    NextStones[1] = 7;
    NextStones[2] = 10;
    StoneSelected = true;
    SelCol = 4;
    SelRow = 5;
    Score = 1234;
}

void BM_CopyPicture(benchmark::State &state)
{
    OpenWindow();
    constexpr TRect PlayArea {0, 0, 300, 200};
    TCanvas &playArea = Form1->Image1->Canvas();
    const TCanvas &background = Form1->Image2->Canvas();
    for (auto _ : state) {
        playArea.CopyRect(PlayArea, background, PlayArea);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPicture);

void BM_DrawBoardAndScore(benchmark::State &state)
{
    OpenWindow();
    FullBoard();
    for (auto _ : state) {
        DrawBoard();
        DrawScore();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawBoardAndScore);

} // namespace

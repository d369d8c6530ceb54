// Linked into the game's Windows benchmark build beside FirstFrameProbe.cpp:
// the counterpart of bench/ResponseBench.cpp. After the first frame it
// plays a game some moves in from fixed dice, then times presses that move a
// stone and drop three, each sent to the window as a press, with the repaint
// it asks for, until the repaint is drawn. The selecting press and the
// restoring of the board before it are not timed. It prints one line:
//     click <median ns> <presses>

#include "bench/win32/ClickTiming.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "game/Turn.h"
#include "tools/PlayTheGame.h"
#include "ui/PlayArea.h"
#include "ui/TForm1.h"

#include <random>
#include <vector>

namespace {

constexpr int Presses = 201;
HWND picture;

// A press on the middle of a cell (index col * 10 + row), drawn.
void Press(int32_t cell)
{
    const LPARAM at
        = MAKELPARAM(cell / BoardSize * CellSize + CellSize / 2, cell % BoardSize * CellSize + CellSize / 2);
    SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(picture, WM_LBUTTONUP, 0, at);
    RedrawWindow(picture, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
}

std::vector<long long> TimePresses(HWND window)
{
    picture = window;
    std::mt19937 dealer(11);
    SetRandomSource([&dealer](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(dealer); });
    // A game some moves in, 45 stones on the board or a few more.
    Form1->New1Click();
    PlayTheGame(
        [](int32_t col, int32_t row) { HandleBoardClick(col, row); }, [] { return OccupiedCount >= 45; }, CellCount);
    StoneSelected = false;
    const TGameState game = GameState;
    int32_t stone = 0, empty = 0;
    for (int32_t i = 0; i < CellCount; ++i)
        (Board(i / BoardSize, i % BoardSize) > 0 ? stone : empty) = i;

    std::vector<long long> times;
    for (int i = 0; i < Presses; ++i) {
        GameState = game;
        GameOverBanner = false;
        dealer.seed(5);
        Press(stone);
        const long long start = Nanoseconds();
        Press(empty);
        times.push_back(Nanoseconds() - start);
    }
    SetRandomSource({});
    return times;
}

const bool registered = [] {
    TimeClicksAfterFirstFrame(TimePresses);
    return true;
}();

} // namespace

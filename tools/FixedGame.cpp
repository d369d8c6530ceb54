/*
 * Plays a whole game from a seeded generator and hands four pictures of it to a callback. The game
 * state, random source, score table and play area pictures it uses are the program's shared ones,
 * so it replaces any game in progress. The callback gets the picture that later steps paint over,
 * and must copy what it wants to keep.
 */
#include "tools/FixedGame.h"

#include "game/GameState.h"
#include "game/Random.h"
#include "game/Turn.h"
#include "scores/HighScoreScreen.h"
#include "scores/THighScoreTables.h"
#include "toolkit/TImage.h"
#include "tools/PlayTheGame.h"
#include "ui/Painting.h"
#include "ui/PlayArea.h"
#include "ui/Tiles.h"

#include <random>

namespace {

// A press on a cell as the window answers it during a game, as
// Image1MouseDown does once the title is gone; no name is asked for.
void Press(int32_t col, int32_t row)
{
    if (!GameOver && HandleBoardClick(col, row)) {
        DrawBoard();
        DrawScore();
    }
    DrawBoard();
    DrawScore();
    if (GameOver)
        DrawGameOverCaption();
}

} // namespace

void PaintFixedGame(const std::function<void(const std::string &name, const TBitmap &picture)> &take)
{
    TImage playArea(PlayArea.Width(), PlayArea.Height());
    TImage background(PlayArea.Width(), PlayArea.Height());
    background.LoadPicture(":/assets/background.bmp");
    TImage tileStrip(StripTileCount * CellSize, CellSize);
    tileStrip.LoadPicture(":/assets/tiles.bmp");
    SetPlayAreaPictures(&playArea, &background, &tileStrip);
    ResetGameState();
    HighScoreTable = {};
    CutTiles();

    ShowTitlePicture();
    take("title", *playArea.Picture());

    // The standard engine's sequence, the same with every library.
    std::mt19937 dice(20261220);
    // The remainder gives 0 to n - 1 and needs n above 0. A standard distribution could give other
    // numbers with another library.
    SetRandomSource([&dice](int32_t n) { return static_cast<int32_t>(dice() % static_cast<uint32_t>(n)); });
    NewGame();
    DrawBoard();
    DrawScore();
    PlayTheGame(
        Press, [] { return false; }, 12);
    const TMove stone = AnyMove(SeenBoard());
    // Cells are numbered 10 * col + row, so 37 is column 3, row 7. A single press selects the
    // stone without moving it.
    Press(stone.From / BoardSize, stone.From % BoardSize);
    take("play", *playArea.Picture());

    PlayTheGame(
        Press, [] { return false; }, 10000);
    // Once the game is over this press leaves the board alone and only repaints it with the
    // caption.
    Press(0, 0);
    take("over", *playArea.Picture());

    InsertHighScore(ColourCount, Score, "Zo\xeb \xdcnter");
    InsertHighScore(ColourCount, 1000, ">>!!!<<");
    InsertHighScore(ColourCount, 5, "\x8a\x9c\x80 Lumaro");
    PaintHighScoreScreen(PlayCanvas(), BackgroundCanvas(), ColourCount);
    take("scores", *playArea.Picture());

    // The source refers to the local dice and the pictures are locals too, so both are let go
    // before returning.
    SetRandomSource({});
    SetPlayAreaPictures(nullptr, nullptr, nullptr);
    ResetGameState();
    HighScoreTable = {};
    ScoresEnteredThisRun.clear();
}

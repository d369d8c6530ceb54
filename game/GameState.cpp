/*
 * Holds the one game in play and deals its stones. NewGame empties the board, draws a preview and
 * drops six stones through PlaceNextStone, which refills the preview as it goes. Colours come from
 * Random(ColourCount), so ColourCount must be at least 1 before a game starts.
 */
#include "game/GameState.h"

#include "game/Random.h"

TGameState GameState;

void CountOccupied()
{
    OccupiedCount = 0;
    for (int32_t col = 0; col < BoardSize; ++col)
        for (int32_t row = 0; row < BoardSize; ++row)
            if (Board(col, row) > 0)
                ++OccupiedCount;
}

void FillNextStones()
{
    for (int32_t &stone : NextStones)
        stone = Random(ColourCount) + 1;
}

void PlaceNextStone()
{
    // The guard keeps the search from running forever: below 100 the
    // occupied-count invariant promises at least one empty cell.
    if (OccupiedCount < CellCount) {
        int32_t col, row;
        do {
            col = Random(BoardSize);
            row = Random(BoardSize);
        } while (Board(col, row) != 0);
        Board(col, row) = NextStones[0];
        NextStones[0] = NextStones[1];
        NextStones[1] = NextStones[2];
        NextStones[2] = Random(ColourCount) + 1;
    }
    CountOccupied();
    if (OccupiedCount == CellCount) {
        GameOver = true;
        StoneSelected = false;
    }
}

void NewGame()
{
    GameOver = false;
    NothingRemoved = true;
    StoneSelected = false;
    for (int32_t &stone : NextStones)
        stone = 0;
    for (int32_t col = 0; col < BoardSize; ++col)
        for (int32_t row = 0; row < BoardSize; ++row) {
            Board(col, row) = 0;
            CellMarks(col, row) = 0;
        }
    // Must come before the drops: a 100 left from a full board would make the first one place
    // nothing.
    OccupiedCount = 0;
    FillNextStones();
    for (int i = 0; i < 6; ++i)
        PlaceNextStone();
    Score = 0;
}

void ResetGameState()
{
    // Assigns into the same object, so the references to its fields, such as Board, stay valid.
    GameState = {};
    ColourCount = 7;
}

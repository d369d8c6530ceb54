#include "game/GameState.h"

#include "game/Random.h"

#include <algorithm>

TBoard Board;
TCellMarks CellMarks;
int32_t NextStones[PreviewLength];
int32_t ColourCount;
int32_t Score;
int32_t OccupiedCount;
bool StoneSelected;
int32_t SelCol, SelRow;
int32_t DestCol, DestRow;
bool GameOver;
bool NothingRemoved;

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
    OccupiedCount = 0;
    FillNextStones();
    for (int i = 0; i < 6; ++i)
        PlaceNextStone();
    Score = 0;
}

TGameState SavedGameState()
{
    return {Board, CellMarks, {NextStones[0], NextStones[1], NextStones[2]}, ColourCount, Score, OccupiedCount,
        StoneSelected, SelCol, SelRow, DestCol, DestRow, GameOver, NothingRemoved};
}

void RestoreGameState(const TGameState &state)
{
    Board = state.Board;
    CellMarks = state.CellMarks;
    std::copy(state.NextStones.begin(), state.NextStones.end(), NextStones);
    ColourCount = state.ColourCount;
    Score = state.Score;
    OccupiedCount = state.OccupiedCount;
    StoneSelected = state.StoneSelected;
    SelCol = state.SelCol;
    SelRow = state.SelRow;
    DestCol = state.DestCol;
    DestRow = state.DestRow;
    GameOver = state.GameOver;
    NothingRemoved = state.NothingRemoved;
}

void ResetGameState()
{
    TGameState start;
    start.ColourCount = 7;
    RestoreGameState(start);
}

#include "game/Turn.h"

#include "game/GameState.h"
#include "game/Lines.h"

bool HandleBoardClick(int32_t col, int32_t row)
{
    if (Board(col, row) > 0) {
        SelCol = col;
        SelRow = row;
        StoneSelected = true;
        return false;
    }
    DestCol = col;
    DestRow = row;
    if (!StoneSelected)
        return false;

    Board(DestCol, DestRow) = Board(SelCol, SelRow);
    Board(SelCol, SelRow) = 0;

    // Also clears any run already on the board, such as one among the six
    // opening stones.
    MarkLines();
    RemoveMarkedStones();
    if (NothingRemoved)
        for (int i = 0; i < PreviewLength; ++i)
            PlaceNextStone();
    // Runs on every turn; after a removal above it finds nothing.
    MarkLines();
    RemoveMarkedStones();

    StoneSelected = false;
    return true;
}

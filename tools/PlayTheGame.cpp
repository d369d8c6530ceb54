/*
 * Plays by reading the board into a plain array, asking for a move and pressing its two cells,
 * afresh for each move until a stop condition holds.
 */
#include "tools/PlayTheGame.h"

#include "game/GameState.h"

TSeenBoard SeenBoard()
{
    TSeenBoard board;
    for (int32_t cell = 0; cell < CellCount; ++cell)
        board[cell] = Board(cell / BoardSize, cell % BoardSize);
    return board;
}

int32_t PlayTheGame(
    const std::function<void(int32_t col, int32_t row)> &press, const std::function<bool()> &until, int32_t maxMoves)
{
    int32_t moves = 0;
    while (moves < maxMoves && !GameOver && !until()) {
        const TMove move = Score == 0 ? MoveTowardsARun(SeenBoard()) : AnyMove(SeenBoard());
        if (move.From < 0)
            break;
        // Cell 37 is pressed as column 3, row 7.
        press(move.From / BoardSize, move.From % BoardSize);
        press(move.To / BoardSize, move.To % BoardSize);
        ++moves;
    }
    return moves;
}

/*
 * Picks moves by scanning the hundred cells, with the gathering player falling back on the simple
 * one when it finds no row to fill.
 */
#include "tools/Player.h"

TMove AnyMove(const TSeenBoard &board)
{
    TMove move;
    for (int32_t cell = 0; cell < 100; ++cell) {
        if (board[cell] > 0 && move.From < 0)
            move.From = cell;
        if (board[cell] == 0)
            move.To = cell;
    }
    // A full board has no target, so the stone found is dropped too.
    if (move.To < 0)
        move.From = -1;
    return move;
}

TMove MoveTowardsARun(const TSeenBoard &board)
{
    // Below zero, so that a row with none of the colour yet, same = 0, can still be chosen.
    int32_t best = -1;
    TMove chosen;
    for (int32_t colour = 1; colour <= 10; ++colour)
        for (int32_t row = 0; row < 10; ++row)
            for (int32_t start = 0; start + 5 <= 10; ++start) {
                int32_t same = 0, to = -1;
                bool clear = true;
                for (int32_t col = start; col < start + 5; ++col) {
                    const int32_t here = board[10 * col + row];
                    same += here == colour;
                    clear = clear && (here == colour || here == 0);
                    if (here == 0 && to < 0)
                        to = 10 * col + row;
                }
                int32_t from = -1;
                // A stone already among the five cells is passed over, since moving it would gain
                // nothing.
                for (int32_t cell = 0; cell < 100 && from < 0; ++cell)
                    if (board[cell] == colour && !(cell % 10 == row && cell / 10 >= start && cell / 10 < start + 5))
                        from = cell;
                // Only a strictly higher count replaces the choice, so ties keep the first found.
                if (clear && to >= 0 && from >= 0 && same > best) {
                    best = same;
                    chosen = {from, to};
                }
            }
    return chosen.From < 0 ? AnyMove(board) : chosen;
}

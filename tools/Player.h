#pragma once

#include <array>
#include <cstdint>

// A player for tests, benchmarks and tools: it picks moves from the board as
// it is seen, in the game itself or in a screenshot.

// The colour shown in cell (col, row) at 10 * col + row; 0 for an empty cell.
using TSeenBoard = std::array<int32_t, 100>;

// A move between two cells, numbered as in TSeenBoard; From is -1 where
// there is no move to make.
struct TMove {
    int32_t From = -1;
    int32_t To = -1;
};

// The first stone to the last empty cell.
TMove AnyMove(const TSeenBoard &board);

// A move that gathers one colour into five cells of a row, so that a run
// forms within a few moves: into the row that holds most of a colour and
// nothing else; any move where no such row is left.
TMove MoveTowardsARun(const TSeenBoard &board);

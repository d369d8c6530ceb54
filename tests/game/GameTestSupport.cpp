/*
 * Converts between board pictures and the game's cells, and checks the parts of the state that
 * must be clear between turns. Pictures are read and written row by row, so a board set from one
 * reads back as the same ten lines. The helpers work on the global board directly and leave
 * OccupiedCount alone.
 */
#include "tests/game/GameTestSupport.h"

#include "game/GameState.h"

#include <gtest/gtest.h>

namespace {

int ColourOf(char c)
{
    if (c == '.')
        return 0;
    if (c == 'X')
        return 10;
    return c - '0';
}

char CharOf(int colour)
{
    if (colour == 0)
        return '.';
    if (colour == 10)
        return 'X';
    return static_cast<char>('0' + colour);
}

} // namespace

void SetBoard(const std::string &picture)
{
    std::string cells;
    for (char c : picture)
        if (c != ' ' && c != '\n')
            cells += c;
    // A wrong size ends only this function, before any cell is written; the calling test runs on.
    ASSERT_EQ(cells.size(), 100u) << "a board picture has 100 cells";
    for (int row = 0; row < BoardSize; ++row)
        for (int col = 0; col < BoardSize; ++col)
            Board(col, row) = ColourOf(cells[row * BoardSize + col]);
}

std::string BoardPicture()
{
    std::string picture;
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col)
            picture += CharOf(Board(col, row));
        picture += '\n';
    }
    return picture;
}

int CountStones()
{
    int stones = 0;
    for (int col = 0; col < BoardSize; ++col)
        for (int row = 0; row < BoardSize; ++row)
            stones += Board(col, row) > 0;
    return stones;
}

void ExpectNoMarks()
{
    // Index 10 is one past the last cell, so the marks there are checked too.
    for (int col = 0; col <= 10; ++col)
        for (int row = 0; row <= 10; ++row)
            ASSERT_EQ(CellMarks(col, row), 0) << "mark left at " << col << "," << row;
}

void ExpectBorderEmpty()
{
    for (int i = -1; i <= 10; ++i) {
        ASSERT_EQ(Board(i, -1), 0);
        ASSERT_EQ(Board(i, 10), 0);
        ASSERT_EQ(Board(-1, i), 0);
        ASSERT_EQ(Board(10, i), 0);
    }
}

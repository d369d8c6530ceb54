#pragma once

#include <string>

// Boards written as ten lines of ten characters, row 0 first:
// '.' is an empty cell, '1'..'9' a stone of that colour and 'X' colour 10.
// Blanks and line breaks between the lines are ignored.
void SetBoard(const std::string &picture);
std::string BoardPicture();
int CountStones();

// Assertions that hold between turns, whatever the board.
void ExpectNoMarks();
void ExpectBorderEmpty();

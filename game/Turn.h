#pragma once

#include <cstdint>

// What a press on cell (col, row), both 0..9, means to the game: select a
// stone, or move the selected stone to an empty cell and play the whole turn.
// Returns true when a stone moved. The caller only calls while a game is in
// play and not over.
bool HandleBoardClick(int32_t col, int32_t row);

#pragma once

#include "tools/Player.h"

#include <cstdint>
#include <functional>

// The player of Player.h on the game in play.

// The game's board as the player sees it.
TSeenBoard SeenBoard();

// Plays the game in play, each move as two presses of press(col, row),
// until `until` holds, the game is over or `maxMoves` moves are made.
// While the game has scored nothing it moves towards a run, so that the
// game scores; then it moves any stone. Returns the moves made.
int32_t PlayTheGame(
    const std::function<void(int32_t col, int32_t row)> &press, const std::function<bool()> &until, int32_t maxMoves);

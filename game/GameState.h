#pragma once

#include "game/Grid.h"

#include <array>
#include <cstdint>

// The one game in play. Everything lives for the whole run and starts as zero
// or false; the window sets ColourCount to 7 at start-up.

// Stone colours: 0 is an empty cell, 1..10 a stone of that colour.
// Columns and rows -1 and 10 form a border ring that nothing ever writes, so
// it always reads 0 and closes every run that reaches the edge of the field.
using TBoard = TGrid<int32_t, -1, 10>;
// 1 marks a cell of a run that is about to be removed. Only the play field
// (0..9) is ever set or cleared.
using TCellMarks = TGrid<uint8_t, 0, 10>;

inline constexpr int32_t BoardSize = 10;
inline constexpr int32_t CellCount = BoardSize * BoardSize;
inline constexpr int32_t PreviewLength = 3;
inline constexpr int32_t MinColourCount = 4;
inline constexpr int32_t MaxColourCount = 10;

// The state of the one game, all in one value, so that keeping a game and
// putting it back is a plain copy.
struct TGameState {
    TBoard Board;
    TCellMarks CellMarks;
    // Colours of the next three drops; index 0 drops first and shows leftmost.
    std::array<int32_t, PreviewLength> NextStones {};
    int32_t ColourCount = 0;
    int32_t Score = 0;
    // Never below the true number of stones: only drops add stones and they
    // recount at once, while removals may leave it running ahead until then.
    int32_t OccupiedCount = 0;
    bool StoneSelected = false;
    int32_t SelCol = 0, SelRow = 0;
    // The last empty cell clicked: the target of a move.
    int32_t DestCol = 0, DestRow = 0;
    bool GameOver = false;
    // Set by RemoveMarkedStones: the last removal pass removed nothing.
    bool NothingRemoved = false;

    bool operator==(const TGameState &) const = default;
};

extern TGameState GameState;

// The game's own names for the fields of the one game.
inline TBoard &Board = GameState.Board;
inline TCellMarks &CellMarks = GameState.CellMarks;
inline std::array<int32_t, PreviewLength> &NextStones = GameState.NextStones;
inline int32_t &ColourCount = GameState.ColourCount;
inline int32_t &Score = GameState.Score;
inline int32_t &OccupiedCount = GameState.OccupiedCount;
inline bool &StoneSelected = GameState.StoneSelected;
inline int32_t &SelCol = GameState.SelCol;
inline int32_t &SelRow = GameState.SelRow;
inline int32_t &DestCol = GameState.DestCol;
inline int32_t &DestRow = GameState.DestRow;
inline bool &GameOver = GameState.GameOver;
inline bool &NothingRemoved = GameState.NothingRemoved;

void CountOccupied();
void FillNextStones();
// Drops NextStones[0] on a random empty cell, shifts the preview, recounts and
// ends the game when the board is full. Draws nothing when the count is 100.
void PlaceNextStone();
void NewGame();

// Puts every field back to its value at the start of a run, with the seven
// colours the window sets then.
void ResetGameState();

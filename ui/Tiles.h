#pragma once

#include "game/GameState.h"
#include "toolkit/TBitmap.h"

#include <cstdint>
#include <memory>

// The strip holds twelve tiles side by side, each a cell in size: the empty
// cell, the selection marker, then the stones of colours 1 to 10.
inline constexpr int32_t StripTileCount = 2 + MaxColourCount;

// The tiles the board is painted from, cut once at start-up from the strip in
// Image3 (TileStripCanvas) and kept for the whole run.
extern std::unique_ptr<TBitmap> TileStrip;
extern std::unique_ptr<TBitmap> EmptyTile;
extern std::unique_ptr<TBitmap> MarkerTile;
// Indexed by the stone colour, 1..10; there is no tile for 0 (an empty cell
// shows EmptyTile). Transparent with a black key, so the cell shows around
// the gem.
extern std::unique_ptr<TBitmap> StoneTiles[MaxColourCount + 1];

void CutTiles();

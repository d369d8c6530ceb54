#pragma once

#include "game/GameState.h"
#include "toolkit/TRect.h"

#include <cstdint>

class TCanvas;
class TImage;

// The play area, Image1's picture, and the background picture, which
// has its layout: the board of 10 x 10 cells at the left, the side panel for
// the preview and the score at the right.

// A cell of the board, and a tile of the strip: cell (c, r) has its top-left
// pixel at (CellSize * c, CellSize * r).
inline constexpr int32_t CellSize = 20;
inline constexpr int32_t BoardPixels = BoardSize * CellSize;
inline constexpr TRect PlayArea {0, 0, 300, 200};
inline constexpr TRect SidePanel {BoardPixels, 0, PlayArea.Right, PlayArea.Bottom};

// The window's three pictures as the painters and CutTiles reach them: the
// play area (Image1), the background picture (Image2) and the tile strip
// (Image3). The window hands them over as it creates them, before
// FormCreate, and takes them back as it is destroyed.
void SetPlayAreaPictures(TImage *playArea, TImage *background, TImage *tileStrip);
TCanvas &PlayCanvas();
TCanvas &BackgroundCanvas();
TCanvas &TileStripCanvas();

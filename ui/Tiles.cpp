/*
 * Copies the tile strip out of its picture and cuts it into separate bitmaps for painting the
 * board. CutTiles must run before a tile is used, since the pointers are null until then.
 * StoneTiles[0] stays null afterwards too.
 */
#include "ui/Tiles.h"

#include "toolkit/TCanvas.h"
#include "ui/PlayArea.h"

std::unique_ptr<TBitmap> TileStrip;
std::unique_ptr<TBitmap> EmptyTile;
std::unique_ptr<TBitmap> MarkerTile;
std::unique_ptr<TBitmap> StoneTiles[MaxColourCount + 1];

namespace {

constexpr TRect Tile {0, 0, CellSize, CellSize};
constexpr TColor Black {0, 0, 0};

// Index 3 gives the square from x = 3 * CellSize to x = 4 * CellSize.
TRect StripTile(int32_t index) { return {CellSize * index, 0, CellSize * index + CellSize, CellSize}; }

std::unique_ptr<TBitmap> NewBitmap(int32_t width, int32_t height)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    return bitmap;
}

} // namespace

void CutTiles()
{
    constexpr TRect Strip {0, 0, StripTileCount * CellSize, CellSize};
    TileStrip = NewBitmap(Strip.Width(), Strip.Height());
    TCanvas(*TileStrip).CopyRect(Strip, TileStripCanvas(), Strip);
    const TCanvas strip(*TileStrip);

    EmptyTile = NewBitmap(CellSize, CellSize);
    TCanvas(*EmptyTile).CopyRect(Tile, strip, StripTile(0));

    MarkerTile = NewBitmap(CellSize, CellSize);
    TCanvas(*MarkerTile).CopyRect(Tile, strip, StripTile(1));

    for (int32_t i = 1; i <= MaxColourCount; ++i) {
        StoneTiles[i] = NewBitmap(CellSize, CellSize);
        // Two tiles precede the stones, so colour 1 is cut from index 2 and colour 10 from index
        // 11.
        TCanvas(*StoneTiles[i]).CopyRect(Tile, strip, StripTile(i + 1));
        StoneTiles[i]->SetTransparentColor(Black);
        StoneTiles[i]->SetTransparent(true);
    }
}

#include "ui/Tiles.h"

#include "ui/TForm1.h"

std::unique_ptr<TBitmap> TileStrip;
std::unique_ptr<TBitmap> EmptyTile;
std::unique_ptr<TBitmap> MarkerTile;
std::unique_ptr<TBitmap> StoneTiles[MaxColourCount + 1];

namespace {

// The strip holds twelve tiles side by side: the empty cell, the selection
// marker, then the stones of colours 1 to 10.
constexpr int32_t TileSize = 20;
constexpr TRect Tile {0, 0, TileSize, TileSize};
constexpr TColor Black {0, 0, 0};

TRect StripTile(int32_t index)
{
    return {TileSize * index, 0, TileSize * index + TileSize, TileSize};
}

std::unique_ptr<TBitmap> NewTile()
{
    auto tile = std::make_unique<TBitmap>();
    tile->SetWidth(TileSize);
    tile->SetHeight(TileSize);
    return tile;
}

} // namespace

void CutTiles()
{
    constexpr TRect Strip {0, 0, 12 * TileSize, TileSize};
    TileStrip = std::make_unique<TBitmap>();
    TileStrip->SetWidth(Strip.Width());
    TileStrip->SetHeight(Strip.Height());
    TileStrip->Canvas().CopyRect(Strip, Form1->Image3->Canvas(), Strip);

    EmptyTile = NewTile();
    EmptyTile->Canvas().CopyRect(Tile, TileStrip->Canvas(), StripTile(0));

    MarkerTile = NewTile();
    MarkerTile->Canvas().CopyRect(Tile, TileStrip->Canvas(), StripTile(1));

    for (int32_t i = 1; i <= MaxColourCount; ++i) {
        StoneTiles[i] = NewTile();
        StoneTiles[i]->Canvas().CopyRect(Tile, TileStrip->Canvas(), StripTile(i + 1));
        StoneTiles[i]->SetTransparentColor(Black);
        StoneTiles[i]->SetTransparent(true);
    }
}

#include "TileStrip.h"

#include "CellArt.h"
#include "GemArt.h"

namespace {

// Table-facet colours of the gems, by stone colour 1 to 10.
constexpr Rgb GemColours[10] = {
    {118, 237, 245}, // light cyan
    {143, 245, 118}, // light green
    {245, 245, 118}, // yellow
    {250, 85, 104},  // red
    {245, 118, 214}, // pink
    {118, 146, 245}, // soft periwinkle blue
    {253, 149, 50},  // orange
    {156, 118, 245}, // violet
    {61, 138, 255},  // deep royal blue
    {255, 255, 255}, // white
};

} // namespace

QImage DrawTileStrip()
{
    QImage strip(240, 20, QImage::Format_RGB32);
    strip.fill(qRgb(0, 0, 0));
    DrawCellTile(strip, 0, {81, 213, 214}, {10, 51, 52}, 1.0);   // empty cell: a hollow
    DrawCellTile(strip, 20, {174, 42, 41}, {245, 204, 203}, 0.8); // selection marker: a glow
    for (int colour = 1; colour <= 10; ++colour)
        GemArt(GemColours[colour - 1]).DrawTile(strip, 20 * colour + 20);
    return strip;
}

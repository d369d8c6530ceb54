#include "TileStrip.h"

#include "CellArt.h"
#include "GemArt.h"

namespace {

struct GemPalette {
    Rgb table; // the table facet, the gem's full colour
    Rgb deep;  // the darkest tone of its band of facets
};

// By stone colour 1 to 10. The deep tones are picked by eye so that each gem
// keeps its hue in the shadows and neighbours in hue stay apart.
constexpr GemPalette Gems[10] = {
    {{118, 237, 245}, {10, 110, 140}},  // light cyan
    {{143, 245, 118}, {20, 120, 40}},   // light green
    {{245, 245, 118}, {170, 120, 0}},   // yellow
    {{250, 85, 104}, {130, 10, 40}},    // red
    {{245, 118, 214}, {140, 20, 110}},  // pink
    {{118, 146, 245}, {60, 75, 150}},   // soft periwinkle blue
    {{253, 149, 50}, {170, 60, 0}},     // orange
    {{156, 118, 245}, {70, 30, 150}},   // violet
    {{61, 138, 255}, {0, 40, 170}},     // deep royal blue
    {{255, 255, 255}, {120, 130, 150}}, // white
};

} // namespace

QImage DrawTileStrip()
{
    QImage strip(240, 20, QImage::Format_RGB32);
    strip.fill(qRgb(0, 0, 0));
    DrawCellTile(strip, 0, {81, 213, 214}, {10, 51, 52}, 1.0);   // empty cell: a hollow
    DrawCellTile(strip, 20, {174, 42, 41}, {245, 204, 203}, 0.8); // selection marker: a glow
    for (int colour = 1; colour <= 10; ++colour)
        GemArt(Gems[colour - 1].table, Gems[colour - 1].deep).DrawTile(strip, 20 * colour + 20);
    return strip;
}

#include "assets/drawart/TileStrip.h"

#include "assets/drawart/CellArt.h"
#include "assets/drawart/GemArt.h"

namespace {

struct TGemPalette {
    TRgb Table; // the table facet, the gem's full colour
    TRgb Deep; // the darkest tone of its band of facets
    TBandCut Cut;
};

// By stone colour 1 to 10. The deep tones are picked by eye so that each gem
// keeps its hue in the shadows and neighbours in hue stay apart; those of the
// stones of middle lightness are deep enough that their cuts show even in
// grey. Stones of about the same lightness have cuts as unlike as possible,
// and the first seven, the stones of a default game, seven different kinds:
// rays, steps, a pinwheel, a star, halves, kites and a checker.
constexpr TGemPalette Gems[10] = {
    {{118, 237, 245}, {10, 110, 140}, TBandCut::Rays}, // light cyan
    {{143, 245, 118}, {20, 120, 40}, TBandCut::Step}, // light green
    {{245, 245, 118}, {170, 120, 0}, TBandCut::Pinwheel}, // yellow
    {{250, 85, 104}, {95, 0, 30}, TBandCut::Star}, // red
    {{245, 118, 214}, {105, 5, 80}, TBandCut::Split}, // pink
    {{118, 146, 245}, {35, 45, 110}, TBandCut::Kite}, // soft periwinkle blue
    {{253, 149, 50}, {120, 35, 0}, TBandCut::Checker}, // orange
    {{156, 118, 245}, {50, 15, 115}, TBandCut::Fan}, // violet
    {{61, 138, 255}, {0, 25, 125}, TBandCut::Rings}, // deep royal blue
    {{255, 255, 255}, {120, 130, 150}, TBandCut::Halo}, // white
};

} // namespace

QImage DrawTileStrip()
{
    QImage strip(240, 20, QImage::Format_RGB32);
    strip.fill(qRgb(0, 0, 0));
    DrawCellTile(strip, 0, {81, 213, 214}, {10, 51, 52}, 1.0); // empty cell: a hollow
    DrawCellTile(strip, 20, {174, 42, 41}, {245, 204, 203}, 0.8); // selection marker: a glow
    for (int colour = 1; colour <= 10; ++colour) {
        const TGemPalette &gem = Gems[colour - 1];
        TGemArt(gem.Table, gem.Deep, gem.Cut).DrawTile(strip, 20 * colour + 20);
    }
    return strip;
}

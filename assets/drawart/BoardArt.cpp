#include "assets/drawart/BoardArt.h"

#include "assets/drawart/TLettering.h"
#include "assets/drawart/TRgb.h"

#include <cmath>
#include <vector>

namespace {

constexpr int Width = 300;
constexpr int Height = 200;
constexpr int BoardSize = 200;
constexpr int CellSize = 20;

constexpr TRgb SkyTop {50, 196, 223};
constexpr TRgb GreenBottom {47, 200, 88};
constexpr TRgb SpotTop {28, 147, 171}; // centre of a spot in the top row
constexpr TRgb SpotBottom {26, 152, 42}; // centre of a spot in the bottom row
constexpr TRgb PanelTop {36, 189, 227};
constexpr TRgb PanelBottom {33, 195, 33};
constexpr TRgb EdgeTint {10, 60, 80};
constexpr double ShadowEdge = 0.8;
constexpr double LitEdge = 0.6;
constexpr double FarShadow = 0.3;

constexpr double SpotRadius = 10.0;
constexpr int Samples = 4;

double SmoothStep(double edge0, double edge1, double x)
{
    double t = (x - edge0) / (edge1 - edge0);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

// How far a point at distance d from a cell's centre is pulled towards the
// spot colour: fully at the middle, fading out softly before the cell's edge.
double SpotWeight(double d) { return 1 - SmoothStep(0.5, 1.0, d / SpotRadius); }

TRgb BoardPixel(int x, int y)
{
    const double rowT = y / double(Height - 1);
    const TRgb ground = TRgb::Mix(SkyTop, GreenBottom, rowT);
    const double spotT = std::clamp((y + 0.5 - CellSize / 2.0) / double(BoardSize - CellSize), 0.0, 1.0);
    const TRgb spot = TRgb::Mix(SpotTop, SpotBottom, spotT);

    const double cx = (x / CellSize) * CellSize + CellSize / 2.0;
    const double cy = (y / CellSize) * CellSize + CellSize / 2.0;
    double weight = 0;
    for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
            const double dx = x + (sx + 0.5) / Samples - cx;
            const double dy = y + (sy + 0.5) / Samples - cy;
            weight += SpotWeight(std::sqrt(dx * dx + dy * dy));
        }
    }
    return TRgb::Mix(ground, spot, weight / (Samples * Samples));
}

// The title's pixels, drawn crisp: those the letters cover at least half of,
// kept only where four of them make a 2 x 2 square, so that no stroke thins
// to a single pixel anywhere.
std::vector<bool> TitleLetters()
{
    const TLettering title;
    std::vector<bool> covered(BoardSize * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < BoardSize; ++x)
            covered[y * BoardSize + x] = title.Coverage(x, y) >= 0.5;
    }
    auto at
        = [&](int x, int y) { return x >= 0 && y >= 0 && x < BoardSize && y < Height && covered[y * BoardSize + x]; };
    std::vector<bool> letters(BoardSize * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            for (int dy = -1; dy <= 0; ++dy) {
                for (int dx = -1; dx <= 0; ++dx) {
                    if (at(x + dx, y + dy) && at(x + dx + 1, y + dy) && at(x + dx, y + dy + 1)
                        && at(x + dx + 1, y + dy + 1))
                        letters[y * BoardSize + x] = true;
                }
            }
        }
    }
    return letters;
}

} // namespace

QImage DrawBackground()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    const std::vector<bool> letters = TitleLetters();
    auto letter
        = [&](int x, int y) { return x >= 0 && y >= 0 && x < BoardSize && y < Height && letters[y * BoardSize + x]; };

    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            TRgb c = BoardPixel(x, y);
            if (letter(x, y)) {
                c = White;
            } else {
                // A dark edge all round every letter, heavier below and to the
                // right, and a faint shadow one pixel further down and right:
                // white on the light sky alone would hardly read.
                bool touches = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx)
                        touches = touches || letter(x + dx, y + dy);
                }
                if (letter(x - 1, y - 1) || letter(x - 1, y) || letter(x, y - 1))
                    c = TRgb::Mix(c, EdgeTint, ShadowEdge);
                else if (touches)
                    c = TRgb::Mix(c, EdgeTint, LitEdge);
                else if (letter(x - 2, y - 2) || letter(x - 1, y - 2) || letter(x - 2, y - 1))
                    c = TRgb::Mix(c, EdgeTint, FarShadow);
            }
            image.setPixel(x, y, c.ToQRgb());
        }
        const TRgb panel = TRgb::Mix(PanelTop, PanelBottom, y / double(Height - 1));
        for (int x = BoardSize; x < Width; ++x)
            image.setPixel(x, y, panel.ToQRgb());
    }
    return image;
}

#include "BoardArt.h"

#include "Lettering.h"
#include "Rgb.h"

#include <cmath>
#include <vector>

namespace {

constexpr int Width = 300;
constexpr int Height = 200;
constexpr int BoardSize = 200;
constexpr int Cell = 20;

constexpr Rgb SkyTop{50, 196, 223};
constexpr Rgb GreenBottom{47, 200, 88};
constexpr Rgb SpotTop{28, 147, 171};    // centre of a spot in the top row
constexpr Rgb SpotBottom{26, 152, 42};  // centre of a spot in the bottom row
constexpr Rgb PanelTop{36, 189, 227};
constexpr Rgb PanelBottom{33, 195, 33};
constexpr Rgb ShadowTint{10, 60, 80};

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
double SpotWeight(double d)
{
    return 1 - SmoothStep(0.5, 1.0, d / SpotRadius);
}

Rgb BoardPixel(int x, int y)
{
    const double rowT = y / double(Height - 1);
    const Rgb ground = Rgb::Mix(SkyTop, GreenBottom, rowT);
    const double spotT = std::clamp((y + 0.5 - Cell / 2.0) / double(BoardSize - Cell), 0.0, 1.0);
    const Rgb spot = Rgb::Mix(SpotTop, SpotBottom, spotT);

    const double cx = (x / Cell) * Cell + Cell / 2.0;
    const double cy = (y / Cell) * Cell + Cell / 2.0;
    double weight = 0;
    for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
            const double dx = x + (sx + 0.5) / Samples - cx;
            const double dy = y + (sy + 0.5) / Samples - cy;
            weight += SpotWeight(std::sqrt(dx * dx + dy * dy));
        }
    }
    return Rgb::Mix(ground, spot, weight / (Samples * Samples));
}

} // namespace

QImage DrawBackground()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    const Lettering title;
    std::vector<double> letters(BoardSize * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < BoardSize; ++x)
            letters[y * BoardSize + x] = title.Coverage(x, y);
    }
    auto cover = [&](int x, int y) { return x < 0 || y < 0 ? 0.0 : letters[y * BoardSize + x]; };

    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < BoardSize; ++x) {
            Rgb c = BoardPixel(x, y);
            // A soft shadow one pixel down and right lifts the white letters
            // off the light sky.
            c = Rgb::Mix(c, ShadowTint, 0.55 * cover(x - 1, y - 1));
            c = Rgb::Mix(c, White, cover(x, y));
            image.setPixel(x, y, c.ToQRgb());
        }
        const Rgb panel = Rgb::Mix(PanelTop, PanelBottom, y / double(Height - 1));
        for (int x = BoardSize; x < Width; ++x)
            image.setPixel(x, y, panel.ToQRgb());
    }
    return image;
}

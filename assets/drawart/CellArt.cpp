#include "assets/drawart/CellArt.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Core = 0.75; // just beyond the middle pixels' centres

} // namespace

void DrawCellTile(QImage &strip, int left, TRgb edge, TRgb centre, double falloff)
{
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const double dx = x + 0.5 - 10;
            const double dy = y + 0.5 - 10;
            // 0 over the four middle pixels, 1 at the middle of each side and
            // beyond, so both the centre and the edges show the pure colours.
            const double d = std::sqrt(dx * dx + dy * dy);
            const double t = std::clamp((d - Core) / (9.5 - Core), 0.0, 1.0);
            const double w = std::pow(t, falloff);
            QRgb px = TRgb::Mix(centre, edge, w).ToQRgb();
            // These tiles are opaque, so black would show; keep clear of it.
            if ((px & 0xFFFFFF) == 0)
                px = qRgb(1, 1, 1);
            strip.setPixel(left + x, y, px);
        }
    }
}

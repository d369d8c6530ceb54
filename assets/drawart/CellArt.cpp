#include "CellArt.h"

#include <cmath>

void DrawCellTile(QImage& strip, int left, Rgb edge, Rgb centre, double falloff)
{
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const double dx = x + 0.5 - 10;
            const double dy = y + 0.5 - 10;
            // 0 at the middle, 1 at the middle of each side and beyond.
            const double t = std::min(1.0, std::sqrt(dx * dx + dy * dy) / 9.5);
            const double w = std::pow(t, falloff);
            QRgb px = Rgb::Mix(centre, edge, w).ToQRgb();
            // These tiles are opaque, so black would show; keep clear of it.
            if ((px & 0xFFFFFF) == 0)
                px = qRgb(1, 1, 1);
            strip.setPixel(left + x, y, px);
        }
    }
}

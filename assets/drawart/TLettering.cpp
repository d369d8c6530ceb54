#include "assets/drawart/TLettering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double StrokeWidth = 3.0;
constexpr double Left = 6;
constexpr double Right = 158;
// Centre lines of the strokes, half a stroke inside the lettering's box.
constexpr double CapTop = 13 + StrokeWidth / 2;
constexpr double XTop = 17 + StrokeWidth / 2;
constexpr double Base = 27 - StrokeWidth / 2;
constexpr double BowlRy = 3.4;
constexpr int Samples = 8;

} // namespace

TLettering::TLettering()
    : halfWidth_(StrokeWidth / 2)
{
    // Laid out at a natural width first; the finished word is then stretched
    // horizontally onto x 6-158.
    const double h = halfWidth_;
    const double gap = 5.0;
    double x = Left + h;

    // L
    Line({x, CapTop}, {x, Base});
    Line({x, Base}, {x + 11.0, Base});
    x += 11.0 + 2 * h + gap;

    // u: left stem into a bowl, full right stem
    {
        const double w = 15.0;
        const double yc = Base - BowlRy;
        Line({x, XTop}, {x, yc});
        Arc({x + w / 2, yc}, w / 2, BowlRy, 180, 0);
        Line({x + w, XTop}, {x + w, Base});
        x += w + 2 * h + gap;
    }

    // m: stem and two arches
    {
        const double w = 11.5;
        const double yc = XTop + BowlRy;
        Line({x, XTop}, {x, Base});
        Arc({x + w / 2, yc}, w / 2, BowlRy, 180, 360);
        Line({x + w, yc}, {x + w, Base});
        Arc({x + w * 1.5, yc}, w / 2, BowlRy, 180, 360);
        Line({x + 2 * w, yc}, {x + 2 * w, Base});
        x += 2 * w + 2 * h + gap;
    }

    // a: round bowl with a stem on the right
    {
        const double rx = 7.6;
        const double yc = (XTop + Base) / 2;
        Arc({x + rx, yc}, rx, (Base - XTop) / 2, 0, 360);
        Line({x + 2 * rx, XTop}, {x + 2 * rx, Base});
        x += 2 * rx + 2 * h + gap;
    }

    // r: stem and shoulder
    {
        const double rx = 6.5;
        const double yc = XTop + BowlRy;
        Line({x, XTop}, {x, Base});
        Arc({x + rx, yc}, rx, BowlRy, 180, 300);
        x += rx + rx * 0.5 + 2 * h + gap;
    }

    // o
    {
        const double rx = 8.2;
        Arc({x + rx, (XTop + Base) / 2}, rx, (Base - XTop) / 2, 0, 360);
        x += 2 * rx + h;
    }

    const double stretch = (Right - Left) / (x - Left);
    for (auto &[a, b] : strokes_) {
        a.X = Left + (a.X - Left) * stretch;
        b.X = Left + (b.X - Left) * stretch;
    }
}

void TLettering::Line(TPoint a, TPoint b) { strokes_.emplace_back(a, b); }

// Angles in degrees, 0 pointing right and growing clockwise on screen.
void TLettering::Arc(TPoint centre, double rx, double ry, double fromDeg, double toDeg)
{
    const int steps = 32;
    auto at = [&](int i) {
        const double deg = fromDeg + (toDeg - fromDeg) * i / steps;
        const double rad = deg * std::numbers::pi / 180;
        return TPoint {centre.X + rx * std::cos(rad), centre.Y + ry * std::sin(rad)};
    };
    for (int i = 0; i < steps; ++i)
        strokes_.emplace_back(at(i), at(i + 1));
}

double TLettering::Coverage(int x, int y) const
{
    // Only strokes that come near the pixel can cover any of it.
    const double h = halfWidth_;
    std::vector<std::pair<TPoint, TPoint>> near;
    for (const auto &s : strokes_) {
        const auto [a, b] = s;
        if (std::min(a.X, b.X) - h <= x + 1 && std::max(a.X, b.X) + h >= x && std::min(a.Y, b.Y) - h <= y + 1
            && std::max(a.Y, b.Y) + h >= y)
            near.push_back(s);
    }
    if (near.empty())
        return 0;

    const double r2 = h * h;
    int hits = 0;
    for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
            const TPoint p {x + (sx + 0.5) / Samples, y + (sy + 0.5) / Samples};
            for (const auto &[a, b] : near) {
                if (SquaredDistanceToSegment(p, a, b) <= r2) {
                    ++hits;
                    break;
                }
            }
        }
    }
    return static_cast<double>(hits) / (Samples * Samples);
}

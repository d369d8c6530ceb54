#include "assets/drawart/GemArt.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Columns covered by the stone silhouette in each tile row; row 19 is empty.
struct TSpan {
    int First;
    int Last;
};
constexpr TSpan Silhouette[20] = {
    {9, 10},
    {7, 12},
    {6, 13},
    {5, 14},
    {3, 16},
    {2, 17},
    {1, 18},
    {0, 19},
    {0, 19},
    {0, 19},
    {1, 18},
    {1, 18},
    {1, 18},
    {2, 17},
    {2, 17},
    {3, 16},
    {3, 16},
    {3, 16},
    {4, 15},
    {1, 0},
};

bool InSilhouette(int x, int y)
{
    return x >= 0 && x < 20 && y >= 0 && y < 20 && x >= Silhouette[y].First && x <= Silhouette[y].Last;
}

constexpr int TileSamples = 8;
constexpr double TableScale = 0.38;
constexpr double LineHalfWidth = 0.42;
constexpr TPoint LightFrom {-0.6, -0.8};
constexpr TPoint GlintAt {6.5, 5.5};

// Brightness of the band facets, by the outline edge they lie on: top-right,
// lower right, bottom, lower left, top-left.
constexpr double FacetLight[5] = {0.62, 0.28, 0.12, 0.42, 0.86};
constexpr double LineLight = -0.3;
constexpr double CutLineHalfWidth = 0.36;
constexpr double BrightFacet = 0.9;
constexpr double DarkFacet = 0.12;

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

} // namespace

TGemArt::TGemArt(TRgb table, TRgb deep, TBandCut cut)
    : table_(table)
    , deep_(deep)
    , cut_(cut)
    , outer_ {{{10.0, 0.0}, {20.0, 7.9}, {16.2, 19.0}, {3.8, 19.0}, {0.0, 7.9}}}
    , centre_ {10.0, 10.5}
{
    for (int i = 0; i < 5; ++i)
        inner_[i] = centre_ + (outer_[i] - centre_) * TableScale;
}

// A band tone between the deep colour (0) and the table colour (1); below 0
// it darkens the deep colour further.
TRgb TGemArt::Facet(double light) const { return light >= 0 ? TRgb::Mix(deep_, table_, light) : deep_ * (1 + light); }

TRgb TGemArt::Sample(TPoint p) const
{
    const double line2 = LineHalfWidth * LineHalfWidth;
    if (Inside(inner_, p)) {
        for (int i = 0; i < 5; ++i) {
            if (SquaredDistanceToSegment(p, inner_[i], inner_[(i + 1) % 5]) <= line2 * 0.5)
                return Facet(0.55);
        }
        return table_;
    }
    return Band(p);
}

TRgb TGemArt::Band(TPoint p) const
{
    const double line2 = LineHalfWidth * LineHalfWidth;
    // The band facet is the sector between the rays from the centre through
    // two neighbouring corners; the facet lines lie on those rays.
    int facet = 0;
    for (int i = 0; i < 5; ++i) {
        const TPoint a = outer_[i] - centre_;
        const TPoint b = outer_[(i + 1) % 5] - centre_;
        const TPoint v = p - centre_;
        if (Cross(a, v) >= 0 && Cross(v, b) > 0) {
            facet = i;
            break;
        }
    }
    for (int i = 0; i < 5; ++i) {
        const TPoint far = centre_ + (outer_[i] - centre_) * 1.4;
        if (SquaredDistanceToSegment(p, inner_[i], far) <= line2)
            return Facet(LineLight);
    }

    const TPoint a = outer_[facet] - centre_;
    const TPoint b = outer_[(facet + 1) % 5] - centre_;
    const double reach = Cross(p - centre_, b - a) / Cross(a, b - a);
    const double depth = Clamp01((reach - TableScale) / (1 - TableScale));
    const double light = CutLight(facet, p, depth);
    if (light < 0)
        return Facet(LineLight);
    const TRgb tone = Facet(light);
    if (facet == 4) {
        // A four-pointed glint: a bright core with short arms.
        const TPoint d = p - GlintAt;
        const double core = Dot(d, d) <= 0.7 * 0.7 ? 0.9 : 0;
        const bool arm = (std::abs(d.X) < 0.4 && std::abs(d.Y) < 1.5) || (std::abs(d.Y) < 0.4 && std::abs(d.X) < 1.5);
        return TRgb::Mix(tone, White, std::max(core, arm ? 0.55 : 0.0));
    }
    return tone;
}

namespace {

TPoint Between(TPoint a, TPoint b, double t) { return a * (1 - t) + b * t; }

// Whether p and q lie on the same side of the line through a and b.
bool SameSide(TPoint a, TPoint b, TPoint p, TPoint q) { return Cross(b - a, p - a) * Cross(b - a, q - a) >= 0; }

bool InTriangle(TPoint a, TPoint b, TPoint c, TPoint p)
{
    return SameSide(a, b, p, c) && SameSide(b, c, p, a) && SameSide(c, a, p, b);
}

} // namespace

// The cut of one band facet at p, which lies between the table edge from
// inner_[facet] to inner_[facet + 1] and the outline edge beyond it, `depth`
// of the way out from the table: how bright the facet is there, from 0 (the
// deep tone) to 1 (the table colour), or -1 on one of the cut's own lines.
double TGemArt::CutLight(int facet, TPoint p, double depth) const
{
    const TPoint t0 = inner_[facet];
    const TPoint t1 = inner_[(facet + 1) % 5];
    const TPoint o0 = outer_[facet];
    const TPoint o1 = outer_[(facet + 1) % 5];
    const TPoint tableMid = Between(t0, t1, 0.5);
    const TPoint outlineMid = Between(o0, o1, 0.5);
    auto step = [&](double at) { return std::pair {Between(t0, o0, at), Between(t1, o1, at)}; };

    std::vector<std::pair<TPoint, TPoint>> lines;
    bool bright = false;
    switch (cut_) {
    case TBandCut::Crown:
        // Each facet is lit more towards the outline than where it dips to the
        // table, which sets the table off even on the palest gem.
        return FacetLight[facet] * (0.72 + 0.28 * depth);
    case TBandCut::Step:
    case TBandCut::Halo:
        lines = {step(0.5)};
        bright = (depth >= 0.5) == (cut_ == TBandCut::Step);
        break;
    case TBandCut::Rings:
        lines = {step(1.0 / 3), step(2.0 / 3)};
        bright = depth < 1.0 / 3 || depth >= 2.0 / 3;
        break;
    case TBandCut::Pinwheel:
        lines = {{t0, o1}};
        bright = SameSide(t0, o1, p, o0);
        break;
    case TBandCut::Star:
    case TBandCut::Fan:
        lines = {{t0, outlineMid}, {t1, outlineMid}};
        bright = InTriangle(t0, t1, outlineMid, p) == (cut_ == TBandCut::Star);
        break;
    case TBandCut::Kite:
    case TBandCut::Rays:
        lines = {{tableMid, o0}, {tableMid, o1}};
        bright = InTriangle(tableMid, o0, o1, p) == (cut_ == TBandCut::Kite);
        break;
    case TBandCut::Split:
        lines = {{tableMid, outlineMid}};
        bright = SameSide(tableMid, outlineMid, p, o0);
        break;
    case TBandCut::Checker:
        lines = {{tableMid, outlineMid}, step(0.5)};
        bright = SameSide(tableMid, outlineMid, p, o0) == (depth < 0.5);
        break;
    }
    for (const auto &[from, to] : lines) {
        if (SquaredDistanceToSegment(p, from, to) <= CutLineHalfWidth * CutLineHalfWidth)
            return -1;
    }
    // The light from the upper left still shades the band a little, so that
    // the cut reads as the facets of one lit stone.
    return (bright ? BrightFacet : DarkFacet) * (0.8 + 0.2 * FacetLight[facet] / FacetLight[4]);
}

TRgb TGemArt::AveragePixel(double x0, double y0, double pixelSize, int samples, int *inside) const
{
    TRgb sum;
    int count = 0;
    for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
            const TPoint p {x0 + (sx + 0.5) / samples * pixelSize, y0 + (sy + 0.5) / samples * pixelSize};
            if (inside && !Inside(outer_, p))
                continue;
            sum = sum + Sample(p);
            ++count;
        }
    }
    if (inside)
        *inside = count;
    return count ? sum * (1.0 / count) : TRgb {};
}

// The light rim along the outline: brightest where the outline faces the light.
TRgb TGemArt::Rim(TRgb under, TPoint pixelCentre) const
{
    TPoint n = pixelCentre - centre_;
    const double len = std::sqrt(Dot(n, n));
    n = len > 0 ? n * (1 / len) : TPoint {};
    const double facing = Dot(n, LightFrom); // -1 .. 1
    return TRgb::Mix(under, White, 0.45 + 0.3 * facing);
}

void TGemArt::DrawTile(QImage &strip, int left) const
{
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            if (!InSilhouette(x, y)) {
                strip.setPixel(left + x, y, qRgb(0, 0, 0));
                continue;
            }
            TRgb c = AveragePixel(x, y, 1.0, TileSamples, nullptr);
            const bool rim = !InSilhouette(x - 1, y) || !InSilhouette(x + 1, y) || !InSilhouette(x, y - 1)
                || !InSilhouette(x, y + 1);
            if (rim)
                c = Rim(c, {x + 0.5, y + 0.5});
            QRgb px = c.ToQRgb();
            // Pure black is the transparent key; a gem pixel must never be it.
            if ((px & 0xFFFFFF) == 0)
                px = qRgb(1, 1, 1);
            strip.setPixel(left + x, y, px);
        }
    }
}

QImage TGemArt::DrawIcon(int size) const
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const double unit = 20.0 / size;
    const int samples = 8;
    const double rimWidth = std::max(unit, 0.8);

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            TRgb c = AveragePixel(x * unit, y * unit, unit, samples, &inside);
            if (inside == 0)
                continue;
            const TPoint centre {(x + 0.5) * unit, (y + 0.5) * unit};
            double edge = std::numeric_limits<double>::max();
            for (int i = 0; i < 5; ++i)
                edge = std::min(edge, SquaredDistanceToSegment(centre, outer_[i], outer_[(i + 1) % 5]));
            if (edge <= rimWidth * rimWidth || inside < samples * samples)
                c = Rim(c, centre);
            const double alpha = double(inside) / (samples * samples);
            const QRgb px = c.ToQRgb();
            image.setPixel(x, y, qRgba(qRed(px), qGreen(px), qBlue(px), int(std::lround(alpha * 255))));
        }
    }
    return image;
}

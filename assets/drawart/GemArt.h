#pragma once

#include "Geometry.h"
#include "Rgb.h"

#include <QImage>

// One faceted pentagonal gem, point upwards, lit from the upper left: a thin
// light rim along the outline, an outer band of five darker facets divided by
// darker lines, a star glint on the upper-left facet, and the table facet in
// the middle in the gem's full colour. Geometry is in tile units, a tile being
// 20 x 20.
class GemArt {
public:
    // `table` is the gem's full colour, `deep` the darkest tone of its band.
    GemArt(Rgb table, Rgb deep);

    // Draws the gem into the 20 x 20 square of the strip starting at column
    // `left`, covering exactly the stone silhouette; the rest stays pure black.
    void DrawTile(QImage& strip, int left) const;

    // The same gem, size x size, on a transparent background with smooth
    // edges (ARGB32).
    QImage DrawIcon(int size) const;

private:
    Rgb Sample(Point p) const;
    Rgb AveragePixel(double x0, double y0, double pixelSize, int samples, int* inside) const;
    Rgb Rim(Rgb under, Point pixelCentre) const;

    Rgb Facet(double light) const;

    Rgb table_;
    Rgb deep_;
    Pentagon outer_;
    Pentagon inner_;
    Point centre_;
};

#pragma once

#include "assets/drawart/Geometry.h"
#include "assets/drawart/TRgb.h"

#include <QImage>

// How the outer band of a gem is cut into facets and which of them catch the
// light. Each stone colour has a cut of its own, so that a player who cannot
// tell the colours apart still tells the stones apart by their shading.
enum class TBandCut {
    Crown, // five facets shaded by the light from the upper left, brighter towards the outline
    Step, // each facet stepped in two: a bright outer step, a dark inner one
    Halo, // the reverse of Step: a bright ring around the table
    Rings, // each facet stepped in three: bright, dark, bright
    Pinwheel, // each facet halved on a slant, from a table corner to the next outline corner
              // clockwise, the half behind the slant bright: the band seems to turn
    Star, // a bright triangle on each table edge, its point on the outline: a five-pointed star
    Fan, // the reverse of Star: dark points, bright outline corners
    Kite, // a bright triangle on each outline edge, its point on the table
    Rays, // the reverse of Kite: dark triangles, bright rays out to the corners
    Split, // each facet halved across its middle, bright then dark going clockwise
    Checker, // each facet in four, bright and dark alternating
};

// One faceted pentagonal gem, point upwards, lit from the upper left: a thin
// light rim along the outline, an outer band of darker facets divided by
// darker lines, a star glint on the upper-left facet, and the table facet in
// the middle in the gem's full colour. Geometry is in tile units, a tile being
// 20 x 20.
class TGemArt {
public:
    // `table` is the gem's full colour, `deep` the darkest tone of its band.
    TGemArt(TRgb table, TRgb deep, TBandCut cut);

    // Draws the gem into the 20 x 20 square of the strip starting at column
    // `left`, covering exactly the stone silhouette; the rest stays pure black.
    void DrawTile(QImage &strip, int left) const;

    // The same gem, size x size, on a transparent background with smooth
    // edges (ARGB32).
    QImage DrawIcon(int size) const;

private:
    TRgb Sample(TPoint p) const;
    TRgb AveragePixel(double x0, double y0, double pixelSize, int samples, int *inside) const;
    TRgb Rim(TRgb under, TPoint pixelCentre) const;

    TRgb Facet(double light) const;
    TRgb Band(TPoint p) const;
    double CutLight(int facet, TPoint p, double depth) const;

    TRgb table_;
    TRgb deep_;
    TBandCut cut_;
    TPentagon outer_;
    TPentagon inner_;
    TPoint centre_;
};

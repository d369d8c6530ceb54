#pragma once

#include "assets/drawart/Geometry.h"

#include <vector>

// The word "Lumaro" as round-ended strokes of one width: a wide, rounded
// geometric face drawn from its own outlines, so that the title looks the same
// whatever fonts a machine has. Cap height from y 13 to the baseline at y 27,
// x-height from y 17, spread over x 6 to 158 of the background picture.
class TLettering {
public:
    TLettering();

    // Fraction of the pixel (x, y) covered by the letters, 0 to 1.
    double Coverage(int x, int y) const;

private:
    void Line(TPoint a, TPoint b);
    void Arc(TPoint centre, double rx, double ry, double fromDeg, double toDeg);

    std::vector<std::pair<TPoint, TPoint>> strokes_;
    double halfWidth_;
};

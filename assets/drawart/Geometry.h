#pragma once

#include <array>

struct TPoint {
    double X = 0;
    double Y = 0;

    friend TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
    friend TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
    friend TPoint operator*(TPoint a, double k) { return {a.X * k, a.Y * k}; }
};

inline double Cross(TPoint a, TPoint b) { return a.X * b.Y - a.Y * b.X; }
inline double Dot(TPoint a, TPoint b) { return a.X * b.X + a.Y * b.Y; }

// Squared distance from p to the segment a-b; squared so that stroke tests
// need no square root and stay exact in the same way on every machine.
inline double SquaredDistanceToSegment(TPoint p, TPoint a, TPoint b)
{
    const TPoint ab = b - a;
    const TPoint ap = p - a;
    const double len2 = Dot(ab, ab);
    double t = len2 > 0 ? Dot(ap, ab) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const TPoint d = ap - ab * t;
    return Dot(d, d);
}

// Vertices in clockwise order on screen (y grows downwards).
using TPentagon = std::array<TPoint, 5>;

inline bool Inside(const TPentagon &poly, TPoint p)
{
    for (int i = 0; i < 5; ++i) {
        if (Cross(poly[(i + 1) % 5] - poly[i], p - poly[i]) < 0)
            return false;
    }
    return true;
}

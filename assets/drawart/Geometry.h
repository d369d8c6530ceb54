#pragma once

#include <array>

struct Point {
    double x = 0;
    double y = 0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
};

inline double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// Squared distance from p to the segment a-b; squared so that stroke tests
// need no square root and stay exact in the same way on every machine.
inline double SquaredDistanceToSegment(Point p, Point a, Point b)
{
    const Point ab = b - a;
    const Point ap = p - a;
    const double len2 = Dot(ab, ab);
    double t = len2 > 0 ? Dot(ap, ab) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const Point d = ap - ab * t;
    return Dot(d, d);
}

// Vertices in clockwise order on screen (y grows downwards).
using Pentagon = std::array<Point, 5>;

inline bool Inside(const Pentagon& poly, Point p)
{
    for (int i = 0; i < 5; ++i) {
        if (Cross(poly[(i + 1) % 5] - poly[i], p - poly[i]) < 0)
            return false;
    }
    return true;
}

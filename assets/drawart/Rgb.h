#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

// A colour with real-valued channels on the 0..255 scale, so that the art can
// be mixed and shaded before it is rounded once into a pixel.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;

    friend Rgb operator+(Rgb x, Rgb y) { return {x.r + y.r, x.g + y.g, x.b + y.b}; }
    friend Rgb operator*(Rgb x, double k) { return {x.r * k, x.g * k, x.b * k}; }

    static Rgb Mix(Rgb from, Rgb to, double t) { return from * (1 - t) + to * t; }

    QRgb ToQRgb() const { return qRgb(Channel(r), Channel(g), Channel(b)); }

private:
    static int Channel(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }
};

constexpr Rgb White{255, 255, 255};

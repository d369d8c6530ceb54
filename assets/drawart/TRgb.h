#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

// A colour with real-valued channels on the 0..255 scale, so that the art can
// be mixed and shaded before it is rounded once into a pixel.
struct TRgb {
    double Red = 0;
    double Green = 0;
    double Blue = 0;

    friend TRgb operator+(TRgb x, TRgb y) { return {x.Red + y.Red, x.Green + y.Green, x.Blue + y.Blue}; }
    friend TRgb operator*(TRgb x, double k) { return {x.Red * k, x.Green * k, x.Blue * k}; }

    static TRgb Mix(TRgb from, TRgb to, double t) { return from * (1 - t) + to * t; }

    QRgb ToQRgb() const { return qRgb(Channel(Red), Channel(Green), Channel(Blue)); }

private:
    static int Channel(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }
};

constexpr TRgb White {255, 255, 255};

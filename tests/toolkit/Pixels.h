#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TColor.h"

#include <functional>
#include <ostream>

inline std::ostream &operator<<(std::ostream &out, const TColor &colour)
{
    return out << '(' << int(colour.Red) << ',' << int(colour.Green) << ',' << int(colour.Blue) << ')';
}

// One pixel of the bitmap; (x, y) lies on the bitmap.
TColor PixelAt(const TBitmap &bitmap, int x, int y);

// Sets every pixel of the bitmap from a function of its position, one pixel at
// a time through the canvas.
inline void Paint(TBitmap &bitmap, const std::function<TColor(int x, int y)> &colourAt)
{
    TCanvas canvas(bitmap);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            canvas.Brush.Color = colourAt(x, y);
            canvas.FillRect({x, y, x + 1, y + 1});
        }
}

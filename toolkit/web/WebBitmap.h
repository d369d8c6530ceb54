#pragma once

#include "toolkit/TBitmap.h"

#include <cstdint>
#include <vector>

// A bitmap's pixels in the browser: Width x Height values 0x00RRGGBB, rows
// top-down, no padding.
struct TBitmapPixels {
    std::vector<uint32_t> Pixels;
};

inline uint32_t PixelOf(TColor colour)
{
    return (uint32_t {colour.Red} << 16) | (uint32_t {colour.Green} << 8) | colour.Blue;
}

/*
 * Reads one pixel as a colour: row y starts y * Width() pixels into the buffer, and the assert
 * guards the range.
 */
#include "tests/toolkit/Pixels.h"

#include <cassert>

TColor PixelAt(const TBitmap &bitmap, int x, int y)
{
    assert(x >= 0 && x < bitmap.Width() && y >= 0 && y < bitmap.Height());
    return ColourOf(bitmap.Pixels()[static_cast<size_t>(y) * bitmap.Width() + x]);
}

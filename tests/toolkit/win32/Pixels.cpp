#include "tests/toolkit/Pixels.h"

#include "toolkit/win32/Win32Bitmap.h"

#include <cassert>

TColor PixelAt(const TBitmap &bitmap, int x, int y)
{
    assert(x >= 0 && x < bitmap.Width() && y >= 0 && y < bitmap.Height());
    // The DC's pending drawing lands in the bits first.
    DeviceContextOf(bitmap);
    const uint32_t pixel = bitmap.Pixels().Bits[y * bitmap.Width() + x];
    return {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)};
}

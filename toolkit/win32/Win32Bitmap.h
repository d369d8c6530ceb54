#pragma once

#include "toolkit/TBitmap.h"

#include <windows.h>
// The canvas has a TextOut of its own; the W function is called by its name.
#undef TextOut

#include <cstdint>

// A bitmap's pixels on Win32: a 32-bit top-down BI_RGB DIB section, selected
// into a memory DC of its own for as long as both live. Bits points at the
// first row; a row is the bitmap's width in 0x00RRGGBB pixels, no padding.
// All null while the bitmap has no pixels.
struct TBitmapPixels {
    TBitmapPixels() = default;
    ~TBitmapPixels();
    TBitmapPixels(const TBitmapPixels &) = delete;
    TBitmapPixels &operator=(const TBitmapPixels &) = delete;

    HDC Dc = nullptr;
    HBITMAP Section = nullptr;
    // What the DC held before the section, put back before both go.
    HGDIOBJ Previous = nullptr;
    uint32_t *Bits = nullptr;
};

// The DC that draws into the bitmap's pixels and reads from them, with GDI's
// pending drawing flushed; null while the bitmap has no pixels. Whoever draws
// calls bitmap.Changed() after it.
HDC DeviceContextOf(const TBitmap &bitmap);

#pragma once

#include "toolkit/TBitmap.h"

#include <windows.h>

#include <cstdint>

// A bitmap's pixels on Win32: a 32-bit top-down BI_RGB DIB section, selected
// into a memory DC of its own for as long as it lives. Bits points at the
// first row; a row is Width pixels of 0x00RRGGBB with no padding.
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
    // While the bitmap is transparent: a monochrome bitmap in a DC of its
    // own, white exactly where a pixel is the transparent colour.
    HDC MaskDc = nullptr;
    HBITMAP Mask = nullptr;
    HGDIOBJ MaskPrevious = nullptr;
};

// The DC that draws into the bitmap's pixels and reads from them, with GDI's
// pending drawing flushed; null while the bitmap has no pixels. Whoever draws
// calls bitmap.Changed() after it.
HDC DeviceContextOf(const TBitmap &bitmap);

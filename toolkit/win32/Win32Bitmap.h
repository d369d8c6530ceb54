#pragma once

#include "toolkit/TBitmap.h"

#include <windows.h>
// The canvas has a TextOut of its own; the W function is called by its name.
#undef TextOut

#include <cstdint>
#include <memory>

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

    // The font that the canvas's text left selected into the DC, and what
    // the DC held before the first one, put back before the DC goes.
    // Selecting a font costs GDI more than the text it writes.
    HFONT Font = nullptr;
    HGDIOBJ FontPrevious = nullptr;

    // What a transparent drawing copies, made from the pixels and the key at
    // the first such drawing after either changed (KeyedStale): a mask,
    // white where a pixel is the key and black elsewhere, and the pixels
    // with those ones black. Both are in the pixels' own format, which GDI
    // combines with the picture drawn into without a conversion. GDI's own
    // keyed copy makes a mask afresh at every call.
    std::unique_ptr<TBitmapPixels> Mask;
    std::unique_ptr<TBitmapPixels> Keyed;
    bool KeyedStale = true;
};

// The DC that draws into the bitmap's pixels and reads from them, with GDI's
// pending drawing flushed, for reading Bits; null while the bitmap has no
// pixels. Whoever draws calls bitmap.Changed() after it.
HDC DeviceContextOf(const TBitmap &bitmap);
// The same DC for GDI's own drawing and reading, unflushed: GDI carries out
// one thread's calls in their order, whatever it holds back.
HDC DrawingContextOf(const TBitmap &bitmap);

// The bitmap's pixels with their mask and keyed copy up to date; only for a
// bitmap with pixels.
const TBitmapPixels &KeyedPixelsOf(const TBitmap &bitmap);

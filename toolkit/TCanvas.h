#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TBrush.h"
#include "toolkit/TFont.h"
#include "toolkit/TRect.h"
#include "toolkit/TSize.h"

#include <cstdint>
#include <string>

// The drawing surface of a picture. Brush and Font are the drawing state: they
// stay as set, from one call and one painter to the next, until changed.
// Every operation is clipped to the pictures; nothing is scaled or blended.
class TCanvas {
public:
    // Draws into picture, which must outlive the canvas.
    explicit TCanvas(TBitmap &picture)
        : picture_(picture)
    {
    }

    TBrush Brush;
    TFont Font;

    TBitmap &Picture() const { return picture_; }

    // Fills with the brush; a clear brush leaves the rectangle alone.
    void FillRect(const TRect &rect);
    // Copies the pixels of source's rectangle unchanged. Both rectangles have
    // the same size: pixels are never scaled.
    void CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect);
    // Puts the bitmap's top-left pixel at (x, y). An opaque bitmap replaces
    // its square; a transparent one replaces a pixel only where its own pixel
    // is not exactly its transparent colour.
    void Draw(int32_t x, int32_t y, const TBitmap &bitmap);
    // Writes Windows-1252 text in the font with the top-left corner of its
    // character cells at (x, y), unsmoothed: in the glyphs the game carries
    // (toolkit/GlyphFaces.h), or where the platform has the face the font
    // names, in that face (toolkit/SystemText.h). With a solid brush the
    // cells (TextExtent) are first filled with the brush colour.
    void TextOut(int32_t x, int32_t y, const std::string &text);
    // The character cells of a text in the font: its advance wide, ascent
    // plus descent high.
    TSize TextExtent(const std::string &text) const;

private:
    TBitmap &picture_;
};

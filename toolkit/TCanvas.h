#pragma once

#include "toolkit/TBrush.h"
#include "toolkit/TFont.h"
#include "toolkit/TRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QImage;
class QString;
class TBitmap;

// The drawing surface of a picture. Brush and Font are the drawing state: they
// stay as set, from one call and one painter to the next, until changed.
// Every operation is clipped to the picture; nothing is scaled or blended.
class TCanvas {
public:
    // The canvas of the picture, which owns it.
    explicit TCanvas(TBitmap &picture);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TBrush Brush;
    TFont Font;
    // Called after every change to the pixels, so that a control shows them.
    std::function<void()> OnChange;

    // Fills with the brush; a clear brush leaves the rectangle alone.
    void FillRect(const TRect &rect);
    // Copies the pixels of source's rectangle unchanged. Both rectangles have
    // the same size: pixels are never scaled.
    void CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect);
    // Puts the bitmap's top-left pixel at (x, y). An opaque bitmap replaces
    // its square; a transparent one replaces a pixel only where its own pixel
    // is not exactly its transparent colour.
    void Draw(int32_t x, int32_t y, const TBitmap &bitmap);
    // Writes UTF-8 text in the font with the top-left corner of its character
    // cells at (x, y). With a solid brush the cells (advance wide, ascent plus
    // descent high) are first filled with the brush colour.
    void TextOut(int32_t x, int32_t y, const std::string &text);

    // Reports a change to the pixels: counts it and calls OnChange.
    void Changed() const;
    // How many changes there have been; whatever is worked out from the
    // pixels is good while this stays the same.
    uint64_t ChangeCount() const { return ChangeCount_; }

private:
    class TTextFaces;

    void DrawCopyOf(int32_t x, int32_t y, const TBitmap &bitmap);
    // Qt's own drawing of the text, for text the canvas does not lay out itself.
    void PaintText(int32_t x, int32_t y, const QString &text);

    QImage &Image() const;

    TBitmap &Picture_;
    mutable uint64_t ChangeCount_ = 0;
    // The faces the font has asked for, made at their first use.
    std::unique_ptr<TTextFaces> Faces_;
};

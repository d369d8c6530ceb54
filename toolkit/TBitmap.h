#pragma once

#include "toolkit/TCanvas.h"
#include "toolkit/TColor.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

// A row's stretch of pixels: Length pixels from (Start, Row).
struct TPixelRun {
    int32_t Row;
    int32_t Start;
    int32_t Length;
};

// A picture in memory with the drawing surface that paints into it. Its
// canvas keeps a pointer to the pixels, so a bitmap stays where it was made.
class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int32_t Width() const { return Width_; }
    int32_t Height() const { return Height_; }
    // Keeps the pixels that both sizes share; new pixels are white.
    void SetSize(int32_t width, int32_t height);
    void SetWidth(int32_t width) { SetSize(width, Height()); }
    void SetHeight(int32_t height) { SetSize(Width(), height); }

    // A transparent bitmap is drawn only where its pixels differ from the
    // transparent colour; an opaque one is drawn whole.
    bool Transparent() const { return Transparent_; }
    void SetTransparent(bool transparent) { Transparent_ = transparent; }
    TColor TransparentColor() const { return TransparentColor_; }
    void SetTransparentColor(TColor colour) { TransparentColor_ = colour; }

    // Reads a lossless picture file, or a compiled-in one (":/..."), and takes
    // its size. Throws std::runtime_error when it cannot be read.
    void LoadFromFile(const std::string &path);

    // The stretches of pixels that are not the transparent colour, row by
    // row from the top. Found again at the first use after any change to
    // the pixels or to the colour.
    const std::vector<TPixelRun> &OpaqueRuns() const;

    TCanvas &Canvas() { return Canvas_; }
    const TCanvas &Canvas() const { return Canvas_; }
    // Always QImage::Format_RGB32.
    const QImage &Image() const { return Image_; }

private:
    // The canvas reads and writes the pixels directly.
    friend class TCanvas;

    // Kept apart from the image, which has no pixels (and reads as 0 x 0)
    // while either side is 0.
    int32_t Width_ = 0;
    int32_t Height_ = 0;
    QImage Image_;
    TCanvas Canvas_;
    bool Transparent_ = false;
    TColor TransparentColor_ {0, 0, 0};

    // OpaqueRuns as found for this key at this count of changes.
    mutable std::vector<TPixelRun> Runs_;
    mutable bool RunsFound_ = false;
    mutable uint64_t RunsChangeCount_ = 0;
    mutable TColor RunsKey_ {0, 0, 0};
};

#pragma once

#include "toolkit/TColor.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <functional>
#include <string>

// A picture in memory. A canvas (TCanvas) draws into it.
class TBitmap {
public:
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Keeps the pixels that both sizes share; new pixels are white.
    void SetSize(int32_t width, int32_t height);
    void SetWidth(int32_t width) { SetSize(width, height_); }
    void SetHeight(int32_t height) { SetSize(width_, height); }

    // A transparent bitmap is drawn only where its pixels differ from the
    // transparent colour; an opaque one is drawn whole.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor colour);

    // Reads a lossless picture file, or a compiled-in one (":/..."), and takes
    // its size. Throws std::runtime_error when it cannot be read.
    void LoadFromFile(const std::string &path);

    // The pixels, always QImage::Format_RGB32.
    const QImage &Image() const;
    // What drawing the bitmap puts down: the image itself, or, while the
    // bitmap is transparent, the image with alpha 0 exactly where a pixel is
    // the transparent colour and 255 everywhere else.
    const QImage &DrawnImage() const { return transparent_ ? keyed_ : Image(); }

    // The painter that draws into the pixels, null while there are none.
    // Whoever draws calls Changed() after it. A repaint of the play area is
    // two hundred drawings, and a painter begun for each would cost as much
    // again, so it stays open until the pixels are read.
    QPainter *Painter();
    // Reports a change to the pixels; OnChange hears of every one.
    void Changed();
    std::function<void()> OnChange;

private:
    void EndPainting() const;
    void MakeKeyedImage();

    // Kept apart from the image, which has no pixels (and reads as 0 x 0)
    // while either side is 0.
    int32_t width_ = 0;
    int32_t height_ = 0;
    QImage image_ {0, 0, QImage::Format_RGB32};
    // After the image, so that it ends before the image goes.
    mutable QPainter painter_;
    bool transparent_ = false;
    TColor transparentColor_ {0, 0, 0};
    QImage keyed_;
};

#pragma once

#include "toolkit/TBitmap.h"

#include <QImage>
#include <QPainter>

struct TBitmapPixels {
    QImage Image {0, 0, QImage::Format_RGB32};
    // After the image, so that it ends before the image goes.
    QPainter Painter;
    // The image with alpha 0 exactly where a pixel is the transparent colour
    // and 255 everywhere else, while the bitmap is transparent.
    QImage Keyed;
};

// The pixels, always QImage::Format_RGB32.
const QImage &ImageOf(const TBitmap &bitmap);
// What drawing the bitmap puts down: its image, or the keyed image while it
// is transparent.
const QImage &DrawnImageOf(const TBitmap &bitmap);
// The painter that draws into the pixels, null while there are none.
// Whoever draws calls Changed() after it. A repaint of the play area is two
// hundred drawings, and a painter begun for each would cost as much again, so
// it stays open until the pixels are read.
QPainter *PainterOf(TBitmap &bitmap);

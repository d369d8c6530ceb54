#pragma once

#include <QByteArray>
#include <QImage>

// An uncompressed 24-bit BMP (BITMAPINFOHEADER, BI_RGB, bottom-up rows padded
// to four bytes, no palette). Written by hand so that the header is exactly
// this on every Qt version.
QByteArray EncodeBmp24(const QImage &image);

// An uncompressed 1-bit BMP of the same layout with a palette of black (0)
// and white (1): a pixel of the image that is not black is white.
QByteArray EncodeBmp1(const QImage &image);

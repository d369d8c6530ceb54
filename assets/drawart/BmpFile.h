#pragma once

#include <QByteArray>
#include <QImage>

// An uncompressed 24-bit BMP (BITMAPINFOHEADER, BI_RGB, bottom-up rows padded
// to four bytes, no palette). Written by hand so that the header is exactly
// this on every Qt version.
QByteArray EncodeBmp24(const QImage &image);

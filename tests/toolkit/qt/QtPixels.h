#pragma once

#include "tests/toolkit/Pixels.h"
#include "toolkit/TBitmap.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

inline QRgb RgbOf(TColor colour) { return qRgb(colour.Red, colour.Green, colour.Blue); }

inline TColor PixelAt(const QImage &image, int x, int y) { return ColourOf(image.pixel(x, y)); }

// A copy of the bitmap's pixels as Qt's picture, for comparing with what Qt
// shows.
inline QImage ImageOf(const TBitmap &bitmap)
{
    return QImage(reinterpret_cast<const uchar *>(bitmap.Pixels().data()), bitmap.Width(), bitmap.Height(),
        bitmap.Width() * 4, QImage::Format_RGB32)
        .copy();
}

// Equal pictures, or a message naming the first pixel that differs and the
// number of differing pixels.
inline testing::AssertionResult SamePixels(const QImage &actual, const QImage &expected)
{
    // The loops below read both images within the bounds of the actual one, so the sizes must
    // agree first.
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << ", expected "
                                           << expected.width() << "x" << expected.height();
    // Only a differing pixel reaches the increment, and its old value is 0 just once, so the
    // message describes the first difference in row order.
    int differing = 0;
    std::string first;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (PixelAt(actual, x, y) != PixelAt(expected, x, y) && differing++ == 0) {
                std::ostringstream where;
                where << "(" << x << "," << y << ") is " << PixelAt(actual, x, y) << ", expected "
                      << PixelAt(expected, x, y);
                first = where.str();
            }
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ; first " << first;
}

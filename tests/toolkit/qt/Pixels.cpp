/*
 * Reads a bitmap's pixel through the QImage that ImageOf gives.
 */
#include "tests/toolkit/qt/QtPixels.h"

TColor PixelAt(const TBitmap &bitmap, int x, int y) { return PixelAt(ImageOf(bitmap), x, y); }

#pragma once

#include <cstdint>

// Where a picture control's pixels fall on the screen, along one axis. A
// screen scaled by `ratio` has that many device pixels per logical pixel; Qt
// places widgets at whole logical pixels, which at a fractional ratio may
// begin inside a device pixel. The picture is shown from the first whole
// device pixel of its control, each picture pixel as a block of
// PixelBlock(ratio) device pixels, so that it is never blurred.
//
// Pure functions of their arguments: the press path and the painting share
// them, and they are tested for every scale without a screen.

// Device pixels per picture pixel: the nearest whole number, at least 1.
int32_t PixelBlock(double ratio);

// The first whole device pixel at or after a logical position.
int32_t FirstDevicePixel(double logical, double ratio);

// The logical length a control needs to show `pictureLength` picture
// pixels whole, wherever it begins: at a fractional ratio the picture may
// start up to one device pixel after the control.
int32_t ControlLength(int32_t pictureLength, double ratio);

// The picture pixel under a position, for a control whose top-left corner
// is at `corner`; both in the window's logical pixels, unrounded. A
// position before the picture gives a negative pixel, one after it a pixel
// at or past the picture's length.
int32_t PicturePixelAt(double position, double corner, double ratio);
// The same for a picture shown in blocks of `block` device pixels.
int32_t PicturePixelAt(double position, double corner, double ratio, int32_t block);

// The largest block of whole device pixels a picture pixel can take for
// the picture to fit `available` logical pixels, at least 1: a page that
// fills a phone's screen, held either way, or a window.
int32_t FittingBlock(int32_t pictureLength, double available, double ratio);

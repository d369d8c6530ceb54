/*
 * Changes a bitmap's size, reporting only real changes.
 */
#include "toolkit/TBitmap.h"

#include <stdexcept>

void TBitmap::SetSize(int32_t width, int32_t height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("a bitmap cannot have a negative size");
    if (width == width_ && height == height_)
        return;
    // Runs first, so if it throws, the old size stays recorded.
    Resize(width, height);
    width_ = width;
    height_ = height;
    Changed();
}

/*
 * Turns a size in points into a negative, em-based height.
 */
#include "toolkit/TFont.h"

#include "toolkit/SystemText.h"

#include <cmath>

void TFont::SetSize(int32_t points)
{
    Height = -static_cast<int32_t>(std::lround(points * LogicalPixelsPerInch() / 72.0));
}

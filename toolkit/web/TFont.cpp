#include "toolkit/TFont.h"

#include <cmath>

// A CSS pixel is a 96th of an inch at every devicePixelRatio.
void TFont::SetSize(int32_t points) { Height = -static_cast<int32_t>(std::lround(points * 96 / 72.0)); }

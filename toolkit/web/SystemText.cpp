#include "toolkit/SystemText.h"

// The browser writes no text of its own into the pictures (its text is
// smoothed, and differs from browser to browser): the glyphs the game
// carries write it, as on Linux.
bool WriteSystemText(TBitmap &, int32_t, int32_t, const std::string &, const TFont &, const TBrush &) { return false; }

std::optional<TSize> SystemTextExtent(const TFont &, const std::string &) { return std::nullopt; }

// A CSS pixel is a 96th of an inch at every devicePixelRatio.
double LogicalPixelsPerInch() { return 96.0; }

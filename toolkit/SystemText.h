#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TBrush.h"
#include "toolkit/TFont.h"
#include "toolkit/TSize.h"

#include <cstdint>
#include <optional>
#include <string>

// The platform's half of the canvas's text (toolkit/TCanvas.cpp). Text is
// written from the glyphs the game carries (toolkit/GlyphFaces.h), the same
// on every platform, unless the platform writes the face a font names
// itself: only Windows does, where it has that face. The other platforms
// return false and nothing.

// Writes the text as TCanvas::TextOut does and returns true, or returns
// false, having changed nothing.
bool WriteSystemText(
    TBitmap &picture, int32_t x, int32_t y, const std::string &text, const TFont &font, const TBrush &brush);
// The cells of the text where WriteSystemText writes it.
std::optional<TSize> SystemTextExtent(const TFont &font, const std::string &text);

// The screen's logical pixels per inch, which turn points into pixels; 96,
// the figure the play area is designed for, where there is no screen.
double LogicalPixelsPerInch();

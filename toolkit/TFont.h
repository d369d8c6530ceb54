#pragma once

#include "toolkit/TColor.h"

#include <cstdint>
#include <string>

// The face text is written in, asked for by name.
struct TFont {
    std::string Name = "MS Sans Serif";
    // Positive: the height of the whole character cell (ascent plus descent,
    // internal leading included). Negative: minus the character height (em)
    // alone, which is what a size in points turns into.
    int32_t Height = -11;
    TColor Color {0, 0, 0};

    // Sets the height from points at the display's logical pixels per inch,
    // rounded to the nearest pixel: 18 points are 24 pixels at 96.
    void SetSize(int32_t points);

    bool operator==(const TFont &) const = default;
};

// Writes the characters in the font once, into a picture of its own, so that
// the first text drawn in them waits for nothing: the glyphs are read, or
// where the platform writes the face itself (toolkit/SystemText.h), the face
// is found and loaded at its size and each character drawn once, which the
// platform keeps for the text that follows.
void PrepareFont(const TFont &font, const std::string &characters);

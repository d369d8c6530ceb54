#pragma once

#include "toolkit/TColor.h"

#include <cstdint>
#include <string>

// The face text is written in. The face is asked for by name; a machine that
// lacks it writes in a similar sans-serif face of the same height.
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
    // Negative while Height is a cell height.
    int32_t Size() const;

    bool operator==(const TFont &) const = default;
};

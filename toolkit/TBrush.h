#pragma once

#include "toolkit/TColor.h"

enum class TBrushStyle { Solid, Clear };

// What a canvas fills with: rectangles, and the character cells behind text.
// A clear brush fills nothing.
struct TBrush {
    TColor Color {255, 255, 255};
    TBrushStyle Style = TBrushStyle::Solid;

    bool operator==(const TBrush &) const = default;
};

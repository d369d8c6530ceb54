#pragma once

#include <cstdint>

// A colour of the play area, 8 bits per channel, no alpha.
struct TColor {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;

    bool operator==(const TColor &) const = default;
};

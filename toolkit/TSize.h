#pragma once

#include <cstdint>

// A size in pixels.
struct TSize {
    int32_t Width = 0;
    int32_t Height = 0;

    bool operator==(const TSize &) const = default;
};

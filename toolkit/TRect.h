#pragma once

#include <cstdint>

// A pixel rectangle; Right and Bottom are the first column and row outside it,
// so (0,0)-(20,20) is the 20 x 20 square at the origin.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }

    bool operator==(const TRect &) const = default;
};

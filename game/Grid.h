#pragma once

#include <cassert>
#include <cstdint>

// A fixed two-dimensional array indexed by (column, row) over the inclusive
// ranges First..Last in both directions, the way the game counts its cells.
// This is the one place that turns those indices into array positions.
template <typename T, int32_t First, int32_t Last> class TGrid {
public:
    static constexpr int32_t Low = First;
    static constexpr int32_t High = Last;
    static constexpr int32_t Size = Last - First + 1;

    T &operator()(int32_t col, int32_t row)
    {
        assert(col >= First && col <= Last && row >= First && row <= Last);
        return cells_[col - First][row - First];
    }
    const T &operator()(int32_t col, int32_t row) const
    {
        assert(col >= First && col <= Last && row >= First && row <= Last);
        return cells_[col - First][row - First];
    }

    bool operator==(const TGrid &) const = default;

private:
    T cells_[Size][Size] {};
};

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A size in points and the Height it gives a font at 96 logical pixels per
// inch, as every platform's font tests check it, and the pixel size of the
// glyphs that write it.
struct TPointCase {
    int32_t Points;
    int32_t Height;
    int32_t GlyphSize;

    friend void PrintTo(const TPointCase &c, std::ostream *out) { *out << c.Points << " points"; }
};

inline const std::vector<TPointCase> PointSizes = {{8, -11, 17}, {18, -24, 24}, {10, -13, 17}};

inline std::string PointSizeName(const testing::TestParamInfo<TPointCase> &info)
{
    return "Points" + std::to_string(info.param.Points);
}

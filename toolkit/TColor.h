#pragma once

#include <cstdint>

// A colour of the play area, 8 bits per channel, no alpha.
struct TColor {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;

    bool operator==(const TColor &) const = default;
};

// A pixel of a picture (TBitmap): 0xFFRRGGBB, the top byte always 0xFF, as
// Qt's opaque RGB32 pictures and Windows' 32-bit DIBs take it (Windows
// ignores that byte; Qt needs it where the window has an alpha channel, as
// on Wayland), so that each can show the picture's own pixels.
constexpr uint32_t OpaqueByte = 0xFF000000;
constexpr uint32_t PixelOf(TColor colour)
{
    return OpaqueByte | uint32_t(colour.Red) << 16 | uint32_t(colour.Green) << 8 | colour.Blue;
}

constexpr TColor ColourOf(uint32_t pixel) { return {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)}; }

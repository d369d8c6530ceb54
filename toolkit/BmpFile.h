#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Where the pixels of an uncompressed BMP file (BI_RGB; 1, 4 and 8 bits
// with their colour table, 24 and 32 bits; rows bottom-up or top-down) lie
// in it, checked to lie in it whole.
class TBmpLayout {
public:
    // Nothing for any other file, or one whose pixels do not all lie in it.
    static std::optional<TBmpLayout> Of(std::span<const uint8_t> bytes);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Pixel (x, y), counted from the top-left corner, as 0xFFRRGGBB; bytes
    // are the file's that Of() read.
    uint32_t PixelAt(std::span<const uint8_t> bytes, int32_t x, int32_t y) const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint32_t bitCount_ = 0;
    bool topDown_ = false;
    size_t pixelsAt_ = 0;
    size_t rowBytes_ = 0;
    std::vector<uint32_t> palette_;
};

// A picture read from a BMP file: Width x Height pixels, rows top-down, each
// 0xFFRRGGBB.
struct TBmpPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;
};

// The pixels of a file TBmpLayout reads; nothing for any other.
std::optional<TBmpPicture> DecodeBmp(std::span<const uint8_t> bytes);

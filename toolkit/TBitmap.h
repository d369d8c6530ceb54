#pragma once

#include "toolkit/TColor.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// A picture in memory, which holds its pixels itself: Width x Height of them,
// rows top-down without padding, each 0xFFRRGGBB (PixelOf). A canvas
// (TCanvas) draws into it; a platform shows it from Pixels().
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Keeps the pixels that both sizes share; new pixels are white.
    void SetSize(int32_t width, int32_t height);
    void SetWidth(int32_t width) { SetSize(width, height_); }
    void SetHeight(int32_t height) { SetSize(width_, height); }

    // A transparent bitmap is drawn only where its pixels differ from the
    // transparent colour; an opaque one is drawn whole.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor colour) { transparentColor_ = colour; }

    // Reads an uncompressed BMP file (toolkit/BmpFile.h), or a compiled-in
    // one (":/..."), and takes its size. Throws std::runtime_error when it
    // cannot be read, leaving the bitmap as it was.
    void LoadFromFile(const std::string &path);

    // Whoever writes into the pixels calls Changed() after it.
    std::span<const uint32_t> Pixels() const { return pixels_; }
    std::span<uint32_t> Pixels() { return pixels_; }

    // Reports a change to the pixels; OnChange hears of every one.
    void Changed();
    std::function<void()> OnChange;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
    bool transparent_ = false;
    TColor transparentColor_ {0, 0, 0};
};

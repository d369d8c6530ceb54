#pragma once

#include "toolkit/TColor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The platform's pixels of one bitmap, with what draws into them; only the
// platform's own drawing code looks inside (toolkit/qt/QtBitmap.h).
struct TBitmapPixels;

// A picture in memory. A canvas (TCanvas) draws into it.
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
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
    void SetTransparent(bool transparent);
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor colour);

    // Reads a lossless picture file, or a compiled-in one (":/..."), and takes
    // its size. Throws std::runtime_error when it cannot be read.
    void LoadFromFile(const std::string &path);

    TBitmapPixels &Pixels() const { return *pixels_; }

    // Reports a change to the pixels; OnChange hears of every one.
    void Changed();
    std::function<void()> OnChange;

private:
    // The platform's half of SetSize: new pixels of the given size, holding
    // the old ones where both sizes share them, white elsewhere.
    void Resize(int32_t width, int32_t height);
    void MakeKeyedImage();

    // Kept apart from the pixels, which have none (and read as 0 x 0) while
    // either side is 0.
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::unique_ptr<TBitmapPixels> pixels_;
    bool transparent_ = false;
    TColor transparentColor_ {0, 0, 0};
};

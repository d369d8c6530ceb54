#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TColor.h"
#include "toolkit/TSize.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One size of the face the game writes its text in, as pictures of its 256
// characters drawn once by the art tool (assets/fonts/glyphs.txt says how),
// so that every platform writes the same pixels. A character's picture goes
// down at its pen position rounded down; the pen moves on by the
// character's advance, in 1/64 pixel, and by the kerning of each pair.
class TGlyphFace {
public:
    // A character: its columns of ink in the face's band of rows, where
    // they begin relative to the pen, and its advance in 1/64 pixel.
    struct TGlyph {
        int32_t Column = 0;
        int32_t Width = 0;
        int32_t Left = 0;
        int64_t Advance = 0;
    };

    // A band of `rows` rows of `bandWidth` pixels, all without ink; the
    // baseline lies `above` rows down it.
    TGlyphFace(int32_t pixelSize, int32_t ascent, int32_t descent, int32_t above, int32_t rows, int32_t bandWidth);

    int32_t PixelSize() const { return pixelSize_; }
    int32_t Ascent() const { return ascent_; }
    int32_t Descent() const { return descent_; }

    void SetInk(int32_t column, int32_t row);
    TGlyph &Glyph(uint8_t byte) { return glyphs_[byte]; }
    void AddKerning(uint8_t left, uint8_t right, int32_t change);

    // The character cells of a text (Windows-1252): its advance rounded to
    // the nearest pixel, and ascent plus descent.
    TSize Extent(const std::string &text) const;
    // The text's ink in one colour, the top-left corner of its cells at
    // (x, y), as far as it lies on the picture. The cells' background is
    // the caller's.
    void Write(TBitmap &picture, int32_t x, int32_t y, const std::string &text, TColor ink) const;

private:
    int64_t Kerning(uint8_t left, uint8_t right) const;
    bool InkAt(int32_t column, int32_t row) const
    {
        return ink_[static_cast<size_t>(row) * stride_ + static_cast<size_t>(column) / 8] >> (column % 8) & 1;
    }

    int32_t pixelSize_;
    int32_t ascent_;
    int32_t descent_;
    int32_t above_;
    int32_t rows_;
    // Bytes per row of ink, a bit per pixel.
    size_t stride_;
    std::vector<uint8_t> ink_;
    std::array<TGlyph, 256> glyphs_ {};
    // By the pair's bytes, left one high: a few thousand pairs per size.
    std::vector<std::pair<uint16_t, int32_t>> kerning_;
};

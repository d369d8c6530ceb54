/*
 * Measures and draws text from one-bit glyph pictures held in a single band of rows. SetInk, Glyph
 * and AddKerning fill the face first; Extent and Write then walk a text with the same pen
 * arithmetic, so that measured width and drawn positions agree. The pen stays in 1/64 pixel and is
 * rounded only on use, so rounding errors do not add up along the text.
 */
#include "toolkit/TGlyphFace.h"

#include <algorithm>

namespace {

// Rounded down, also before the origin.
int32_t FloorSixtyfourths(int64_t value)
{
    // Plain division would round toward zero: -1 must give -1, and -((63 + 1) / 64) does; -64
    // gives -(127 / 64), also -1.
    return static_cast<int32_t>(value >= 0 ? value / 64 : -((63 - value) / 64));
}

uint16_t PairKey(uint8_t left, uint8_t right) { return static_cast<uint16_t>(left << 8 | right); }

} // namespace

TGlyphFace::TGlyphFace(
    int32_t pixelSize, int32_t ascent, int32_t descent, int32_t above, int32_t rows, int32_t bandWidth)
    : pixelSize_(pixelSize)
    , ascent_(ascent)
    , descent_(descent)
    , above_(above)
    , rows_(rows)
    , stride_((static_cast<size_t>(bandWidth) + 7) / 8)
    , ink_(stride_ * static_cast<size_t>(rows))
{
}

void TGlyphFace::SetInk(int32_t column, int32_t row)
{
    ink_[static_cast<size_t>(row) * stride_ + static_cast<size_t>(column) / 8] |= uint8_t(1 << (column % 8));
}

void TGlyphFace::AddKerning(uint8_t left, uint8_t right, int32_t change)
{
    // The table lists the pairs in order: each goes at the end.
    const uint16_t key = PairKey(left, right);
    // Going after equal keys keeps the table sorted for the binary search in Kerning, which finds
    // the first of equal pairs: the earliest added counts.
    const auto after = std::upper_bound(
        kerning_.begin(), kerning_.end(), key, [](uint16_t wanted, const auto &pair) { return wanted < pair.first; });
    kerning_.insert(after, {key, change});
}

int64_t TGlyphFace::Kerning(uint8_t left, uint8_t right) const
{
    const uint16_t key = PairKey(left, right);
    const auto found = std::lower_bound(
        kerning_.begin(), kerning_.end(), key, [](const auto &pair, uint16_t wanted) { return pair.first < wanted; });
    return found != kerning_.end() && found->first == key ? found->second : 0;
}

TSize TGlyphFace::Extent(const std::string &text) const
{
    int64_t pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        pen += glyphs_[byte].Advance;
        if (i + 1 < text.size())
            pen += Kerning(byte, static_cast<uint8_t>(text[i + 1]));
    }
    // Adding half a pixel before flooring rounds to the nearest: 95 becomes 1, 96 becomes 2.
    return {FloorSixtyfourths(pen + 32), ascent_ + descent_};
}

void TGlyphFace::Write(TBitmap &picture, int32_t x, int32_t y, const std::string &text, TColor ink) const
{
    const uint32_t colour = PixelOf(ink);
    const int32_t width = picture.Width(), height = picture.Height();
    const std::span<uint32_t> pixels = picture.Pixels();
    // The baseline is at y + ascent_; the band starts above_ rows higher, possibly off the
    // picture, hence the row test below.
    const int32_t top = y + ascent_ - above_;
    int64_t pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        const TGlyph &glyph = glyphs_[byte];
        const int32_t left = x + FloorSixtyfourths(pen) + glyph.Left;
        for (int32_t row = 0; row < rows_; ++row) {
            const int32_t py = top + row;
            if (py < 0 || py >= height)
                continue;
            for (int32_t column = 0; column < glyph.Width; ++column) {
                const int32_t px = left + column;
                if (px >= 0 && px < width && InkAt(glyph.Column + column, row))
                    pixels[static_cast<size_t>(py) * width + px] = colour;
            }
        }
        pen += glyph.Advance;
        if (i + 1 < text.size())
            pen += Kerning(byte, static_cast<uint8_t>(text[i + 1]));
    }
}

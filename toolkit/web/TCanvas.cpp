/*
 * Draws on a bitmap's pixels in memory: filled rectangles, copies, pictures with a transparent
 * colour, and text. Each drawing method clips to the picture, so coordinates may lie outside it,
 * and calls the bitmap's Changed once, after the last pixel; a call that returns early reports
 * nothing. For text the browser measures the advance and renders coverage into a buffer, from
 * which TextOut sets whole pixels, so that no smoothed edge enters the picture.
 */
#include "toolkit/TCanvas.h"

#include "toolkit/web/WebBitmap.h"
#include "toolkit/web/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace {

// clang-format off
EM_JS(int, TextAdvance, (const char *text, double em), {
    return LumaroPage.textAdvance(UTF8ToString(text), em);
});

EM_JS(void, TextInk, (const char *text, double em, int ascent, uint8_t *ink, int width, int height), {
    LumaroPage.textInk(UTF8ToString(text), em, ascent, HEAPU8, ink, width, height);
});
// clang-format on

// The face the browser writes in, the game's own (page/page.js loads it):
// its ascent and descent in ems.
constexpr double FaceAscent = 1901.0 / 2048.0;
constexpr double FaceDescent = 483.0 / 2048.0;

struct TFace {
    double Em;
    int32_t Ascent;
    int32_t Descent;
};

// A positive Height is the whole cell, ascent and descent together; otherwise its negation is the
// em. Height 16 gives an em of about 13.75, ascent 13 and descent 3; Height -16 gives em 16,
// ascent 15 and descent 4. The descent is the cell less the rounded ascent, so that the two add up
// to the cell exactly.
TFace FaceFor(const TFont &font)
{
    const double em = font.Height > 0 ? font.Height / (FaceAscent + FaceDescent) : -font.Height;
    const auto ascent = static_cast<int32_t>(std::lround(em * FaceAscent));
    const int32_t cell
        = font.Height > 0 ? font.Height : static_cast<int32_t>(std::lround(em * (FaceAscent + FaceDescent)));
    return {em, ascent, cell - ascent};
}

void Fill(TBitmap &picture, TRect rect, uint32_t pixel)
{
    // A rect from -5 to -2 across becomes 0 to -2 here, and its width of -2 counts as 0 below.
    rect.Left = std::max(rect.Left, 0);
    rect.Top = std::max(rect.Top, 0);
    rect.Right = std::min(rect.Right, picture.Width());
    rect.Bottom = std::min(rect.Bottom, picture.Height());
    std::vector<uint32_t> &pixels = picture.Pixels().Pixels;
    for (int32_t y = rect.Top; y < rect.Bottom; ++y)
        std::fill_n(pixels.begin() + y * picture.Width() + rect.Left, std::max(rect.Width(), 0), pixel);
}

} // namespace

void TCanvas::FillRect(const TRect &rect)
{
    if (Brush.Style == TBrushStyle::Clear)
        return;
    Fill(picture_, rect, PixelOf(Brush.Color));
    picture_.Changed();
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect)
{
    // Nothing is stretched: the loops run over sourceRect's size alone. Pixels outside either
    // picture are skipped one by one, so the rest keep their place relative to dest's corner.
    assert(dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height());
    // A copy of the source's pixels: a copy within one picture reads them as
    // they were.
    const std::vector<uint32_t> from = source.picture_.Pixels().Pixels;
    const int32_t fromWidth = source.picture_.Width();
    const int32_t fromHeight = source.picture_.Height();
    std::vector<uint32_t> &to = picture_.Pixels().Pixels;
    for (int32_t y = 0; y < sourceRect.Height(); ++y)
        for (int32_t x = 0; x < sourceRect.Width(); ++x) {
            const int32_t sx = sourceRect.Left + x, sy = sourceRect.Top + y;
            const int32_t dx = dest.Left + x, dy = dest.Top + y;
            if (sx >= 0 && sy >= 0 && sx < fromWidth && sy < fromHeight && dx >= 0 && dy >= 0 && dx < picture_.Width()
                && dy < picture_.Height())
                to[static_cast<size_t>(dy * picture_.Width() + dx)] = from[static_cast<size_t>(sy * fromWidth + sx)];
        }
    picture_.Changed();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap &bitmap)
{
    const uint32_t key = PixelOf(bitmap.TransparentColor());
    const std::vector<uint32_t> &from = bitmap.Pixels().Pixels;
    std::vector<uint32_t> &to = picture_.Pixels().Pixels;
    for (int32_t by = 0; by < bitmap.Height(); ++by)
        for (int32_t bx = 0; bx < bitmap.Width(); ++bx) {
            const uint32_t pixel = from[static_cast<size_t>(by * bitmap.Width() + bx)];
            const int32_t dx = x + bx, dy = y + by;
            // The key colour counts only while the bitmap is transparent; otherwise its pixels are
            // drawn like the rest.
            if ((bitmap.Transparent() && pixel == key) || dx < 0 || dy < 0 || dx >= picture_.Width()
                || dy >= picture_.Height())
                continue;
            to[static_cast<size_t>(dy * picture_.Width() + dx)] = pixel;
        }
    picture_.Changed();
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string &text)
{
    if (text.empty())
        return;
    const TFace face = FaceFor(Font);
    const std::string pageText = PageText(text);
    // The advance is the width of both the background and the ink buffer, so no pixel to the right
    // of it is set.
    const int32_t advance = TextAdvance(pageText.c_str(), face.Em);
    const int32_t height = face.Ascent + face.Descent;
    if (Brush.Style == TBrushStyle::Solid)
        Fill(picture_, {x, y, x + advance, y + height}, PixelOf(Brush.Color));
    // The ink, unsmoothed: a pixel is the font's colour where the browser
    // covered at least half of it.
    std::vector<uint8_t> ink(static_cast<size_t>(advance) * static_cast<size_t>(height));
    // The buffer's address serves the page as an index into HEAPU8; each pixel has one byte there,
    // advance bytes to a row.
    TextInk(pageText.c_str(), face.Em, face.Ascent, ink.data(), advance, height);
    const uint32_t colour = PixelOf(Font.Color);
    std::vector<uint32_t> &to = picture_.Pixels().Pixels;
    for (int32_t iy = 0; iy < height; ++iy)
        for (int32_t ix = 0; ix < advance; ++ix) {
            const int32_t dx = x + ix, dy = y + iy;
            if (ink[static_cast<size_t>(iy * advance + ix)] >= 128 && dx >= 0 && dy >= 0 && dx < picture_.Width()
                && dy < picture_.Height())
                to[static_cast<size_t>(dy * picture_.Width() + dx)] = colour;
        }
    picture_.Changed();
}

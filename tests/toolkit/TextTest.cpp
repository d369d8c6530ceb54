#include "tests/toolkit/Pixels.h"
#include "tests/toolkit/TextCases.h"
#include "tests/toolkit/TextCells.h"
#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ---- TextOut

class TextOut : public testing::TestWithParam<TTextCase> {
protected:
    static constexpr int Width = 160, Height = 60;

    // The text written on the sky with the given brush, in blue.
    static void Write(TBitmap &picture, const TTextCase &c, TBrush brush)
    {
        WriteOnTheSky(picture, Width, Height, c, brush);
    }
};

// With a solid brush the character cells, advance wide and ascent plus
// descent high from the given corner, hold only brush and ink; with a clear
// brush the same ink lands on the picture as it was. Nothing outside the
// cells changes, and there is no smoothing: no third colour.
TEST_P(TextOut, FillsTheCellsWithASolidBrushAndLeavesThemWithAClearOne)
{
    const TTextCase &c = GetParam();
    const TCells cells = CellsOf(CellHigh(c.Height), c.Text);

    TBitmap solid, clear;
    Write(solid, c, {TextBrush, TBrushStyle::Solid});
    Write(clear, c, {TextBrush, TBrushStyle::Clear});

    int ink = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const TColor pixel = PixelAt(solid, x, y);
            const bool inked = pixel == TextInk;
            ink += inked;
            const bool inCells = x >= c.X && x < c.X + cells.Width && y >= c.Y && y < c.Y + cells.Height;
            if (!inCells)
                ASSERT_EQ(pixel, TextSky) << "outside the cells at " << x << "," << y;
            else
                ASSERT_TRUE(inked || pixel == TextBrush) << "in the cells at " << x << "," << y << ": " << pixel;
            ASSERT_EQ(PixelAt(clear, x, y), inked ? TextInk : TextSky) << "clear brush at " << x << "," << y;
        }
    EXPECT_GT(ink, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, TextOut, testing::ValuesIn(TextCases), [](const auto &info) { return info.param.Name; });

} // namespace

/*
 * Checks that brush and font settings belong to the image's canvas and outlast the function that
 * set them. One helper sets them, another writes two digits without setting anything, and the
 * pixels must show the first helper's colours.
 */
#include "tests/toolkit/Colours.h"
#include "tests/toolkit/Pixels.h"
#include "tests/toolkit/TextCells.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TImage.h"

#include <gtest/gtest.h>

namespace {

// ---- Drawing state

// Two painters that share only the control: the second sets nothing.
void SetUpRedBrushAndBlueFont(TImage &image)
{
    image.Canvas().Brush = {Red, TBrushStyle::Solid};
    image.Canvas().Font = CellHigh(20);
    image.Canvas().Font.Color = Blue;
}

void WriteEight(TImage &image)
{
    image.Canvas().TextOut(0, 0, "8");
    image.Canvas().TextOut(20, 0, "8");
}

TEST(DrawingState, BrushAndFontCarryOverFromOnePainterToTheNext)
{
    TImage image(40, 30);
    SetUpRedBrushAndBlueFont(image);

    WriteEight(image);

    const TBitmap &picture = *image.Picture();
    const int width = CellsOf(CellHigh(20), "8").Width;
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20 + width; ++x) {
            // The digits start at 0 and 20, so columns from the cell's width up to 19 lie between
            // them and must stay white, as must the rows below 20.
            const bool inCell = y < 20 && (x < width || x >= 20);
            const TColor pixel = PixelAt(picture, x, y);
            if (!inCell)
                ASSERT_EQ(pixel, White) << "at " << x << "," << y;
            else if (pixel == Blue)
                ++ink;
            else
                ASSERT_EQ(pixel, Red) << "at " << x << "," << y;
        }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(image.Canvas().Brush, (TBrush {Red, TBrushStyle::Solid}));
}

} // namespace

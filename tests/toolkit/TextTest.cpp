#include "tests/toolkit/Pixels.h"
#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TImage.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/ScreenText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr TColor White {255, 255, 255};
constexpr TColor Sky {36, 189, 227};
constexpr TColor Red {200, 30, 30};
constexpr TColor Blue {20, 20, 220};

TFont CellHigh(int32_t height)
{
    TFont font;
    font.Height = height;
    return font;
}

// ---- Choosing the face and its size

TEST(FontMatch, AsksForTheNamedFaceAndFallsBackToDejaVuSans)
{
    const QFont font = MatchFont(CellHigh(20));
    const QString expected = QFontDatabase::hasFamily("MS Sans Serif") ? "MS Sans Serif" : "DejaVu Sans";

    EXPECT_EQ(QFontInfo(font).family(), expected);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(font.style(), QFont::StyleNormal);
}

class CellHeight : public testing::TestWithParam<int32_t> {};

TEST_P(CellHeight, IsTheLargestFaceThatFitsTheCell)
{
    const int32_t cell = GetParam();
    const QFont font = MatchFont(CellHigh(cell));
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);

    EXPECT_LE(QFontMetrics(font).height(), cell);
    EXPECT_GT(QFontMetrics(larger).height(), cell);
}

INSTANTIATE_TEST_SUITE_P(FontMatch, CellHeight, testing::Values(12, 16, 20, 28, 40),
    [](const auto &info) { return "Cell" + std::to_string(info.param); });

TEST(FontMatch, ScoreCellIsExactlyTwentyPixelsHigh)
{
    const QFontMetrics metrics(MatchFont(CellHigh(20)));
    EXPECT_EQ(metrics.ascent() + metrics.descent(), 20);
}

struct TPointCase {
    int32_t Points;
    int32_t Height;

    friend void PrintTo(const TPointCase &c, std::ostream *out) { *out << c.Points << " points"; }
};

class PointSize : public testing::TestWithParam<TPointCase> {};

// The offscreen display, like a plain desktop, has 96 logical pixels per inch.
TEST_P(PointSize, BecomesTheEmInPixelsAtNinetySixPerInch)
{
    TFont font;
    font.SetSize(GetParam().Points);

    EXPECT_EQ(font.Height, GetParam().Height);
    EXPECT_EQ(MatchFont(font).pixelSize(), -GetParam().Height);
}

INSTANTIATE_TEST_SUITE_P(FontMatch, PointSize,
    testing::Values(TPointCase {8, -11}, TPointCase {18, -24}, TPointCase {10, -13}),
    [](const auto &info) { return "Points" + std::to_string(info.param.Points); });

// ---- TextOut

struct TTextCase {
    std::string Name;
    std::string Text;
    int32_t Height;
    int X;
    int Y;

    friend void PrintTo(const TTextCase &c, std::ostream *out) { *out << c.Name; }
};

class TextOut : public testing::TestWithParam<TTextCase> {
protected:
    static constexpr int Width = 160, Height = 60;

    // The text written on the sky with the given brush, in blue.
    static void Write(TBitmap &picture, const TTextCase &c, TBrush brush)
    {
        picture.SetSize(Width, Height);
        Paint(picture, [](int, int) { return Sky; });
        TCanvas canvas(picture);
        canvas.Font = CellHigh(c.Height);
        canvas.Font.Color = Blue;
        canvas.Brush = brush;
        canvas.TextOut(c.X, c.Y, c.Text);
    }
};

// With a solid brush the character cells, advance wide and ascent plus
// descent high from the given corner, hold only brush and ink; with a clear
// brush the same ink lands on the picture as it was. Nothing outside the
// cells changes, and there is no smoothing: no third colour.
TEST_P(TextOut, FillsTheCellsWithASolidBrushAndLeavesThemWithAClearOne)
{
    const TTextCase &c = GetParam();
    const QFontMetrics metrics(MatchFont(CellHigh(c.Height)));
    const QRect cells(c.X, c.Y, metrics.horizontalAdvance(ScreenText(c.Text)), metrics.height());

    TBitmap solid, clear;
    Write(solid, c, {Red, TBrushStyle::Solid});
    Write(clear, c, {Red, TBrushStyle::Clear});

    int ink = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const TColor pixel = PixelAt(solid, x, y);
            const bool inked = pixel == Blue;
            ink += inked;
            if (!cells.contains(x, y))
                ASSERT_EQ(pixel, Sky) << "outside the cells at " << x << "," << y;
            else
                ASSERT_TRUE(inked || pixel == Red) << "in the cells at " << x << "," << y << ": " << pixel;
            ASSERT_EQ(PixelAt(clear, x, y), inked ? Blue : Sky) << "clear brush at " << x << "," << y;
        }
    EXPECT_GT(ink, 10);
}

INSTANTIATE_TEST_SUITE_P(Canvas, TextOut,
    testing::Values(TTextCase {"Score", "1234", 20, 5, 3}, TTextCase {"NegativeScore", "-2147483648", 20, 2, 30},
        TTextCase {"Caption", "Game Over", -24, 10, 10}, TTextCase {"Heading", "===HIGH SCORES===", 20, 1, 1},
        TTextCase {"AccentedName", "Zo\xeb \xdcnter 1200", 20, 4, 20},
        TTextCase {"KernedPairs", "AVAWAY To Ty", 28, 3, 5}, TTextCase {"Ligatures", "fi ffl office", 16, 3, 5},
        TTextCase {"SmallFace", "Go 42!", -11, 7, 7}, TTextCase {"LargeFace", "Wg8", 40, 20, 4},
        TTextCase {"RunsOffTheRight", "2147483647", 20, 100, 20}, TTextCase {"StartsLeftAndAbove", "98765", 20, -9, -6},
        TTextCase {"NoGlyphInTheFace", "\x81 ok", 20, 5, 5}),
    [](const auto &info) { return info.param.Name; });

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
    const QFontMetrics metrics(MatchFont(CellHigh(20)));
    const int width = metrics.horizontalAdvance('8');
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20 + width; ++x) {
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

#include "toolkit/FontMatch.h"
#include "tests/toolkit/Pixels.h"
#include "toolkit/TBitmap.h"
#include "toolkit/TImage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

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
    EXPECT_EQ(font.Size(), GetParam().Points);
    EXPECT_EQ(MatchFont(font).pixelSize(), -GetParam().Height);
}

INSTANTIATE_TEST_SUITE_P(FontMatch, PointSize,
    testing::Values(TPointCase {8, -11}, TPointCase {18, -24}, TPointCase {10, -13}),
    [](const auto &info) { return "Points" + std::to_string(info.param.Points); });

// ---- TextOut

class TextOut : public testing::Test {
protected:
    static constexpr int X = 7, Y = 5;

    void SetUp() override
    {
        picture.SetSize(120, 40);
        Paint(picture, [](int, int) { return Sky; });
        picture.Canvas().Font = CellHigh(20);
        picture.Canvas().Font.Color = Blue;
        const QFontMetrics metrics(MatchFont(picture.Canvas().Font));
        cellWidth = metrics.horizontalAdvance(QString::fromStdString(text));
        cellHeight = metrics.ascent() + metrics.descent();
    }

    bool InCell(int x, int y) const { return x >= X && x < X + cellWidth && y >= Y && y < Y + cellHeight; }

    TBitmap picture;
    std::string text = "Go 42";
    int cellWidth = 0;
    int cellHeight = 0;
};

TEST_F(TextOut, SolidBrushFillsTheCharacterCellsFirst)
{
    picture.Canvas().Brush = {Red, TBrushStyle::Solid};

    picture.Canvas().TextOut(X, Y, text);

    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const TColor pixel = PixelAt(picture, x, y);
            if (!InCell(x, y))
                ASSERT_EQ(pixel, Sky) << "outside the cells at " << x << "," << y;
            else if (pixel == Blue)
                ++ink;
            else
                ASSERT_EQ(pixel, Red) << "in the cells at " << x << "," << y;
        }
    EXPECT_GT(ink, 20);
    // The cells begin at the given corner.
    EXPECT_EQ(PixelAt(picture, X, Y), Red);
    EXPECT_EQ(PixelAt(picture, X - 1, Y), Sky);
    EXPECT_EQ(PixelAt(picture, X, Y - 1), Sky);
}

TEST_F(TextOut, ClearBrushLeavesTheCellsAlone)
{
    TBitmap solid;
    solid.SetSize(120, 40);
    solid.Canvas().Font = picture.Canvas().Font;
    solid.Canvas().Brush = {Red, TBrushStyle::Solid};
    solid.Canvas().TextOut(X, Y, text);
    picture.Canvas().Brush = {Red, TBrushStyle::Clear};

    picture.Canvas().TextOut(X, Y, text);

    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool inked = PixelAt(solid, x, y) == Blue;
            ASSERT_EQ(PixelAt(picture, x, y), inked ? Blue : Sky) << "at " << x << "," << y;
        }
}

TEST(TextOutAtTheEdge, IsCutOffWhereThePictureEnds)
{
    TBitmap picture;
    picture.SetSize(30, 20);
    picture.Canvas().Font = CellHigh(20);
    picture.Canvas().Brush = {Red, TBrushStyle::Solid};

    picture.Canvas().TextOut(10, 0, "2147483647");

    for (int x = 10; x < 30; ++x)
        EXPECT_NE(PixelAt(picture, x, 0), White) << "the cells reach x " << x;
}

// ---- TextOut writes what Qt writes

struct TQtCase {
    std::string Name;
    std::string Text;
    int32_t Height;
    int X;
    int Y;

    friend void PrintTo(const TQtCase &c, std::ostream *out) { *out << c.Name; }
};

// Qt's own drawing of the text, with the cells filled in Qt's opaque mode.
QImage QtWrites(const TQtCase &c, const TBrush &brush, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(RgbOf(Sky));
    TFont font = CellHigh(c.Height);
    const QFont face = MatchFont(font);
    QPainter painter(&picture);
    painter.setFont(face);
    if (brush.Style == TBrushStyle::Solid) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QColor(RgbOf(brush.Color)));
    }
    painter.setPen(QColor(RgbOf(Blue)));
    painter.drawText(c.X, c.Y + QFontMetrics(face).ascent(), QString::fromStdString(c.Text));
    return picture;
}

class TextAsQtWritesIt : public testing::TestWithParam<TQtCase> {};

TEST_P(TextAsQtWritesIt, PixelForPixelWithEitherBrush)
{
    const TQtCase &c = GetParam();
    for (const TBrush brush : {TBrush {Red, TBrushStyle::Solid}, TBrush {Red, TBrushStyle::Clear}}) {
        TBitmap picture;
        picture.SetSize(160, 60);
        Paint(picture, [](int, int) { return Sky; });
        picture.Canvas().Font = CellHigh(c.Height);
        picture.Canvas().Font.Color = Blue;
        picture.Canvas().Brush = brush;

        // Twice: the second time the canvas has the text and its glyphs at hand.
        picture.Canvas().TextOut(c.X, c.Y, c.Text);
        picture.Canvas().TextOut(c.X, c.Y, c.Text);

        EXPECT_TRUE(SamePixels(picture.Image(), QtWrites(c, brush, 160, 60)))
            << (brush.Style == TBrushStyle::Solid ? "solid" : "clear") << " brush";
    }
}

INSTANTIATE_TEST_SUITE_P(TextOut, TextAsQtWritesIt,
    testing::Values(TQtCase {"Score", "1234", 20, 5, 3}, TQtCase {"NegativeScore", "-2147483648", 20, 2, 30},
        TQtCase {"Caption", "Game Over", -24, 10, 10}, TQtCase {"Heading", "===HIGH SCORES===", 20, 1, 1},
        TQtCase {"AccentedName", "Zo\xc3\xab \xc3\x9cnter 1200", 20, 4, 20},
        TQtCase {"KernedPairs", "AVAWAY To Ty", 28, 3, 5}, TQtCase {"Ligatures", "fi ffl office", 16, 3, 5},
        TQtCase {"SmallFace", "Go 42!", -11, 7, 7}, TQtCase {"LargeFace", "Wg8", 40, 20, 4},
        TQtCase {"RunsOffTheRight", "2147483647", 20, 100, 20}, TQtCase {"StartsLeftAndAbove", "98765", 20, -9, -6},
        TQtCase {"NoGlyphInTheFace", "\xe2\x9c\x93 ok", 20, 5, 5}, TQtCase {"Tab", "a\tb", 20, 5, 5}),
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

/*
 * Checks how MatchFont turns a toolkit font into a QFont: the family it picks and the pixel size
 * it derives from Height. A positive Height is the whole cell, ascent plus descent, while a
 * negative one is the em in pixels.
 */
#include "tests/toolkit/PointSizes.h"
#include "tests/toolkit/TextCells.h"
#include "toolkit/TFont.h"
#include "toolkit/qt/QtFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <string>

namespace {

// ---- Choosing the face and its size

TEST(FontMatch, AsksForTheNamedFaceAndFallsBackToDejaVuSans)
{
    const QFont font = MatchFont(CellHigh(20));
    // The expected family depends on the machine, so the test holds with or without the first
    // choice installed.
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
    // One pixel more must overflow the cell, which proves that the size is the largest that fits
    // and not just a small enough one.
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

class PointSize : public testing::TestWithParam<TPointCase> {};

// The offscreen display, like a plain desktop, has 96 logical pixels per inch.
TEST_P(PointSize, BecomesTheEmInPixelsAtNinetySixPerInch)
{
    TFont font;
    font.SetSize(GetParam().Points);

    EXPECT_EQ(font.Height, GetParam().Height);
    // 18 points are 18 * 96 / 72 = 24 pixels, held as Height -24.
    EXPECT_EQ(MatchFont(font).pixelSize(), -GetParam().Height);
}

INSTANTIATE_TEST_SUITE_P(FontMatch, PointSize, testing::ValuesIn(PointSizes), PointSizeName);

} // namespace

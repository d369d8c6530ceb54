#include "tests/toolkit/PointSizes.h"
#include "tests/toolkit/TextCells.h"
#include "toolkit/TFont.h"
#include "toolkit/win32/Win32Font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What GDI made of the font.
TEXTMETRICW MetricsOf(const TFont &font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, FontOf(font));
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return metrics;
}

TEST(FontSize, ScoreCellIsExactlyTwentyPixelsHigh) { EXPECT_EQ(MetricsOf(CellHigh(20)).tmHeight, 20); }

class PointSize : public testing::TestWithParam<TPointCase> {};

// Wine's screen, like a plain desktop, has 96 logical pixels per inch. The
// character height is the cell less its internal leading.
TEST_P(PointSize, BecomesTheEmInPixelsAtNinetySixPerInch)
{
    TFont font;
    font.SetSize(GetParam().Points);
    const TEXTMETRICW metrics = MetricsOf(font);

    EXPECT_EQ(font.Height, GetParam().Height);
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -GetParam().Height);
}

INSTANTIATE_TEST_SUITE_P(FontSize, PointSize, testing::ValuesIn(PointSizes), PointSizeName);

} // namespace

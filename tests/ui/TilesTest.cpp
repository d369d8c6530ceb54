/*
 * Checks how CutTiles cuts the picture of the form's Image3 into 20 by 20 tiles, first with a
 * painted strip whose colours tell their coordinates, then with the real art. The tiles are
 * globals, so a fixture makes a form and calls CutTiles before its tests read them. The last test
 * draws a stone tile over the empty one, as in a board cell, and compares the result with the
 * strip.
 */
#include "ui/Tiles.h"
#include "tests/toolkit/Colours.h"
#include "tests/toolkit/qt/QtPixels.h"
#include "ui/TForm1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

QImage StripFile() { return QImage(":/assets/tiles.bmp").convertToFormat(QImage::Format_RGB32); }

// Every strip pixel tells where it is: red is x, green is y.
TColor Whereabouts(int x, int y) { return {uint8_t(x), uint8_t(y), 77}; }

struct TTileCase {
    std::string Name;
    // Points at the global pointer, not at the bitmap: the cases are built before SetUp cuts the
    // tiles, so the test follows the pointer only when it runs.
    const std::unique_ptr<TBitmap> *Tile;
    int StripX;
    bool Transparent;

    friend void PrintTo(const TTileCase &c, std::ostream *out) { *out << c.Name; }
};

class CutTile : public testing::TestWithParam<TTileCase> {
protected:
    void SetUp() override
    {
        // Painted before the cut, or the tiles would hold the real art.
        Paint(*form.Image3->Picture(), Whereabouts);
        CutTiles();
    }

    TForm1 form;
};

TEST_P(CutTile, ComesFromItsPlaceInTheStrip)
{
    const TTileCase &c = GetParam();
    const TBitmap &tile = **c.Tile;

    ASSERT_EQ(tile.Width(), 20);
    ASSERT_EQ(tile.Height(), 20);
    // The rightmost strip column read is 220 + 19 = 239, which still fits the 8-bit red of
    // Whereabouts.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(PixelAt(tile, x, y), Whereabouts(c.StripX + x, y)) << "at " << x << "," << y;
    EXPECT_EQ(tile.Transparent(), c.Transparent);
    if (c.Transparent) {
        EXPECT_EQ(tile.TransparentColor(), Black);
    }
}

std::vector<TTileCase> AllTiles()
{
    std::vector<TTileCase> cases {{"EmptyTile", &EmptyTile, 0, false}, {"MarkerTile", &MarkerTile, 20, false}};
    // Stones follow the empty and the marker tile: colour 1 starts at x 40, colour 10 at x 220.
    for (int colour = 1; colour <= 10; ++colour)
        cases.push_back({"StoneColour" + std::to_string(colour), &StoneTiles[colour], 20 * colour + 20, true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, CutTile, testing::ValuesIn(AllTiles()), [](const auto &info) { return info.param.Name; });

class CutFromTheArt : public testing::Test {
protected:
    void SetUp() override { CutTiles(); }

    TForm1 form;
    QImage strip = StripFile();
};

TEST_F(CutFromTheArt, StripIsTheWholePictureOfImage3)
{
    ASSERT_FALSE(strip.isNull());
    EXPECT_TRUE(SamePixels(ImageOf(*TileStrip), strip));
}

class StoneOverEmptyCell : public CutFromTheArt, public testing::WithParamInterface<int> {};

// What the board shows of a stone: the gem, and the hollow of the empty cell
// wherever the stone tile is black, all of row 19, the corners and the flanks.
TEST_P(StoneOverEmptyCell, ShowsTheCellAroundTheGem)
{
    const int colour = GetParam();
    const int stripX = 20 * colour + 20;
    TBitmap cell;
    cell.SetSize(20, 20);
    TCanvas canvas(cell);
    canvas.Draw(0, 0, *EmptyTile);

    canvas.Draw(0, 0, *StoneTiles[colour]);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const TColor stone = PixelAt(strip, stripX + x, y);
            ASSERT_EQ(PixelAt(cell, x, y), stone == Black ? PixelAt(strip, x, y) : stone) << "at " << x << "," << y;
        }
    // The loop above would also pass for a stone tile without any black; these spots must show the
    // cell.
    for (const auto &[x, y] : {std::pair {0, 0}, {19, 0}, {0, 19}, {19, 19}, {10, 19}, {0, 3}, {19, 3}, {0, 15}})
        EXPECT_EQ(PixelAt(cell, x, y), PixelAt(strip, x, y)) << "cell shows at " << x << "," << y;
    EXPECT_NE(PixelAt(cell, 10, 10), PixelAt(strip, 10, 10)) << "the gem covers the middle";
}

INSTANTIATE_TEST_SUITE_P(Tiles, StoneOverEmptyCell, testing::Range(1, 11),
    [](const auto &info) { return "Colour" + std::to_string(info.param); });

} // namespace

/*
 * Checks the pixels of the tile strip, a row of twelve tiles of 20 by 20: two cell backgrounds
 * first, then the ten stones. A shared fixture loads the strip once per suite and reads pixels by
 * tile, and the two derived fixtures fix the tile from their test parameter. Stones are held to an
 * exact outline and to shading relative to their table colour, cells to a gradient between two
 * colours.
 */
#include "tests/assets/ArtFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The stone silhouette: the columns a gem covers in each tile row.
struct TSpan {
    int First;
    int Last;
};
// Both ends are inclusive, so {9, 10} covers two pixels. The last row has First greater than Last,
// which no x can satisfy, so it counts as empty without a special case.
constexpr TSpan Silhouette[20] = {
    {9, 10}, {7, 12}, {6, 13}, {5, 14}, {3, 16}, {2, 17}, {1, 18}, // rows 0-6
    {0, 19}, {0, 19}, {0, 19}, // rows 7-9
    {1, 18}, {1, 18}, {1, 18}, // rows 10-12
    {2, 17}, {2, 17}, // rows 13-14
    {3, 16}, {3, 16}, {3, 16}, // rows 15-17
    {4, 15}, // row 18
    {20, -1}, // row 19: none
};

bool InSilhouette(int x, int y) { return x >= Silhouette[y].First && x <= Silhouette[y].Last; }

class TileStripArt : public testing::Test {
protected:
    static void SetUpTestSuite() { strip_ = LoadArt(":/assets/tiles.bmp"); }
    // The strip is static and shared by the derived suites; each suite loads it anew and releases
    // it here rather than at program exit.
    static void TearDownTestSuite() { strip_ = QImage(); }
    // A fatal failure here skips the test body, so no test reads pixels from a strip that is
    // missing or has another size.
    void SetUp() override { ASSERT_EQ(strip_.size(), QSize(240, 20)); }

    static TColour At(int tile, int x, int y) { return PixelAt(strip_, 20 * tile + x, y); }

    static QImage strip_;
};
QImage TileStripArt::strip_;

struct TStoneCase {
    int Colour; // the stone colour, 1 to 10; its tile is colour + 1
    const char *Name;
    TColour Table;
    friend void PrintTo(const TStoneCase &c, std::ostream *os) { *os << c.Name; }
};

class StoneTile : public TileStripArt, public testing::WithParamInterface<TStoneCase> {
protected:
    // Hides the three-argument At of the base, hence the qualified call. Colour 1 reads tile 2,
    // columns 40 to 59 of the strip; colour 10 reads tile 11, columns 220 to 239.
    TColour At(int x, int y) const { return TileStripArt::At(GetParam().Colour + 1, x, y); }
};

TEST_P(StoneTile, CoversExactlyTheSilhouetteOnPureBlack)
{
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const TColour c = At(x, y);
            if (InSilhouette(x, y))
                EXPECT_FALSE(c.IsBlack()) << "gem pixel (" << x << "," << y << ") is the transparent key";
            else
                EXPECT_EQ(c, (TColour {0, 0, 0})) << "pixel (" << x << "," << y << ") outside the gem";
        }
    }
}

// The middle of the table facet shows the gem's full colour; its rim may
// shade off.
TEST_P(StoneTile, TableFacetHasTheTableColour)
{
    for (int y = 9; y <= 12; ++y) {
        for (int x = 8; x <= 11; ++x)
            EXPECT_LE(At(x, y).DistanceTo(GetParam().Table), 10) << At(x, y) << " at (" << x << "," << y << ")";
    }
}

// The outer band of facets is a darker shade, set off by a lighter rim along
// the outline.
TEST_P(StoneTile, BandIsDarkerThanTableAndRimLighterThanBand)
{
    const TColour table = GetParam().Table;
    // The samples are tied to the outline: (16,4) is the last gem pixel of row 4 and so on the
    // rim, while (14,5) lies three columns inside the right end of row 5, in the band. If the
    // silhouette changes, these points must move with it.
    const TColour lowerBand = At(14, 14);
    const TColour upperRightRim = At(16, 4);
    EXPECT_LT(lowerBand.Sum(), table.Sum() - 60) << lowerBand;
    EXPECT_GT(upperRightRim.Sum(), At(14, 5).Sum()) << upperRightRim << " rim vs band " << At(14, 5);
}

INSTANTIATE_TEST_SUITE_P(Art, StoneTile,
    testing::Values(TStoneCase {1, "LightCyan", {118, 237, 245}}, TStoneCase {2, "LightGreen", {143, 245, 118}},
        TStoneCase {3, "Yellow", {245, 245, 118}}, TStoneCase {4, "Red", {250, 85, 104}},
        TStoneCase {5, "Pink", {245, 118, 214}}, TStoneCase {6, "Periwinkle", {118, 146, 245}},
        TStoneCase {7, "Orange", {253, 149, 50}}, TStoneCase {8, "Violet", {156, 118, 245}},
        TStoneCase {9, "RoyalBlue", {61, 138, 255}}, TStoneCase {10, "White", {255, 255, 255}}),
    [](const auto &info) { return std::to_string(info.param.Colour) + info.param.Name; });

struct TCellCase {
    int Tile;
    const char *Name;
    TColour Edge;
    TColour Centre;
    friend void PrintTo(const TCellCase &c, std::ostream *os) { *os << c.Name; }
};

class CellTile : public TileStripArt, public testing::WithParamInterface<TCellCase> {
protected:
    TColour At(int x, int y) const { return TileStripArt::At(GetParam().Tile, x, y); }
};

// Both are drawn opaque, so a black pixel would show as black on the board.
TEST_P(CellTile, HasNoPureBlack)
{
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            EXPECT_FALSE(At(x, y).IsBlack()) << "(" << x << "," << y << ")";
    }
}

TEST_P(CellTile, RunsRadiallyFromEdgeColourToCentreColour)
{
    // The corners must match the edge colour just as the middles of the sides do, although they
    // lie farther from the centre: the gradient has to be finished by the time it reaches a side.
    for (auto [x, y] : {std::pair {0, 9}, {0, 10}, {19, 9}, {9, 0}, {10, 19}, {0, 0}, {19, 19}})
        EXPECT_LE(At(x, y).DistanceTo(GetParam().Edge), 6) << "edge (" << x << "," << y << ") " << At(x, y);
    // With 20 pixels a side the centre falls between pixels, at 9.5, so the four around it are
    // checked.
    for (auto [x, y] : {std::pair {9, 9}, {10, 9}, {9, 10}, {10, 10}})
        EXPECT_LE(At(x, y).DistanceTo(GetParam().Centre), 6) << "centre (" << x << "," << y << ") " << At(x, y);
    // Halfway out the colour lies between the two.
    const TColour half = At(5, 10);
    // Column 5 is 4.5 pixels from the centre at 9.5, about half the way to the side. Being far
    // from both end colours rules out a flat tile or a hard step between the two.
    EXPECT_GT(half.DistanceTo(GetParam().Edge), 20) << half;
    EXPECT_GT(half.DistanceTo(GetParam().Centre), 20) << half;
}

INSTANTIATE_TEST_SUITE_P(Art, CellTile,
    testing::Values(TCellCase {0, "EmptyHollow", {81, 213, 214}, {10, 51, 52}},
        TCellCase {1, "MarkerGlow", {174, 42, 41}, {245, 204, 203}}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace

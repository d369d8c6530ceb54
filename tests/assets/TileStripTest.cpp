#include "ArtFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The stone silhouette: the columns a gem covers in each tile row.
struct Span {
    int first;
    int last;
};
constexpr Span Silhouette[20] = {
    {9, 10}, {7, 12}, {6, 13}, {5, 14}, {3, 16}, {2, 17}, {1, 18}, // rows 0-6
    {0, 19}, {0, 19}, {0, 19},                                     // rows 7-9
    {1, 18}, {1, 18}, {1, 18},                                     // rows 10-12
    {2, 17}, {2, 17},                                              // rows 13-14
    {3, 16}, {3, 16}, {3, 16},                                     // rows 15-17
    {4, 15},                                                       // row 18
    {20, -1},                                                      // row 19: none
};

bool InSilhouette(int x, int y) { return x >= Silhouette[y].first && x <= Silhouette[y].last; }

class TileStripArt : public testing::Test {
protected:
    static void SetUpTestSuite() { strip_ = LoadArt(":/assets/tiles.bmp"); }
    static void TearDownTestSuite() { strip_ = QImage(); }
    void SetUp() override { ASSERT_EQ(strip_.size(), QSize(240, 20)); }

    static Colour At(int tile, int x, int y) { return PixelAt(strip_, 20 * tile + x, y); }

    static QImage strip_;
};
QImage TileStripArt::strip_;

struct Stone {
    int colour; // the stone colour, 1 to 10; its tile is colour + 1
    const char* name;
    Colour table;
    friend void PrintTo(const Stone& c, std::ostream* os) { *os << c.name; }
};

class StoneTile : public TileStripArt, public testing::WithParamInterface<Stone> {
protected:
    Colour At(int x, int y) const { return TileStripArt::At(GetParam().colour + 1, x, y); }
};

TEST_P(StoneTile, CoversExactlyTheSilhouetteOnPureBlack)
{
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const Colour c = At(x, y);
            if (InSilhouette(x, y))
                EXPECT_FALSE(c.IsBlack()) << "gem pixel (" << x << "," << y << ") is the transparent key";
            else
                EXPECT_EQ(c, (Colour{0, 0, 0})) << "pixel (" << x << "," << y << ") outside the gem";
        }
    }
}

// The middle of the table facet shows the gem's full colour; its rim may
// shade off.
TEST_P(StoneTile, TableFacetHasTheTableColour)
{
    for (int y = 9; y <= 12; ++y) {
        for (int x = 8; x <= 11; ++x)
            EXPECT_LE(At(x, y).DistanceTo(GetParam().table), 10) << At(x, y) << " at (" << x << "," << y << ")";
    }
}

// The outer band of facets is a darker shade, set off by a lighter rim along
// the outline.
TEST_P(StoneTile, BandIsDarkerThanTableAndRimLighterThanBand)
{
    const Colour table = GetParam().table;
    const Colour lowerBand = At(14, 14);
    const Colour upperRightRim = At(16, 4);
    EXPECT_LT(lowerBand.Sum(), table.Sum() - 60) << lowerBand;
    EXPECT_GT(upperRightRim.Sum(), At(14, 5).Sum()) << upperRightRim << " rim vs band " << At(14, 5);
}

INSTANTIATE_TEST_SUITE_P(Art, StoneTile,
                         testing::Values(Stone{1, "LightCyan", {118, 237, 245}},
                                         Stone{2, "LightGreen", {143, 245, 118}},
                                         Stone{3, "Yellow", {245, 245, 118}},
                                         Stone{4, "Red", {250, 85, 104}},
                                         Stone{5, "Pink", {245, 118, 214}},
                                         Stone{6, "Periwinkle", {118, 146, 245}},
                                         Stone{7, "Orange", {253, 149, 50}},
                                         Stone{8, "Violet", {156, 118, 245}},
                                         Stone{9, "RoyalBlue", {61, 138, 255}},
                                         Stone{10, "White", {255, 255, 255}}),
                         [](const auto& info) { return std::to_string(info.param.colour) + info.param.name; });

struct Cell {
    int tile;
    const char* name;
    Colour edge;
    Colour centre;
    friend void PrintTo(const Cell& c, std::ostream* os) { *os << c.name; }
};

class CellTile : public TileStripArt, public testing::WithParamInterface<Cell> {
protected:
    Colour At(int x, int y) const { return TileStripArt::At(GetParam().tile, x, y); }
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
    for (auto [x, y] : {std::pair{0, 9}, {0, 10}, {19, 9}, {9, 0}, {10, 19}, {0, 0}, {19, 19}})
        EXPECT_LE(At(x, y).DistanceTo(GetParam().edge), 6) << "edge (" << x << "," << y << ") " << At(x, y);
    for (auto [x, y] : {std::pair{9, 9}, {10, 9}, {9, 10}, {10, 10}})
        EXPECT_LE(At(x, y).DistanceTo(GetParam().centre), 6) << "centre (" << x << "," << y << ") " << At(x, y);
    // Halfway out the colour lies between the two.
    const Colour half = At(5, 10);
    EXPECT_GT(half.DistanceTo(GetParam().edge), 20) << half;
    EXPECT_GT(half.DistanceTo(GetParam().centre), 20) << half;
}

INSTANTIATE_TEST_SUITE_P(Art, CellTile,
                         testing::Values(Cell{0, "EmptyHollow", {81, 213, 214}, {10, 51, 52}},
                                         Cell{1, "MarkerGlow", {174, 42, 41}, {245, 204, 203}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

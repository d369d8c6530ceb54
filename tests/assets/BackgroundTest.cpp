#include "tests/assets/ArtFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

class BackgroundArt : public testing::Test {
protected:
    static void SetUpTestSuite() { picture_ = LoadArt(":/assets/background.bmp"); }
    static void TearDownTestSuite() { picture_ = QImage(); }
    void SetUp() override { ASSERT_EQ(picture_.size(), QSize(300, 200)); }

    static TColour At(int x, int y) { return PixelAt(picture_, x, y); }
    static bool IsWhite(TColour c) { return c.R >= 250 && c.G >= 250 && c.B >= 250; }
    static bool WhiteAt(int x, int y) { return x >= 0 && y >= 0 && x < 300 && y < 200 && IsWhite(At(x, y)); }

    static QImage picture_;
};
QImage BackgroundArt::picture_;

TEST_F(BackgroundArt, SidePanelRowsAreEachOneColour)
{
    for (int y = 0; y < 200; ++y) {
        for (int x = 201; x < 300; ++x)
            ASSERT_EQ(At(x, y), At(200, y)) << "row " << y << " at x " << x;
    }
}

TEST_F(BackgroundArt, SidePanelRunsFromSkyBlueToGreen)
{
    EXPECT_LE(At(200, 0).DistanceTo({36, 189, 227}), 2) << At(200, 0);
    EXPECT_LE(At(200, 199).DistanceTo({33, 195, 33}), 2) << At(200, 199);
    for (int y = 1; y < 200; ++y)
        ASSERT_LE(At(200, y).B, At(200, y - 1).B) << "blue fades steadily, row " << y;
}

// Where the four cells meet, no spot reaches: there the plain gradient shows.
TEST_F(BackgroundArt, BoardArtGradientRunsFromSkyBlueToGreen)
{
    for (int x = 0; x < 200; x += 20) {
        EXPECT_LE(At(x, 0).DistanceTo({50, 196, 223}), 6) << "top at x " << x << ": " << At(x, 0);
        EXPECT_LE(At(x, 199).DistanceTo({47, 200, 88}), 6) << "bottom at x " << x << ": " << At(x, 199);
    }
}

TEST_F(BackgroundArt, SpotCentresHaveTheSpotColours)
{
    for (int col = 0; col < 10; ++col) {
        const int x = 20 * col + 10;
        EXPECT_LE(At(x, 10).DistanceTo({28, 147, 171}), 10) << "top spot " << col << ": " << At(x, 10);
        EXPECT_LE(At(x, 190).DistanceTo({26, 152, 42}), 10) << "bottom spot " << col << ": " << At(x, 190);
    }
}

// One round, soft spot per cell: darkest in the middle, lighter towards
// the edge, alike in all four directions, and gone at the corner. A cell's
// middle lies between its pixels 9 and 10, so (16,9), (3,10), (9,16) and
// (10,3) are equally far from it.
TEST_F(BackgroundArt, EveryCellHasOneSoftRoundSpot)
{
    for (int row = 2; row < 10; ++row) { // the rows below the title
        for (int col = 0; col < 10; ++col) {
            const int x0 = 20 * col;
            const int y0 = 20 * row;
            SCOPED_TRACE("cell " + std::to_string(col) + "," + std::to_string(row));
            const int centre = At(x0 + 10, y0 + 10).Sum();
            const int halfway = At(x0 + 16, y0 + 9).Sum();
            const int corner = At(x0, y0).Sum();
            EXPECT_LT(centre + 40, corner);
            EXPECT_LE(centre, halfway);
            EXPECT_LT(halfway, corner);
            for (auto [x, y] : {std::pair {3, 10}, {9, 16}, {10, 3}})
                EXPECT_NEAR(At(x0 + x, y0 + y).Sum(), halfway, 6) << x << "," << y;
        }
    }
}

// The lettering is white, spans x 6-158 and y 13-26, and nothing else in the
// picture is white.
TEST_F(BackgroundArt, TitleLetteringIsWhiteOverTheFirstTwoRowsOfSpots)
{
    int left = 300, right = -1, top = 200, bottom = -1, count = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (!WhiteAt(x, y))
                continue;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_GT(count, 150);
    EXPECT_NEAR(left, 6, 3);
    EXPECT_NEAR(right, 158, 3);
    EXPECT_NEAR(top, 13, 2);
    EXPECT_NEAR(bottom, 26, 2);
}

// The letters are no hairlines: every white pixel lies in a white 2 x 2
// square, so no stroke is thinner than two pixels either way.
TEST_F(BackgroundArt, TitleStrokesAreAtLeastTwoPixelsThick)
{
    int white = 0;
    std::ostringstream thin;
    int thinCount = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (!WhiteAt(x, y))
                continue;
            ++white;
            bool inSquare = false;
            for (int dy = -1; dy <= 0; ++dy) {
                for (int dx = -1; dx <= 0; ++dx)
                    inSquare = inSquare
                        || (WhiteAt(x + dx, y + dy) && WhiteAt(x + dx + 1, y + dy) && WhiteAt(x + dx, y + dy + 1)
                            && WhiteAt(x + dx + 1, y + dy + 1));
            }
            if (!inSquare && thinCount++ < 20)
                thin << " (" << x << "," << y << ")";
        }
    }
    EXPECT_GT(white, 150);
    EXPECT_EQ(thinCount, 0) << "of " << white << " white pixels, these lie in no white 2 x 2 square:" << thin.str();
}

double RelativeLuminance(TColour c)
{
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.R) + 0.7152 * linear(c.G) + 0.0722 * linear(c.B);
}

double ContrastRatio(TColour a, TColour b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// White on the light sky alone is about 2:1. Wherever a white letter pixel
// meets anything that is not lettering, one of its eight neighbours is dark
// enough to set it off by at least 3:1.
TEST_F(BackgroundArt, TitleLettersHaveADarkEdgeAgainstTheSky)
{
    int edge = 0;
    int unset = 0;
    std::ostringstream where;
    for (int y = 1; y < 199; ++y) {
        for (int x = 1; x < 199; ++x) {
            if (!WhiteAt(x, y))
                continue;
            bool touches = false;
            double best = 1;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (WhiteAt(x + dx, y + dy))
                        continue;
                    touches = true;
                    best = std::max(best, ContrastRatio(At(x, y), At(x + dx, y + dy)));
                }
            }
            if (!touches)
                continue;
            ++edge;
            if (best < 3.0 && unset++ < 20)
                where << " (" << x << "," << y << ") " << best << ":1";
        }
    }
    EXPECT_GT(edge, 100);
    EXPECT_EQ(unset, 0) << "of " << edge
                        << " white pixels at the letters' edge, these have no neighbour at 3:1:" << where.str();
}

} // namespace

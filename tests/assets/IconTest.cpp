#include "tests/assets/ArtFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

struct TIconCase {
    const char *Resource;
    int Size;
    friend void PrintTo(const TIconCase &c, std::ostream *os) { *os << c.Resource; }
};

std::string IconName(const testing::TestParamInfo<TIconCase> &info)
{
    std::string name = info.param.Resource + 2;
    for (char &ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
}

class Icon : public testing::TestWithParam<TIconCase> {
protected:
    void SetUp() override
    {
        icon_ = LoadArt(GetParam().Resource);
        ASSERT_EQ(icon_.size(), QSize(GetParam().Size, GetParam().Size));
    }
    bool Opaque(int x, int y) const { return qAlpha(icon_.pixel(x, y)) == 255; }
    bool Clear(int x, int y) const { return qAlpha(icon_.pixel(x, y)) == 0; }

    QImage icon_;
};

// A grey pentagon, point upwards, on a transparent background.
TEST_P(Icon, IsAGreyPentagonOnTransparency)
{
    const int n = GetParam().Size;
    for (auto [x, y] : {std::pair {0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}, {n / 10, n / 10}})
        EXPECT_TRUE(Clear(x, y)) << "corner (" << x << "," << y << ")";
    EXPECT_TRUE(Opaque(n / 2, 1)) << "the point at the top";
    EXPECT_TRUE(Clear(n / 4, 1)) << "beside the point";
    EXPECT_FALSE(Clear(0, n * 2 / 5)) << "left corner";
    EXPECT_FALSE(Clear(n - 1, n * 2 / 5)) << "right corner";
    EXPECT_TRUE(Opaque(n / 2, n * 9 / 10)) << "bottom edge";

    double covered = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const QRgb p = icon_.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            covered += qAlpha(p) / 255.0;
            const TColour c = TColour::Of(p);
            EXPECT_LE(std::max({c.R, c.G, c.B}) - std::min({c.R, c.G, c.B}), 16) << "grey at " << x << "," << y << c;
        }
    }
    // A regular pentagon fills about 0.65 of the square around it.
    EXPECT_NEAR(covered / (n * n), 0.65, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Art, Icon,
    testing::Values(TIconCase {":/assets/icon.png", 32}, TIconCase {":/assets/icons/lumaro-32.png", 32},
        TIconCase {":/assets/icons/lumaro-48.png", 48}, TIconCase {":/assets/icons/lumaro-64.png", 64},
        TIconCase {":/assets/icons/lumaro-128.png", 128}),
    IconName);

// The window icon is a palette picture: shaded like the stones, but in at
// most 16 colours, transparency included.
class WindowIcon : public Icon {};

TEST_P(WindowIcon, HasAtMostSixteenColours)
{
    std::set<QRgb> colours;
    for (int y = 0; y < icon_.height(); ++y) {
        for (int x = 0; x < icon_.width(); ++x)
            colours.insert(icon_.pixel(x, y));
    }
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GE(colours.size(), 6u) << "shaded, not flat";
}

INSTANTIATE_TEST_SUITE_P(Art, WindowIcon,
    testing::Values(TIconCase {":/assets/icon.png", 32}, TIconCase {":/assets/icons/lumaro-32.png", 32}), IconName);

} // namespace

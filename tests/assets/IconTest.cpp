#include "tests/assets/ArtFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

struct TIconCase {
    std::string Resource;
    int Size;
    friend void PrintTo(const TIconCase &c, std::ostream *os) { *os << c.Resource; }
};

std::string IconName(const testing::TestParamInfo<TIconCase> &info)
{
    std::string name = info.param.Resource.substr(2);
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
        icon_ = LoadArt(GetParam().Resource.c_str());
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

// The window icon and every desktop size.
std::vector<TIconCase> AllIcons()
{
    std::vector<TIconCase> icons = {{":/assets/icon.png", 32}};
    for (int size : IconSizes)
        icons.push_back({":/assets/" + IconFile(size), size});
    return icons;
}

// The sizes drawn as pixel art: the window icon, the desktop sizes up to
// its own, and the large one made of its blocks.
std::vector<TIconCase> PixelArtIcons()
{
    std::vector<TIconCase> icons;
    for (const TIconCase &c : AllIcons())
        if (c.Size <= 32 || c.Size >= 256)
            icons.push_back(c);
    return icons;
}

INSTANTIATE_TEST_SUITE_P(Art, Icon, testing::ValuesIn(AllIcons()), IconName);

// The window icon and the icons drawn like it are palette pictures: shaded
// like the stones, but in at most 16 colours, transparency included, with
// hard edges.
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

TEST_P(WindowIcon, HasHardEdges)
{
    for (int y = 0; y < icon_.height(); ++y) {
        for (int x = 0; x < icon_.width(); ++x)
            EXPECT_TRUE(Opaque(x, y) || Clear(x, y)) << "half-transparent at " << x << "," << y;
    }
}

// The large icon is the 32-pixel one, every pixel a whole square block.
TEST(LargeIcon, IsTheWindowIconInWholeBlocks)
{
    const QImage small = LoadArt(":/assets/icon.png");
    for (int size : IconSizes) {
        if (size < 256)
            continue;
        const QImage large = LoadArt((":/assets/" + IconFile(size)).c_str());
        ASSERT_EQ(large.size(), QSize(size, size));
        const int block = size / small.width();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(large.pixel(x, y), small.pixel(x / block, y / block)) << size << " at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Art, WindowIcon, testing::ValuesIn(PixelArtIcons()), IconName);

} // namespace

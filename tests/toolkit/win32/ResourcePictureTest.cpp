/*
 * Loads the tile strip from the program's resources, checks its size and a few pixels, and checks
 * that an unknown name throws.
 */
#include "tests/toolkit/Pixels.h"
#include "toolkit/TBitmap.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr TColor Black {0, 0, 0};
constexpr TColor HollowEdge {81, 213, 214};
constexpr TColor CyanFacet {118, 237, 245};

// The test program carries the tile strip under the name the game's own
// resources give it (TestPictures.rc.in).
TEST(CompiledInPicture, IsFoundByItsNameTheRightWayUp)
{
    TBitmap strip;

    strip.LoadFromFile(":/assets/tiles.bmp");

    ASSERT_EQ(strip.Width(), 240);
    ASSERT_EQ(strip.Height(), 20);
    // The tiles are 20 pixels wide, so x from 40 to 59 is the third one, and (50, 10) is pixel
    // (10, 10) within it. Probes in the top and bottom rows help to show which way up it is.
    EXPECT_EQ(PixelAt(strip, 0, 0), HollowEdge) << "the empty cell's edge";
    EXPECT_EQ(PixelAt(strip, 10, 19), HollowEdge) << "the empty cell's edge";
    EXPECT_EQ(PixelAt(strip, 40, 0), Black) << "a corner of the cyan gem's tile";
    EXPECT_EQ(PixelAt(strip, 50, 19), Black) << "the bottom row of the cyan gem's tile";
    EXPECT_EQ(PixelAt(strip, 50, 10), CyanFacet) << "the cyan gem's table facet";
}

TEST(CompiledInPicture, ThatIsMissingIsAnError)
{
    TBitmap picture;
    EXPECT_THROW(picture.LoadFromFile(":/assets/missing.bmp"), std::runtime_error);
}

} // namespace

/*
 * Checks the geometry of TImage without a platform widget. ShownPart and ShownSize say which part
 * of the picture is seen and how large it appears in the control, depending on the stretch flag.
 * Press turns a position in the window into a picture pixel and hands it to OnMouseDown.
 */
#include "toolkit/TImage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// ---- What the control shows of its picture

struct TShownCase {
    std::string Name;
    bool Stretch;
    int32_t PictureWidth;
    int32_t PictureHeight;
    // In the picture's pixels, while Size below is measured in the control.
    TRect Part;
    TSize Size;

    friend void PrintTo(const TShownCase &c, std::ostream *out) { *out << c.Name; }
};

class ImageShowsPart : public testing::TestWithParam<TShownCase> {};

// A control of 30 x 20.
TEST_P(ImageShowsPart, OfItsPictureOverItsOwnPixels)
{
    const TShownCase &c = GetParam();
    TImage image(30, 20);
    // Canvas() first makes a picture of the control's 30 x 20; this resizes the picture and leaves
    // the control as it is.
    image.Canvas().Picture().SetSize(c.PictureWidth, c.PictureHeight);
    image.SetStretch(c.Stretch);

    EXPECT_EQ(image.ShownPart(), c.Part);
    EXPECT_EQ(image.ShownSize(), c.Size);
}

// Unstretched, the smaller of picture and control counts in each direction: 50 x 40 is cut to 30 x
// 20. Stretched, the whole picture is the part and the control's full size is covered.
INSTANTIATE_TEST_SUITE_P(Image, ImageShowsPart,
    testing::Values(TShownCase {"OwnSize", false, 30, 20, {0, 0, 30, 20}, {30, 20}},
        TShownCase {"OwnSizeStretched", true, 30, 20, {0, 0, 30, 20}, {30, 20}},
        TShownCase {"SmallerPicture", false, 10, 5, {0, 0, 10, 5}, {10, 5}},
        TShownCase {"SmallerPictureStretched", true, 10, 5, {0, 0, 10, 5}, {30, 20}},
        TShownCase {"LargerPictureAsFarAsTheControlGoes", false, 50, 40, {0, 0, 30, 20}, {30, 20}},
        TShownCase {"LargerPictureStretched", true, 50, 40, {0, 0, 50, 40}, {30, 20}}),
    [](const auto &info) { return info.param.Name; });

// Canvas() is not called here, so no picture exists yet.
TEST(Image, WithoutAPictureShowsNothing)
{
    TImage image(30, 20);
    EXPECT_EQ(image.ShownSize(), (TSize {0, 0}));
}

// ---- A press, through the mapping every platform shares

struct TPressCase {
    std::string Name;
    // The press, the picture's top left corner in the same units, and the screen's scale.
    double X, Y, CornerX, CornerY, Ratio;
    std::pair<int32_t, int32_t> Pixel;

    friend void PrintTo(const TPressCase &c, std::ostream *out) { *out << c.Name; }
};

class ImagePressAt : public testing::TestWithParam<TPressCase> {};

TEST_P(ImagePressAt, ReachesTheHandlerAsThePicturePixelUnderIt)
{
    const TPressCase &c = GetParam();
    TImage image(300, 200);
    std::vector<std::pair<int32_t, int32_t>> presses;
    image.OnMouseDown = [&presses](int32_t x, int32_t y) { presses.emplace_back(x, y); };

    image.Press(c.X, c.Y, c.CornerX, c.CornerY, c.Ratio);

    EXPECT_EQ(presses, (std::vector {c.Pixel}));
}

// The corner is taken off first: 30 - 22 is 8. At a ratio of 1.5 the expected values fit two
// screen pixels per picture pixel: 100 * 1.5 / 2 is 75, and (50 - 11.5) * 1.5 / 2 is 28.875,
// rounded down to 28. A press before the corner is still reported, with negative numbers.
INSTANTIATE_TEST_SUITE_P(Image, ImagePressAt,
    testing::Values(TPressCase {"UnscaledAtTheCorner", 0, 0, 0, 0, 1, {0, 0}},
        TPressCase {"UnscaledInside", 123.5, 45.2, 0, 0, 1, {123, 45}},
        TPressCase {"ControlBelowTheMenu", 10, 30, 0, 22, 1, {10, 8}},
        TPressCase {"ScaledByTwo", 150.75, 99.5, 0, 0, 2, {150, 99}},
        TPressCase {"ScaledByOneAndAHalfOnHalfAPixel", 100, 50, 0, 11.5, 1.5, {75, 28}},
        TPressCase {"BeforeThePicture", 5, 5, 10, 10, 1, {-5, -5}}),
    [](const auto &info) { return info.param.Name; });

} // namespace

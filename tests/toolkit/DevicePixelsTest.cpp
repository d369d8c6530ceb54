#include "toolkit/DevicePixels.h"
#include "toolkit/qt/QtImage.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr int PictureWidth = 300;
constexpr int PictureHeight = 200;
constexpr QRgb Unpainted = qRgb(0, 0, 255);

// A picture whose every pixel names itself in its colour.
QRgb Code(int x, int y) { return qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4) | (y >> 8)); }

QImage CodedPicture()
{
    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x)
            picture.setPixel(x, y, Code(x, y));
    return picture;
}

std::pair<int, int> Decode(QRgb colour)
{
    return {qRed(colour) | (qBlue(colour) >> 4) << 8, qGreen(colour) | (qBlue(colour) & 0xf) << 8};
}

struct TScaleCase {
    const char *Name;
    double Ratio;
    // The control's top-left corner in its window, in logical pixels: below
    // a menu bar of some height.
    int CornerX, CornerY;
    int Block;
};

void PrintTo(const TScaleCase &c, std::ostream *os) { *os << c.Name; }

class PressMapping : public testing::TestWithParam<TScaleCase> {};

// The window's device pixels as the control paints them, against the
// picture pixel a press on each of them is given: the player's press lands
// on the pixel seen under the pointer, and only there.
TEST_P(PressMapping, EveryDevicePixelGivesThePicturePixelDrawnThere)
{
    const TScaleCase &c = GetParam();
    const QPointF corner(c.CornerX, c.CornerY);
    const int width = ControlLength(PictureWidth, c.Ratio), height = ControlLength(PictureHeight, c.Ratio);
    ASSERT_EQ(PixelBlock(c.Ratio), c.Block);

    QImage screen(static_cast<int>(std::ceil((c.CornerX + width) * c.Ratio)) + 2,
        static_cast<int>(std::ceil((c.CornerY + height) * c.Ratio)) + 2, QImage::Format_RGB32);
    screen.fill(Unpainted);
    screen.setDevicePixelRatio(c.Ratio);
    {
        QPainter painter(&screen);
        painter.translate(corner);
        painter.setClipRect(QRect(0, 0, width, height));
        painter.drawImage(ShownPictureRect(corner, QSizeF(PictureWidth, PictureHeight), c.Ratio), CodedPicture());
    }

    std::set<std::pair<int, int>> reached;
    int wrong = 0;
    for (int dy = 0; dy < screen.height(); ++dy)
        for (int dx = 0; dx < screen.width(); ++dx)
            // The press that the pointer on this device pixel makes, at its
            // corner (as an X server reports it) and further inside.
            for (const double inside : {0.0, 0.75}) {
                const double x = (dx + inside) / c.Ratio, y = (dy + inside) / c.Ratio;
                if (x < c.CornerX || x >= c.CornerX + width || y < c.CornerY || y >= c.CornerY + height)
                    continue;
                const std::pair<int, int> pressed {
                    PicturePixelAt(x, c.CornerX, c.Ratio), PicturePixelAt(y, c.CornerY, c.Ratio)};
                const QRgb seen = screen.pixel(dx, dy);
                const bool onPicture = pressed.first >= 0 && pressed.first < PictureWidth && pressed.second >= 0
                    && pressed.second < PictureHeight;
                const bool right = seen == Unpainted ? !onPicture : onPicture && Decode(seen) == pressed;
                if (!right && ++wrong <= 5)
                    ADD_FAILURE() << "device pixel " << dx << "," << dy << " shows "
                                  << (seen == Unpainted ? "no picture" : "a picture pixel") << " " << Decode(seen).first
                                  << "," << Decode(seen).second << " but presses " << pressed.first << ","
                                  << pressed.second;
                if (onPicture)
                    reached.insert(pressed);
            }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(reached.size(), size_t(PictureWidth * PictureHeight))
        << "every picture pixel, the last row and column too";
    EXPECT_TRUE(reached.count({PictureWidth - 1, PictureHeight - 1}));
}

INSTANTIATE_TEST_SUITE_P(Scales, PressMapping,
    testing::Values(TScaleCase {"One", 1, 0, 0, 1}, TScaleCase {"OneBelowAMenu", 1, 0, 21, 1},
        TScaleCase {"OneAndAQuarter", 1.25, 0, 0, 1}, TScaleCase {"OneAndAQuarterBelowAMenu", 1.25, 0, 21, 1},
        TScaleCase {"OneAndAHalf", 1.5, 0, 0, 2}, TScaleCase {"OneAndAHalfBelowAMenu", 1.5, 0, 21, 2},
        TScaleCase {"OneAndAHalfOffBothWays", 1.5, 3, 23, 2}, TScaleCase {"OneAndThreeQuarters", 1.75, 0, 0, 2},
        TScaleCase {"OneAndThreeQuartersBelowAMenu", 1.75, 0, 21, 2},
        TScaleCase {"OneAndThreeQuartersOffBothWays", 1.75, 1, 22, 2}, TScaleCase {"Two", 2, 0, 0, 2},
        TScaleCase {"TwoBelowAMenu", 2, 0, 21, 2}, TScaleCase {"Three", 3, 0, 0, 3},
        TScaleCase {"ThreeBelowAMenu", 3, 0, 21, 3}),
    [](const auto &info) { return std::string(info.param.Name); });

// The control's size at each scale: the picture whole, and no more than one
// device pixel of slack beside it.
TEST(ControlLength, HoldsThePictureWholeAndLittleMore)
{
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        const int length = ControlLength(PictureWidth, ratio);
        const double device = length * ratio, picture = PictureWidth * PixelBlock(ratio);
        EXPECT_GE(device, picture + (ratio == std::round(ratio) ? 0 : 1)) << ratio;
        EXPECT_LT(device, picture + 1 + ratio) << ratio;
    }
    EXPECT_EQ(ControlLength(PictureWidth, 2), 300) << "whole scales need no slack";
}

// The browser fits the picture to the page in blocks of its own size: a
// press on any device pixel of a block gives that block's picture pixel.
TEST(PicturePixelAtABlock, EveryDevicePixelOfABlockGivesItsPicturePixel)
{
    for (const double ratio : {1.0, 1.5, 2.0, 3.0})
        for (const int32_t block : {1, 2, 3, 5})
            for (const double corner : {0.0, 21.0, 21.4}) {
                const int32_t first = FirstDevicePixel(corner, ratio);
                for (int32_t device = first - block; device < first + PictureWidth * block; ++device) {
                    const int32_t offset = device - first;
                    const int32_t expected = offset >= 0 ? offset / block : -1;
                    ASSERT_EQ(PicturePixelAt((device + 0.5) / ratio, corner, ratio, block), expected)
                        << "ratio " << ratio << ", block " << block << ", corner " << corner << ", device " << device;
                }
            }
}

struct TFitCase {
    const char *Name;
    int32_t PictureLength;
    double Available;
    double Ratio;
    int32_t Block;
};

void PrintTo(const TFitCase &c, std::ostream *os) { *os << c.Name; }

class FittingBlocks : public testing::TestWithParam<TFitCase> {};

TEST_P(FittingBlocks, AreTheLargestThatFitAndAtLeastOne)
{
    const TFitCase &c = GetParam();
    EXPECT_EQ(FittingBlock(c.PictureLength, c.Available, c.Ratio), c.Block);
}

INSTANTIATE_TEST_SUITE_P(Pages, FittingBlocks,
    testing::Values(TFitCase {"PhoneUprightWidth", 300, 390, 3, 3}, TFitCase {"PhoneOnItsSideHeight", 200, 320, 3, 4},
        TFitCase {"ExactFit", 300, 300, 1, 1}, TFitCase {"ExactFitAtTwo", 300, 150, 2, 1},
        TFitCase {"FractionalRatio", 300, 450, 1.5, 2}, TFitCase {"LargeWindow", 300, 1280, 1, 4},
        TFitCase {"TooSmallStillOne", 300, 120, 1, 1}, TFitCase {"JustShortOfTwo", 300, 599, 1, 1}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace

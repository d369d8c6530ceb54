#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TPictureCase {
    const char *Path;
    int Width;
    int Height;
    friend void PrintTo(const TPictureCase &p, std::ostream *os) { *os << p.Path; }
};

class CompiledInPicture : public testing::TestWithParam<TPictureCase> {};

// The test binary links nothing but lumaro_assets and Qt Gui, so a picture
// that loads here proves the library carries it.
TEST_P(CompiledInPicture, LoadsFromTheResourcesAtItsSize)
{
    const QImage image(QString::fromLatin1(GetParam().Path));
    ASSERT_FALSE(image.isNull()) << GetParam().Path;
    EXPECT_EQ(image.width(), GetParam().Width);
    EXPECT_EQ(image.height(), GetParam().Height);
}

INSTANTIATE_TEST_SUITE_P(Assets, CompiledInPicture,
    testing::Values(TPictureCase {":/assets/background.bmp", 300, 200}, TPictureCase {":/assets/tiles.bmp", 240, 20},
        TPictureCase {":/assets/icon.png", 32, 32}, TPictureCase {":/assets/icons/lumaro-32.png", 32, 32},
        TPictureCase {":/assets/icons/lumaro-48.png", 48, 48}, TPictureCase {":/assets/icons/lumaro-64.png", 64, 64},
        TPictureCase {":/assets/icons/lumaro-128.png", 128, 128}),
    [](const testing::TestParamInfo<TPictureCase> &info) {
        QString name = QString::fromLatin1(info.param.Path).mid(9);
        name.replace(QLatin1Char('/'), QLatin1Char('_'))
            .replace(QLatin1Char('.'), QLatin1Char('_'))
            .replace(QLatin1Char('-'), QLatin1Char('_'));
        return name.toStdString();
    });

} // namespace

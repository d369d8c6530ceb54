#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Picture {
    const char* path;
    int width;
    int height;
    friend void PrintTo(const Picture& p, std::ostream* os) { *os << p.path; }
};

class CompiledInPicture : public testing::TestWithParam<Picture> {};

// The test binary links nothing but lumaro_assets and Qt Gui, so a picture
// that loads here proves the library carries it.
TEST_P(CompiledInPicture, LoadsFromTheResourcesAtItsSize)
{
    const QImage image(QString::fromLatin1(GetParam().path));
    ASSERT_FALSE(image.isNull()) << GetParam().path;
    EXPECT_EQ(image.width(), GetParam().width);
    EXPECT_EQ(image.height(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Assets, CompiledInPicture,
                         testing::Values(Picture{":/assets/background.bmp", 300, 200},
                                         Picture{":/assets/tiles.bmp", 240, 20},
                                         Picture{":/assets/icon.png", 32, 32},
                                         Picture{":/assets/icons/lumaro-32.png", 32, 32},
                                         Picture{":/assets/icons/lumaro-48.png", 48, 48},
                                         Picture{":/assets/icons/lumaro-64.png", 64, 64},
                                         Picture{":/assets/icons/lumaro-128.png", 128, 128}),
                         [](const testing::TestParamInfo<Picture>& info) {
                             QString name = QString::fromLatin1(info.param.path).mid(9);
                             name.replace(QLatin1Char('/'), QLatin1Char('_'))
                                 .replace(QLatin1Char('.'), QLatin1Char('_'))
                                 .replace(QLatin1Char('-'), QLatin1Char('_'));
                             return name.toStdString();
                         });

} // namespace

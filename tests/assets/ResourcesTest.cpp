/*
 * Loads pictures from the compiled-in resources and checks that each has its expected width and
 * height. Pictures() supplies the cases, taking the icon sizes from IconSizes, so a size added
 * there is tested here too.
 */
#include "tests/assets/ArtFiles.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct TPictureCase {
    std::string Path;
    int Width;
    int Height;
    friend void PrintTo(const TPictureCase &p, std::ostream *os) { *os << p.Path; }
};

class CompiledInPicture : public testing::TestWithParam<TPictureCase> {};

// The test binary links nothing but lumaro_assets and Qt Gui, so a picture
// that loads here proves the library carries it.
TEST_P(CompiledInPicture, LoadsFromTheResourcesAtItsSize)
{
    const QImage image(QString::fromStdString(GetParam().Path));
    // A null image reports a size of 0 by 0, so stopping here keeps a missing resource from
    // showing up as a wrong size.
    ASSERT_FALSE(image.isNull()) << GetParam().Path;
    EXPECT_EQ(image.width(), GetParam().Width);
    EXPECT_EQ(image.height(), GetParam().Height);
}

std::vector<TPictureCase> Pictures()
{
    std::vector<TPictureCase> pictures
        = {{":/assets/background.bmp", 300, 200}, {":/assets/tiles.bmp", 240, 20}, {":/assets/icon.png", 32, 32}};
    for (int size : IconSizes)
        pictures.push_back({":/assets/" + IconFile(size), size, size});
    return pictures;
}

INSTANTIATE_TEST_SUITE_P(
    Assets, CompiledInPicture, testing::ValuesIn(Pictures()), [](const testing::TestParamInfo<TPictureCase> &info) {
        // Drops the nine characters of ":/assets/", so ":/assets/icon.png" becomes "icon_png";
        // test names must be unique and hold no punctuation.
        QString name = QString::fromStdString(info.param.Path).mid(9);
        name.replace(QLatin1Char('/'), QLatin1Char('_'))
            .replace(QLatin1Char('.'), QLatin1Char('_'))
            .replace(QLatin1Char('-'), QLatin1Char('_'));
        return name.toStdString();
    });

} // namespace

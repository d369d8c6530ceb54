// The pictures the game's painters make for one game of fixed dice are the
// committed tests/ui/pictures/<name>.bmp, pixel for pixel. Every platform's
// tests compare with the same files, so a picture of Linux, of Windows
// under Wine and of the browser is the same as the others'. After a change
// to the art or the painters, paint them again on Linux:
//     cmake --build build --target pictures
#include "tools/FixedGame.h"
#include "toolkit/BmpFile.h"
#include "toolkit/FileBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The pixels of each picture, painted once for all the tests.
const std::map<std::string, std::vector<uint32_t>> &Painted()
{
    static const std::map<std::string, std::vector<uint32_t>> pictures = [] {
        std::map<std::string, std::vector<uint32_t>> painted;
        PaintFixedGame([&](const std::string &name, const TBitmap &picture) {
            painted[name].assign(picture.Pixels().begin(), picture.Pixels().end());
        });
        return painted;
    }();
    return pictures;
}

class FixedGamePicture : public testing::TestWithParam<std::string> {};

TEST_P(FixedGamePicture, IsTheCommittedOne)
{
    const std::string path = ":/tests/ui/pictures/" + GetParam() + ".bmp";
    const std::optional<std::vector<uint8_t>> bytes = FileBytes(path);
    ASSERT_TRUE(bytes) << path << " is compiled into the test";
    const std::optional<TBmpPicture> committed = DecodeBmp(*bytes);
    ASSERT_TRUE(committed) << path;
    ASSERT_EQ(committed->Width, 300);
    ASSERT_EQ(committed->Height, 200);
    const auto painted = Painted().find(GetParam());
    ASSERT_NE(painted, Painted().end()) << "the fixed game paints no " << GetParam();

    int differing = 0;
    std::ostringstream first;
    for (size_t i = 0; i < committed->Pixels.size(); ++i)
        if (painted->second.at(i) != committed->Pixels[i] && differing++ == 0)
            first << std::hex << "(" << std::dec << i % 300 << "," << i / 300 << ") is 0x" << std::hex
                  << painted->second[i] << ", committed 0x" << committed->Pixels[i];
    EXPECT_EQ(differing, 0) << "pixels differ; the first at " << first.str();
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, FixedGamePicture, testing::ValuesIn(FixedGamePictures), [](const auto &info) { return info.param; });

} // namespace

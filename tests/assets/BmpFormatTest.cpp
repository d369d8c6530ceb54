/*
 * Checks the game's BMP resources twice: first the raw header fields, read byte by byte, then the
 * picture as Qt decodes it. Each case in the table at the end supplies a resource path and its
 * expected size.
 */
#include "tests/assets/ArtFiles.h"

#include <gtest/gtest.h>

namespace {

struct TBmpCase {
    const char *Name;
    const char *Resource;
    int Width;
    int Height;
    friend void PrintTo(const TBmpCase &c, std::ostream *os) { *os << c.Name; }
};

// Reads size bytes, at most 4, as a little-endian number, starting with the highest byte: 2C 01 00
// 00 becomes 0x12C, or 300. The caller must keep offset + size within bytes.
quint32 Le(const QByteArray &bytes, int offset, int size)
{
    quint32 v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(bytes[offset + i]);
    return v;
}

class BmpFile : public testing::TestWithParam<TBmpCase> {};

// The game relies on pure black staying exactly (0,0,0): an uncompressed
// 24-bit BMP without palette guarantees it.
TEST_P(BmpFile, IsUncompressed24BitRgbAtItsSize)
{
    const QByteArray bytes = ReadArt(QString::fromLatin1(GetParam().Resource));
    // Ends the test here on a missing or short file, since the reads below reach into the 54
    // header bytes.
    ASSERT_GE(bytes.size(), 54);
    // BMP rows are padded to a multiple of 4 bytes. Width 300 needs 900 bytes and width 240 needs
    // 720, so neither gets padding.
    const int stride = (GetParam().Width * 3 + 3) / 4 * 4;
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(Le(bytes, 2, 4), static_cast<quint32>(bytes.size()));
    EXPECT_EQ(Le(bytes, 10, 4), 54u) << "pixel data right after the headers: no palette";
    EXPECT_EQ(Le(bytes, 14, 4), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(Le(bytes, 18, 4), static_cast<quint32>(GetParam().Width));
    EXPECT_EQ(Le(bytes, 22, 4), static_cast<quint32>(GetParam().Height));
    EXPECT_EQ(Le(bytes, 26, 2), 1u) << "planes";
    EXPECT_EQ(Le(bytes, 28, 2), 24u) << "bits per pixel";
    EXPECT_EQ(Le(bytes, 30, 4), 0u) << "BI_RGB";
    EXPECT_EQ(Le(bytes, 46, 4), 0u) << "no colour table";
    EXPECT_EQ(bytes.size(), 54 + stride * GetParam().Height);

    const QImage image(QString::fromLatin1(GetParam().Resource));
    EXPECT_EQ(image.size(), QSize(GetParam().Width, GetParam().Height));
    EXPECT_FALSE(image.hasAlphaChannel());
}

INSTANTIATE_TEST_SUITE_P(Art, BmpFile,
    testing::Values(TBmpCase {"Background", ":/assets/background.bmp", 300, 200},
        TBmpCase {"TileStrip", ":/assets/tiles.bmp", 240, 20}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace

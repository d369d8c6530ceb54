/*
 * Loads BMP files into a TBitmap, good ones and broken ones. BmpFile builds the bytes from
 * FilePattern, the fixture writes them to a folder of its own, and LoadFromFile reads them back. A
 * good file must replace the bitmap's size and give each pixel its pattern colour, whatever the
 * depth and row order. A broken one must throw and leave the bitmap untouched.
 */
#include "tests/toolkit/Pixels.h"
#include "toolkit/TBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every pixel differs from its neighbours and no channel is 0 or 255, so a
// row read upside down, a pixel read one place off or channels read in the
// wrong order show.
TColor FilePattern(int x, int y) { return {uint8_t(10 + x * 9), uint8_t(20 + y * 11), uint8_t(30 + (x + y) * 13)}; }

// Appends the low byte first: 40 in 4 bytes becomes 40, 0, 0, 0.
void PutLittleEndian(std::vector<uint8_t> &bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

// A BMP file of the pattern, bitCount 24 or 32, or 8 with a palette that
// holds each pixel's colour at its own index; rows bottom-up unless topDown.
std::vector<uint8_t> BmpFile(int width, int height, int bitCount, bool topDown)
{
    const int paletteSize = bitCount == 8 ? 256 * 4 : 0;
    // BMP rows end on a multiple of 4 bytes. Five pixels of 24 bits are 120 bits: (120 + 31) / 32
    // is 4, times 4 is 16 bytes, of which 15 hold pixels.
    const int rowBytes = (width * bitCount + 31) / 32 * 4;
    // The pixels follow the file header of 14 bytes, the info header of 40 and the palette, if
    // there is one.
    const uint32_t offset = 14 + 40 + paletteSize;
    std::vector<uint8_t> bytes {'B', 'M'};
    PutLittleEndian(bytes, offset + rowBytes * height, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, offset, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, width, 4);
    // A negative height marks rows stored top-down; the cast keeps its two's complement bits.
    PutLittleEndian(bytes, topDown ? uint32_t(-height) : uint32_t(height), 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, bitCount, 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, rowBytes * height, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, bitCount == 8 ? 256 : 0, 4);
    PutLittleEndian(bytes, 0, 4);
    // Undoes the index written for a pixel below: at width 5, index 7 is x = 2, y = 1, and that
    // pixel is stored as 1 * 5 + 2. Entries past the last pixel are filled too but not used.
    for (int i = 0; bitCount == 8 && i < 256; ++i) {
        const TColor colour = FilePattern(i % width, i / width);
        bytes.insert(bytes.end(), {colour.Blue, colour.Green, colour.Red, 0});
    }
    for (int row = 0; row < height; ++row) {
        // Bottom-up, the first stored row is the lowest one: with height 3, row 0 holds y = 2.
        const int y = topDown ? row : height - 1 - row;
        const size_t start = bytes.size();
        for (int x = 0; x < width; ++x) {
            const TColor colour = FilePattern(x, y);
            if (bitCount == 8)
                bytes.push_back(uint8_t(y * width + x));
            else
                bytes.insert(bytes.end(), {colour.Blue, colour.Green, colour.Red});
            if (bitCount == 32)
                bytes.push_back(0);
        }
        // Fills the row up with zeros to the length the header was computed from.
        bytes.resize(start + rowBytes, 0);
    }
    return bytes;
}

// Files in a folder of the test's own, removed after it.
class PictureFile : public testing::Test {
protected:
    // The random number keeps runs at the same time out of each other's folder.
    PictureFile()
        : folder_(
            std::filesystem::temp_directory_path() / ("lumaro-pictures-" + std::to_string(std::random_device()())))
    {
        std::filesystem::create_directories(folder_);
    }

    ~PictureFile() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string &name, const std::vector<uint8_t> &bytes)
    {
        const std::filesystem::path path = folder_ / name;
        // The stream is a temporary, so the file is flushed and closed before its path is
        // returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        return path.string();
    }

private:
    std::filesystem::path folder_;
};

struct TLayoutCase {
    std::string Name;
    int BitCount;
    bool TopDown;

    friend void PrintTo(const TLayoutCase &c, std::ostream *out) { *out << c.Name; }
};

class PictureLayout : public PictureFile, public testing::WithParamInterface<TLayoutCase> {};

// Five pixels wide, so that 24-bit rows end in padding.
TEST_P(PictureLayout, GivesEveryPixelInItsPlace)
{
    const TLayoutCase &c = GetParam();
    TBitmap picture;
    // A size other than the file's, so the load has to replace it.
    picture.SetSize(2, 2);

    picture.LoadFromFile(Write("picture.bmp", BmpFile(5, 3, c.BitCount, c.TopDown)));

    // Checked with ASSERT, as PixelAt must not be asked for a pixel off the bitmap.
    ASSERT_EQ(picture.Width(), 5);
    ASSERT_EQ(picture.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(PixelAt(picture, x, y), FilePattern(x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Bitmap, PictureLayout,
    testing::Values(TLayoutCase {"TwentyFourBitsBottomUp", 24, false}, TLayoutCase {"TwentyFourBitsTopDown", 24, true},
        TLayoutCase {"ThirtyTwoBits", 32, false}, TLayoutCase {"Palette", 8, false}),
    [](const auto &info) { return info.param.Name; });

struct TBadFileCase {
    std::string Name;
    std::vector<uint8_t> Bytes;

    friend void PrintTo(const TBadFileCase &c, std::ostream *out) { *out << c.Name; }
};

class UnreadablePicture : public PictureFile, public testing::WithParamInterface<TBadFileCase> {};

// The bitmap keeps its size and pixels.
TEST_P(UnreadablePicture, IsAnErrorAndLeavesTheBitmapAsItWas)
{
    TBitmap picture;
    picture.SetSize(2, 2);
    const std::string path = Write("picture.bmp", GetParam().Bytes);

    EXPECT_THROW(picture.LoadFromFile(path), std::runtime_error);

    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Height(), 2);
    // White is what SetSize left there, so the failed load has written nothing.
    EXPECT_EQ(PixelAt(picture, 1, 1), (TColor {255, 255, 255}));
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// 30 bytes are the file header and the info header up to and including the bit count, so the file
// starts out well and ends within the info header.
INSTANTIATE_TEST_SUITE_P(Bitmap, UnreadablePicture,
    testing::Values(TBadFileCase {"Empty", {}}, TBadFileCase {"Text", {'L', 'u', 'm', 'a', 'r', 'o', '\n'}},
        TBadFileCase {"HeaderCutShort", Cut(BmpFile(5, 3, 24, false), 30)}),
    [](const auto &info) { return info.param.Name; });

} // namespace

/*
 * Checks how a font's Height picks one of the glyph faces the program carries, and how a face
 * writes text. The first tests ask GlyphFaceFor for a font and compare the pixel size of the face
 * that comes back. The rest hand ReadGlyphFaces a small text table and a bitmap built in memory: a
 * good pair becomes a face that draws into a TBitmap, whose pixels are then read back, and a bad
 * table must throw.
 */
#include "toolkit/GlyphFaces.h"
#include "tests/toolkit/Pixels.h"
#include "tests/toolkit/PointSizes.h"
#include "toolkit/TFont.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// ---- The sizes the game carries, and the one a font gets

struct TSizeCase {
    std::string Name;
    // Negative for the em in pixels, positive for the whole cell: 20 gets the 17 pixel face,
    // because its ascent and descent add up to 20.
    int32_t Height;
    int32_t PixelSize;

    // GoogleTest finds this by its name and prints the case with it; without it a failure would
    // show the struct's raw bytes.
    friend void PrintTo(const TSizeCase &c, std::ostream *out) { *out << c.Name; }
};

class FontGets : public testing::TestWithParam<TSizeCase> {};

TEST_P(FontGets, TheGlyphsOfItsSize)
{
    TFont font;
    font.Height = GetParam().Height;
    EXPECT_EQ(GlyphFaceFor(font).PixelSize(), GetParam().PixelSize);
}

// The caption is 18 points: an em of 24, 30, 36 and 48 pixels at 96, 120,
// 144 and 192 logical pixels per inch.
INSTANTIATE_TEST_SUITE_P(GlyphFaces, FontGets,
    testing::Values(TSizeCase {"ScoreCell", 20, 17}, TSizeCase {"CaptionAt96PerInch", -24, 24},
        TSizeCase {"CaptionAt120PerInch", -30, 30}, TSizeCase {"CaptionAt144PerInch", -36, 36},
        TSizeCase {"CaptionAt192PerInch", -48, 48}, TSizeCase {"EmBetweenTwoSizes", -27, 24},
        TSizeCase {"EmBelowEverySize", -11, 17}, TSizeCase {"EmAboveEverySize", -60, 48},
        TSizeCase {"CellBetweenTwoSizes", 30, 24}, TSizeCase {"CellBelowEverySize", 12, 17},
        TSizeCase {"CellAboveEverySize", 80, 48}),
    [](const auto &info) { return info.param.Name; });

TEST(GlyphFaces, ScoreCellIsExactlyTwentyPixelsHigh)
{
    TFont font;
    font.Height = 20;
    const TGlyphFace &face = GlyphFaceFor(font);
    EXPECT_EQ(face.Ascent() + face.Descent(), 20);
}

class GlyphPointSize : public testing::TestWithParam<TPointCase> {};

// The test's screen, like a plain desktop, has 96 logical pixels per inch
// (Qt's offscreen display, Wine's).
TEST_P(GlyphPointSize, BecomesTheEmInPixelsAtNinetySixPerInch)
{
    TFont font;
    font.SetSize(GetParam().Points);

    EXPECT_EQ(font.Height, GetParam().Height);
    EXPECT_EQ(GlyphFaceFor(font).PixelSize(), GetParam().GlyphSize);
}

// At 96 per inch a point is 96 / 72 pixels. 8 points make 10.67, rounded to a Height of -11, and
// as no face is that small the 17 pixel one serves.
INSTANTIATE_TEST_SUITE_P(GlyphFaces, GlyphPointSize, testing::ValuesIn(PointSizes), PointSizeName);

// ---- The pen: each picture at its position rounded down

// A face of one size whose "A" is one column of ink, 1.5 pixels wide with
// half a pixel less between two "A"s, and "B" a column two pixels wide.
std::vector<TGlyphFace> TinyFace()
{
    // A glyph line gives the byte, its first column, its width, its shift from the pen and its
    // advance in 64ths of a pixel: 96 is 1.5 pixels, and the kerning of -32 takes half a pixel
    // off.
    const std::string table = "size 3 2 1 0 3 2\n"
                              "glyph 65 0 1 0 96\n"
                              "glyph 66 2 2 -1 128\n"
                              "kern 65 65=-32\n";
    // A 4 x 3 picture of 1 bit per pixel, bottom-up: ink in columns 0, 2 and 3.
    const std::vector<uint8_t> picture = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0, 0, 3, 0,
        0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255,
        255, 0, 0xB0, 0, 0, 0, 0xB0, 0, 0, 0, 0xB0, 0, 0, 0};
    return ReadGlyphFaces({reinterpret_cast<const uint8_t *>(table.data()), table.size()}, picture);
}

struct TPenCase {
    std::string Name;
    std::string Text;
    int32_t X;
    std::string Row;
    int32_t Width;

    friend void PrintTo(const TPenCase &c, std::ostream *out) { *out << c.Name; }
};

class Pen : public testing::TestWithParam<TPenCase> {};

TEST_P(Pen, PutsEachCharacterAtItsPositionRoundedDown)
{
    const TPenCase &c = GetParam();
    const std::vector<TGlyphFace> faces = TinyFace();
    // Ends the test here if the count is wrong, since the lines below index the first face.
    ASSERT_EQ(faces.size(), 1u);
    TBitmap picture;
    picture.SetSize(10, 3);

    faces[0].Write(picture, c.X, 0, c.Text, {0, 0, 0});

    std::string row;
    // The middle row stands for all three, because the rows of the tiny picture hold the same
    // bits.
    for (int x = 0; x < 10; ++x)
        row += PixelAt(picture, x, 1) == TColor {0, 0, 0} ? '#' : '.';
    EXPECT_EQ(row, c.Row);
    EXPECT_EQ(faces[0].Extent(c.Text), (TSize {c.Width, 3}));
}

// "AAA" from 2 puts the pen at 2, 3 and 4 and is 3.5 wide, which counts as 4. "ABA" puts it at 2,
// 3.5 and 5.5: the shift of -1 moves the two columns of "B" to 2 and 3, and the last "A" lands on
// 5. The text with the unknown byte is split in two literals, as \x81A would be read as one
// escape.
INSTANTIATE_TEST_SUITE_P(GlyphFaces, Pen,
    testing::Values(TPenCase {"OneCharacter", "A", 2, "..#.......", 2},
        TPenCase {"KernedPairs", "AAA", 2, "..###.....", 4}, TPenCase {"HalvesAddUp", "ABA", 2, "..##.#....", 5},
        TPenCase {"LeftOfThePicture", "AAB", -1, "##........", 5},
        TPenCase {"UnknownCharactersMoveNothing",
            "A\x81"
            "A",
            0, "##........", 3}),
    [](const auto &info) { return info.param.Name; });

// ---- A table that does not read

struct TBadTableCase {
    std::string Name;
    std::string Table;

    friend void PrintTo(const TBadTableCase &c, std::ostream *out) { *out << c.Name; }
};

class BadTable : public testing::TestWithParam<TBadTableCase> {};

TEST_P(BadTable, IsAnError)
{
    const std::string &table = GetParam().Table;
    // The same picture that TinyFace reads into a face, so only the table can cause the error.
    const std::vector<uint8_t> picture = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0, 0, 3, 0,
        0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255,
        255, 0, 0xB0, 0, 0, 0, 0xB0, 0, 0, 0, 0xB0, 0, 0, 0};
    EXPECT_THROW(
        ReadGlyphFaces({reinterpret_cast<const uint8_t *>(table.data()), table.size()}, picture), std::runtime_error);
}

// The band case starts at row 1 and needs 3 rows of a picture that has 3. The glyph case needs
// columns 3 and 4, but the last column is 3.
INSTANTIATE_TEST_SUITE_P(GlyphFaces, BadTable,
    testing::Values(TBadTableCase {"Empty", ""}, TBadTableCase {"NoSize", "glyph 65 0 1 0 96\n"},
        TBadTableCase {"BandBelowThePicture", "size 3 2 1 1 3 2\n"},
        TBadTableCase {"GlyphPastThePicture", "size 3 2 1 0 3 2\nglyph 65 3 2 0 96\n"},
        TBadTableCase {"ByteBeyondTheCodePage", "size 3 2 1 0 3 2\nglyph 256 0 1 0 96\n"},
        TBadTableCase {"KerningWithoutItsChange", "size 3 2 1 0 3 2\nkern 65 65\n"},
        TBadTableCase {"UnknownLine", "size 3 2 1 0 3 2\nligature 65 66\n"}),
    [](const auto &info) { return info.param.Name; });

} // namespace

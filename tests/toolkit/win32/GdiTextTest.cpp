/*
 * Checks the text that the canvas writes through GDI pixel by pixel against GDI drawing straight
 * into a section, and checks which writer gets chosen. Each text case is written twice, once by
 * the canvas with the writer forced to GDI and once by plain GDI calls, and the two pictures must
 * agree for both brushes. The choice of writer is shared state that outlasts a call, so whatever
 * forces one sets it back to Automatic afterwards.
 */
#include "toolkit/win32/GdiText.h"
#include "tests/toolkit/Pixels.h"
#include "tests/toolkit/TextCases.h"
#include "tests/toolkit/TextCells.h"
#include "toolkit/TCanvas.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Font.h"
#include "toolkit/win32/Win32Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr TColor Sky = TextSky;
constexpr TColor Red = TextBrush;
constexpr TColor Blue = TextInk;
constexpr int Width = 160, Height = 60;

// The text on the sky, written by the canvas with the writer chosen.
void Write(TBitmap &picture, const TTextCase &c, const TBrush &brush, TTextWriter writer)
{
    ChooseTextWriter(writer);
    WriteOnTheSky(picture, Width, Height, c, brush);
    // Without this the forced writer would stay in force for whatever text is written next.
    ChooseTextWriter(TTextWriter::Automatic);
}

// The same text as GDI writes it straight into a section as large as the
// picture, the way the Win32 canvas wrote every text before it wrote into
// pixels of its own.
void WriteWithGdiAlone(TBitmap &picture, const TTextCase &c, const TBrush &brush)
{
    const BITMAPINFO info = TopDownDib(Width, Height);
    void *bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    auto *pixels = static_cast<uint32_t *>(bits);
    // GDI draws only the text, so the sky has to be there first: it shows around the cells and,
    // with a clear brush, between the strokes.
    std::fill_n(pixels, Width * Height, PixelOf(Sky));
    const HGDIOBJ previousBitmap = SelectObject(dc, section);
    TFont font = CellHigh(c.Height);
    const HGDIOBJ previousFont = SelectObject(dc, FontOf(font));
    SetTextColor(dc, RGB(Blue.Red, Blue.Green, Blue.Blue));
    // OPAQUE makes GDI fill the cells behind the letters with the background colour; with
    // TRANSPARENT the colour set below goes unused.
    SetBkMode(dc, brush.Style == TBrushStyle::Solid ? OPAQUE : TRANSPARENT);
    SetBkColor(dc, RGB(brush.Color.Red, brush.Color.Green, brush.Color.Blue));
    const std::wstring shown = WideText(c.Text);
    TextOutW(dc, c.X, c.Y, shown.c_str(), static_cast<int>(shown.size()));
    // GDI may hold drawing calls back in a batch, so they have to be finished before the section's
    // memory is read directly.
    GdiFlush();
    picture.SetSize(Width, Height);
    for (int i = 0; i < Width * Height; ++i)
        picture.Pixels()[i] = pixels[i] | OpaqueByte;
    // A bitmap cannot be deleted while a DC has it selected, so the old objects go back first. The
    // font is only deselected, not deleted, as FontOf keeps the fonts it makes.
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    DeleteObject(section);
    DeleteDC(dc);
}

class GdiText : public testing::TestWithParam<TTextCase> {};

// Written into the pixels around its cells, GDI's text is what GDI writes
// into a whole picture, ink past the cells and all; with a solid brush the
// cells hold only brush and ink.
TEST_P(GdiText, IsWhatGdiWritesIntoTheWholePicture)
{
    const TTextCase &c = GetParam();
    for (const TBrush brush : {TBrush {Red, TBrushStyle::Solid}, TBrush {Red, TBrushStyle::Clear}}) {
        TBitmap written, expected;
        Write(written, c, brush, TTextWriter::Gdi);
        WriteWithGdiAlone(expected, c, brush);

        // Two pictures without any text would also be equal, so the count proves that something
        // was written in the exact ink colour.
        int ink = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                ASSERT_EQ(PixelAt(written, x, y), PixelAt(expected, x, y)) << "at " << x << "," << y;
                ink += PixelAt(written, x, y) == Blue;
            }
        EXPECT_GT(ink, 10);
        const TSize cells = GdiTextExtent(CellHigh(c.Height), c.Text);
        // The last column and row inside the cells: a cell 20 high at Y 3 covers rows 3 to 22.
        // Cells that run past the picture have no such pixel to look at, so they are left out
        // below.
        const int right = c.X + cells.Width - 1, bottom = c.Y + cells.Height - 1;
        if (brush.Style == TBrushStyle::Solid && right < Width && bottom < Height) {
            EXPECT_NE(PixelAt(written, right, bottom), Sky) << "the cells' last pixel is filled";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Text, GdiText, testing::ValuesIn(TextCases), [](const auto &info) { return info.param.Name; });

// ---- Who writes

TEST(TextWriter, UnderWineIsTheGlyphsWhateverFacesWineHas)
{
    if (!RunsUnderWine())
        GTEST_SKIP() << "on Windows itself, GDI writes the faces the system has";
    std::string firstFace;
    LOGFONTW all {};
    // With this character set and an empty face name, the enumeration covers the faces of every
    // character set.
    all.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &all,
        [](const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM name) -> int {
            *reinterpret_cast<std::string *>(name) = GameText(font->lfFaceName);
            // Returning zero ends the enumeration, so only the first face is stored.
            return 0;
        },
        reinterpret_cast<LPARAM>(&firstFace), 0);
    ReleaseDC(nullptr, screen);
    ASSERT_FALSE(firstFace.empty()) << "Wine lists no face at all";
    // Shows that the face is really there, so the refusal below cannot come from a missing face.
    ASSERT_TRUE(SystemHasFace(firstFace)) << firstFace;

    for (const std::string &face : {std::string("MS Sans Serif"), firstFace}) {
        TFont font = CellHigh(20);
        font.Name = face;
        EXPECT_FALSE(GdiWrites(font)) << face;
        const TTextCase c {"Score", "1234", 20, 5, 3};
        TBitmap chosen, glyphs;
        Write(chosen, c, {Red, TBrushStyle::Solid}, TTextWriter::Automatic);
        Write(glyphs, c, {Red, TBrushStyle::Solid}, TTextWriter::Glyphs);
        EXPECT_TRUE(std::equal(chosen.Pixels().begin(), chosen.Pixels().end(), glyphs.Pixels().begin())) << face;
    }
}

TEST(TextWriter, ChosenForTestsIsTheOneThatWrites)
{
    TFont font = CellHigh(20);
    ChooseTextWriter(TTextWriter::Gdi);
    EXPECT_TRUE(GdiWrites(font));
    ChooseTextWriter(TTextWriter::Glyphs);
    EXPECT_FALSE(GdiWrites(font));
    ChooseTextWriter(TTextWriter::Automatic);
}

// The counterpart of the listed face above: SystemHasFace does not say yes to every name.
TEST(TextWriter, NoSuchFaceIsOnTheSystem) { EXPECT_FALSE(SystemHasFace("Lumaro No Such Face")); }

} // namespace

/*
 * Checks what drawing through a TCanvas does to the pixels of a TBitmap, and when the bitmap
 * reports a change. The table-driven pixel tests paint a known colour or pattern, run one
 * operation and compare every pixel with a value worked out in the test itself, so a stray pixel
 * outside the target fails as surely as a wrong one inside it. Single tests cover drawing a bitmap
 * onto itself, redrawing a changed tile, resizing and loading. The expected values rely on new
 * bitmaps being white and on black being the key until another is set.
 */
#include "tests/toolkit/Colours.h"
#include "tests/toolkit/Pixels.h"
#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr TColor Magenta {255, 0, 255};
// Pattern cannot produce this colour: its blue is 100 or 200, never 214. A background pixel is
// therefore not mistaken for one of the tile.
constexpr TColor Hollow {81, 213, 214};

// A pattern in which every pixel differs from its neighbours, so a pixel that
// lands one place off shows.
TColor Pattern(int x, int y) { return {uint8_t(x * 5 + 1), uint8_t(y * 7 + 2), uint8_t((x + y) % 2 ? 200 : 100)}; }

void Fill(TBitmap &bitmap, TColor colour)
{
    Paint(bitmap, [colour](int, int) { return colour; });
}

// ---- Draw: one tile colour drawn over one cell colour

struct TDrawCase {
    // Also becomes the last part of the test's name, so it must be unique within its table and
    // hold only letters, digits and underscores.
    std::string Name;
    bool Transparent;
    TColor Key;
    TColor TilePixel;
    TColor CellPixel;
    TColor Expected;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of the struct's raw bytes.
    friend void PrintTo(const TDrawCase &c, std::ostream *out) { *out << c.Name; }
};

class DrawPixel : public testing::TestWithParam<TDrawCase> {};

TEST_P(DrawPixel, ReplacesCellOnlyWhereTileIsNotTheKey)
{
    const TDrawCase &c = GetParam();
    TBitmap cell;
    cell.SetSize(40, 40);
    Fill(cell, c.CellPixel);
    TBitmap tile;
    tile.SetSize(20, 20);
    Fill(tile, c.TilePixel);
    tile.SetTransparentColor(c.Key);
    tile.SetTransparent(c.Transparent);

    TCanvas(cell).Draw(10, 10, tile);

    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // The 20 by 20 tile drawn at 10,10 covers columns and rows 10 to 29, so the pixels at
            // 9 and 30 show whether it starts early or runs over.
            const bool underTile = x >= 10 && x < 30 && y >= 10 && y < 30;
            ASSERT_EQ(PixelAt(cell, x, y), underTile ? c.Expected : c.CellPixel) << "at " << x << "," << y;
        }
}

// The near-black rows differ from the key by 1 in a single channel, so a match with a tolerance,
// or one that skips a channel, fails. The opaque row has a black key and a black tile: with
// transparency off, the key must have no effect.
INSTANTIATE_TEST_SUITE_P(Canvas, DrawPixel,
    testing::Values(TDrawCase {"BlackUnderBlackKeyShowsCell", true, Black, Black, Hollow, Hollow},
        TDrawCase {"NearBlackRedIsDrawn", true, Black, {1, 0, 0}, Hollow, {1, 0, 0}},
        TDrawCase {"NearBlackGreenIsDrawn", true, Black, {0, 1, 0}, Hollow, {0, 1, 0}},
        TDrawCase {"NearBlackBlueIsDrawn", true, Black, {0, 0, 1}, Hollow, {0, 0, 1}},
        TDrawCase {"GemColourIsDrawnWhole", true, Black, Ruby, Hollow, Ruby},
        TDrawCase {"OpaqueTileDrawsItsBlack", false, Black, Black, Hollow, Black},
        TDrawCase {"OtherKeyShowsCell", true, Magenta, Magenta, Hollow, Hollow},
        TDrawCase {"OtherKeyDrawsBlack", true, Magenta, Black, Hollow, Black}),
    [](const auto &info) { return info.param.Name; });

// ---- Draw at the edges of the picture

struct TPlacement {
    std::string Name;
    int X;
    int Y;
    bool Transparent;

    friend void PrintTo(const TPlacement &c, std::ostream *out) { *out << c.Name; }
};

// Black pixels scattered over the pattern: the key, where the tile is
// transparent.
TColor Keyed(int x, int y) { return (x + 5 * y) % 13 == 0 || x == 2 * y ? Black : Pattern(x, y); }

class DrawAtEdge : public testing::TestWithParam<TPlacement> {};

TEST_P(DrawAtEdge, KeepsThePartInsideThePicture)
{
    const TPlacement &p = GetParam();
    TBitmap picture;
    picture.SetSize(40, 30);
    Fill(picture, Hollow);
    TBitmap tile;
    tile.SetSize(20, 20);
    Paint(tile, Keyed);
    // No key is set here, so the transparent cases also depend on black being the key of a new
    // bitmap.
    tile.SetTransparent(p.Transparent);

    TCanvas(picture).Draw(p.X, p.Y, tile);

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Turns picture coordinates into tile coordinates: for OverTopLeft, at -5,-7, picture
            // pixel 0,0 shows tile pixel 5,7. Outside 0 to 19 the tile has no pixel and the
            // background must remain.
            const int tx = x - p.X, ty = y - p.Y;
            TColor expected = Hollow;
            if (tx >= 0 && tx < 20 && ty >= 0 && ty < 20 && !(p.Transparent && Keyed(tx, ty) == Black))
                expected = Keyed(tx, ty);
            ASSERT_EQ(PixelAt(picture, x, y), expected) << "at " << x << "," << y;
        }
}

std::vector<TPlacement> Placements()
{
    std::vector<TPlacement> rows;
    // Five placements, each opaque and transparent, make ten rows. OverBottomRight leaves 7
    // columns and 5 rows of the tile visible; the two Wholly rows end or start exactly at the
    // picture's edge, where an error of one pixel would show.
    for (const bool transparent : {false, true})
        for (const auto &[name, x, y] :
            {std::tuple {"Inside", 7, 3}, std::tuple {"OverTopLeft", -5, -7}, std::tuple {"OverBottomRight", 33, 25},
                std::tuple {"WhollyLeft", -20, 0}, std::tuple {"WhollyBelow", 0, 30}})
            rows.push_back({std::string(name) + (transparent ? "Transparent" : "Opaque"), x, y, transparent});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, DrawAtEdge, testing::ValuesIn(Placements()), [](const auto &info) { return info.param.Name; });

// A transparent tile drawn once and then changed is drawn as it is now.
TEST(DrawAfterChange, FollowsNewPixelsAndNewKey)
{
    TBitmap tile;
    tile.SetSize(20, 20);
    Fill(tile, Ruby);
    TCanvas tileCanvas(tile);
    tileCanvas.Brush = {Black, TBrushStyle::Solid};
    // Rows 0 to 9 become black and 10 to 19 stay Ruby, so the first draw leaves the upper half of
    // the new bitmap white.
    tileCanvas.FillRect({0, 0, 20, 10});
    tile.SetTransparent(true);
    TBitmap first;
    first.SetSize(20, 20);
    TCanvas(first).Draw(0, 0, tile);

    tileCanvas.Brush = {Magenta, TBrushStyle::Solid};
    // Magenta replaces rows 5 to 14 after the tile has already been drawn once. Anything derived
    // from the old pixels must be renewed, or rows 5 to 9 would still be left out of the second
    // draw.
    tileCanvas.FillRect({0, 5, 20, 15});
    TBitmap second;
    second.SetSize(20, 20);
    TCanvas(second).Draw(0, 0, tile);
    // Only the key changes now, not the pixels: the black rows 0 to 4 are drawn and the Magenta
    // rows are left out.
    tile.SetTransparentColor(Magenta);
    TBitmap third;
    third.SetSize(20, 20);
    TCanvas(third).Draw(0, 0, tile);

    for (int y = 0; y < 20; ++y) {
        ASSERT_EQ(PixelAt(first, 3, y), y < 10 ? White : Ruby) << "first, row " << y;
        ASSERT_EQ(PixelAt(second, 3, y), y < 5 ? White : y < 15 ? Magenta : Ruby) << "second, row " << y;
        ASSERT_EQ(PixelAt(third, 3, y), y < 5 ? Black : y < 15 ? White : Ruby) << "third, row " << y;
    }
}

// Pixel 6,4 must receive the old 3,2, but a plain copy in place from the top left would already
// have put the old 0,0 there. The source has to be read before it is overwritten.
TEST(DrawOntoItself, DrawsThePixelsAsTheyWereBefore)
{
    TBitmap picture;
    picture.SetSize(20, 20);
    Paint(picture, Pattern);

    TCanvas(picture).Draw(3, 2, picture);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool moved = x >= 3 && y >= 2;
            ASSERT_EQ(PixelAt(picture, x, y), moved ? Pattern(x - 3, y - 2) : Pattern(x, y)) << "at " << x << "," << y;
        }
}

struct TCopyCase {
    std::string Name;
    // Dest and Source have equal sizes in each row of the table, so pixels map by an offset alone
    // and no stretching is involved.
    TRect Dest;
    TRect Source;

    friend void PrintTo(const TCopyCase &c, std::ostream *out) { *out << c.Name; }
};

class CopyRect : public testing::TestWithParam<TCopyCase> {};

TEST_P(CopyRect, CopiesSourcePixelsUnchangedAndNothingElse)
{
    const TCopyCase &c = GetParam();
    TBitmap source;
    source.SetSize(30, 20);
    Paint(source, Pattern);
    TBitmap dest;
    dest.SetSize(40, 30);
    Fill(dest, White);

    TCanvas(dest).CopyRect(c.Dest, TCanvas(source), c.Source);

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const int sx = x - c.Dest.Left + c.Source.Left, sy = y - c.Dest.Top + c.Source.Top;
            // In StartsBeforeTheSource, dest 5,5 maps to source -5,-5 and must stay white, while
            // dest 10,10 receives source 0,0: the part that does not exist is skipped without
            // shifting the rest.
            const bool copied = x >= c.Dest.Left && x < c.Dest.Right && y >= c.Dest.Top && y < c.Dest.Bottom && sx >= 0
                && sx < 30 && sy >= 0 && sy < 20;
            ASSERT_EQ(PixelAt(dest, x, y), copied ? Pattern(sx, sy) : White) << "at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Canvas, CopyRect,
    testing::Values(TCopyCase {"WholeSourceAtOrigin", {0, 0, 30, 20}, {0, 0, 30, 20}},
        TCopyCase {"PartToElsewhere", {12, 9, 22, 14}, {17, 3, 27, 8}},
        TCopyCase {"RunsOffTheDest", {30, 25, 50, 35}, {0, 0, 20, 10}},
        TCopyCase {"RunsOffTheSource", {0, 0, 20, 20}, {20, 10, 40, 30}},
        TCopyCase {"StartsBeforeTheSource", {5, 5, 15, 15}, {-5, -5, 5, 5}}),
    [](const auto &info) { return info.param.Name; });

TEST(CopyRectOntoItself, MovesOverlappingRowsIntact)
{
    TBitmap picture;
    picture.SetSize(20, 20);
    Paint(picture, Pattern);

    TCanvas canvas(picture);
    // Rows 0 to 14 move down by 5. Copied in place from the top, row 10 would read row 5 after row
    // 0 had been written over it.
    canvas.CopyRect({0, 5, 20, 20}, canvas, {0, 0, 20, 15});

    for (int y = 5; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(PixelAt(picture, x, y), Pattern(x, y - 5)) << "at " << x << "," << y;
}

// ---- FillRect

struct TFillCase {
    std::string Name;
    TBrushStyle Style;
    TRect Rect;

    friend void PrintTo(const TFillCase &c, std::ostream *out) { *out << c.Name; }
};

class FillRect : public testing::TestWithParam<TFillCase> {};

TEST_P(FillRect, FillsTheRectangleWithoutItsRightAndBottomEdge)
{
    const TFillCase &c = GetParam();
    TBitmap picture;
    picture.SetSize(30, 20);
    Fill(picture, White);
    TCanvas canvas(picture);
    canvas.Brush = {Ruby, c.Style};

    canvas.FillRect(c.Rect);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            // Right and Bottom are exclusive: {3, 4, 13, 9} fills columns 3 to 12 and rows 4 to 8,
            // 50 pixels in all.
            const bool inside = x >= c.Rect.Left && x < c.Rect.Right && y >= c.Rect.Top && y < c.Rect.Bottom;
            const bool filled = inside && c.Style == TBrushStyle::Solid;
            ASSERT_EQ(PixelAt(picture, x, y), filled ? Ruby : White) << "at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Canvas, FillRect,
    testing::Values(TFillCase {"SolidInside", TBrushStyle::Solid, {3, 4, 13, 9}},
        TFillCase {"SolidOverTheEdges", TBrushStyle::Solid, {-4, 15, 40, 25}},
        TFillCase {"ClearFillsNothing", TBrushStyle::Clear, {0, 0, 30, 20}}),
    [](const auto &info) { return info.param.Name; });

// ---- Every drawing tells the bitmap's listener

struct TChangeCase {
    std::string Name;
    std::function<void(TCanvas &canvas, TBitmap &other)> Operation;
    int Changes;

    friend void PrintTo(const TChangeCase &c, std::ostream *out) { *out << c.Name; }
};

class ChangeNotice : public testing::TestWithParam<TChangeCase> {};

TEST_P(ChangeNotice, ComesOncePerOperationThatDraws)
{
    TBitmap picture;
    picture.SetSize(30, 20);
    TBitmap other;
    other.SetSize(10, 10);
    int changes = 0;
    // Attached after SetSize, since a resize is itself reported as a change and would spoil the
    // count.
    picture.OnChange = [&changes] { ++changes; };
    TCanvas canvas(picture);

    GetParam().Operation(canvas, other);

    EXPECT_EQ(changes, GetParam().Changes);
}

INSTANTIATE_TEST_SUITE_P(Canvas, ChangeNotice,
    testing::Values(TChangeCase {"FillRect",
                        [](TCanvas &c, TBitmap &) {
                            c.FillRect({0, 0, 5, 5});
                        },
                        1},
        TChangeCase {"ClearFillRect",
            [](TCanvas &c, TBitmap &) {
                c.Brush.Style = TBrushStyle::Clear;
                c.FillRect({0, 0, 5, 5});
            },
            0},
        TChangeCase {"CopyRect",
            [](TCanvas &c, TBitmap &other) {
                c.CopyRect({0, 0, 5, 5}, TCanvas(other), {0, 0, 5, 5});
            },
            1},
        TChangeCase {"Draw", [](TCanvas &c, TBitmap &other) { c.Draw(3, 3, other); }, 1},
        TChangeCase {"TextOut", [](TCanvas &c, TBitmap &) { c.TextOut(0, 0, "7"); }, 1},
        TChangeCase {"SetSize", [](TCanvas &c, TBitmap &) { c.Picture().SetSize(31, 20); }, 1}),
    [](const auto &info) { return info.param.Name; });

// ---- Bitmap

TEST(Bitmap, ResizingKeepsSharedPixelsAndWhitensNewOnes)
{
    TBitmap picture;
    picture.SetSize(10, 10);
    Paint(picture, Pattern);

    // One dimension grows while the other shrinks, and each setter must leave the other dimension
    // alone: 10 by 10 becomes 15 by 10, then 15 by 5. Columns 10 to 14 are new and therefore
    // white.
    picture.SetWidth(15);
    picture.SetHeight(5);

    ASSERT_EQ(picture.Width(), 15);
    ASSERT_EQ(picture.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(PixelAt(picture, x, y), x < 10 ? Pattern(x, y) : White) << "at " << x << "," << y;
}

TEST(Bitmap, UnreadablePictureIsAnError)
{
    TBitmap picture;
    EXPECT_THROW(picture.LoadFromFile("/nonexistent/picture.bmp"), std::runtime_error);
}

} // namespace

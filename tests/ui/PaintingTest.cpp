/*
 * Calls the game's painters on a real TForm1 and checks the picture behind Image1 pixel by pixel.
 * The fixture composes the expected picture separately from the background and tile bitmaps, with
 * text written by Qt itself. Each test starts from a reset game state, sets the globals that the
 * painters read, paints, and then compares Shown() with that composition or with a saved copy.
 * DrawBoard runs before DrawScore in the tests that check the score, as the score lies on top of
 * the board picture. A last group checks which brush and font settings a painter leaves behind on
 * the canvas they share.
 */
#include "ui/Painting.h"
#include "assets/drawart/GameFace.h"
#include "game/GameState.h"
#include "tests/toolkit/Colours.h"
#include "tests/toolkit/qt/QtPixels.h"
#include "ui/TForm1.h"
#include "ui/Tiles.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

constexpr TColor Yellow {255, 255, 0};

// One 32-bit format for both files lets pixels be compared directly, whatever the files' own
// depth. A path that cannot be loaded gives a null image, which SetUp checks for.
QImage FromFile(const char *path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }

// The face the game's glyphs were drawn from, as Qt writes it, at the size
// that writes a font: what the player saw before the game carried glyphs.
QFont QtFaceOf(const TFont &font)
{
    // The face is registered once per process, at first use. The result is kept, so a failed
    // registration fails each later test that writes text, not just the first.
    static const bool registered = RegisterGameFace();
    EXPECT_TRUE(registered);
    // A positive Height is the height of the character cell and has to be converted; otherwise the
    // sign is dropped, so the caption's -24 becomes 24 pixels.
    return GameFace(font.Height > 0 ? PixelSizeForCell(font.Height) : -font.Height);
}

// The play area, painted from the window's pictures and the game state, and
// what it should show composed here straight from the two picture files.
class PlayArea : public testing::Test {
protected:
    void SetUp() override
    {
        // The game state outlives a fixture, so whatever an earlier test or the making of the form
        // left in it is cleared here. The form already exists, because members are constructed
        // before SetUp runs.
        ResetGameState();
        CutTiles();
        ASSERT_FALSE(background.isNull());
        ASSERT_FALSE(strip.isNull());
    }
    void TearDown() override { ResetGameState(); }

    // The play area's own pixels, not copied: valid until they change.
    QImage Shown()
    {
        const TBitmap &picture = *form.Image1->Picture();
        // The image borrows the bitmap's memory, four bytes to a pixel, and later painting shows
        // through it. A test that needs the picture from before must take a copy() first.
        return QImage(reinterpret_cast<const uchar *>(picture.Pixels().data()), picture.Width(), picture.Height(),
            picture.Width() * 4, QImage::Format_RGB32);
    }

    // A pixel of a stone tile lands unless it is pure black.
    void Stamp(QImage &picture, int colour, int x, int y) const
    {
        for (int j = 0; j < 20; ++j)
            for (int i = 0; i < 20; ++i) {
                // The strip holds 20-pixel tiles side by side: the empty cell at x = 0, the marked
                // cell at 20, then the stones. Colour 1 therefore starts at 40 and colour 10 at
                // 220.
                const QRgb pixel = strip.pixel(20 * colour + 20 + i, j);
                if (ColourOf(pixel) != Black)
                    picture.setPixel(x + i, y + j, pixel);
            }
    }

    // Builds the picture in layers: background, the 10 by 10 cells, the stones, then the preview.
    // Stones must come after the cells, since their black pixels let the cell or marker beneath
    // show through.
    QImage ExpectedBoard() const
    {
        QImage picture = background.copy();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                // Without StoneSelected the marker is left out, even if SelCol and SelRow still
                // name a cell. With cell (4, 6) selected, pixel (95, 130) gives 95 / 20 = 4 and
                // 130 / 20 = 6, so it is read from the marked tile at strip position (35, 10).
                const bool marked = StoneSelected && x / 20 == SelCol && y / 20 == SelRow;
                picture.setPixel(x, y, strip.pixel((marked ? 20 : 0) + x % 20, y % 20));
            }
        for (int c = 0; c < 10; ++c)
            for (int r = 0; r < 10; ++r)
                if (Board(c, r) != 0)
                    Stamp(picture, Board(c, r), 20 * c, 20 * r);
        // The slots start at x = 220, 240 and 260. An empty one is skipped, so the background
        // stays visible there.
        for (int k = 0; k < 3; ++k)
            if (NextStones[k] != 0)
                Stamp(picture, NextStones[k], 220 + 20 * k, 20);
        return picture;
    }

    // Text as Qt writes it in the game's face: the cells' top-left corner at
    // (x, y), filled first when a background is given.
    static void Write(QImage &picture, const TFont &font, int x, int y, const std::string &text, const TColor *fill)
    {
        QPainter painter(&picture);
        painter.setFont(QtFaceOf(font));
        const QFontMetrics metrics = painter.fontMetrics();
        const QString string = QString::fromStdString(text);
        // The filled area is the text's advance by the full cell height, not just the inked
        // pixels.
        if (fill)
            painter.fillRect(x, y, metrics.horizontalAdvance(string), metrics.height(), QColor(RgbOf(*fill)));
        painter.setPen(QColor(RgbOf(font.Color)));
        // drawText takes the baseline, so the ascent is added to turn the cells' top edge into it.
        painter.drawText(x, y + metrics.ascent(), string);
    }

    static TFont ScoreFont()
    {
        TFont font;
        font.Name = "MS Sans Serif";
        font.Height = 20;
        font.Color = Black;
        return font;
    }

    QImage ExpectedBoardAndScore() const
    {
        // The box covers x 220 to 299 and y 55 to 74, as high as the score font's cell of 20. It
        // is whitened in full first, because a short score fills only part of it.
        QImage picture = ExpectedBoard();
        for (int y = 55; y < 75; ++y)
            for (int x = 220; x < 300; ++x)
                picture.setPixel(x, y, RgbOf(White));
        Write(picture, ScoreFont(), 220, 55, std::to_string(Score), &White);
        return picture;
    }

    TForm1 form;
    QImage background = FromFile(":/assets/background.bmp");
    QImage strip = FromFile(":/assets/tiles.bmp");
};

// ---- DrawBoard

struct TBoardCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string Name;
    // Runs after SetUp has reset the game, so a case sets only what differs from that state.
    std::function<void()> Arrange;

    friend void PrintTo(const TBoardCase &c, std::ostream *out) { *out << c.Name; }
};

class DrawBoardPaints : public PlayArea, public testing::WithParamInterface<TBoardCase> {};

TEST_P(DrawBoardPaints, CellsMarkerStonesPanelAndPreview)
{
    GetParam().Arrange();
    // Whatever was there before, and a brush that would fill nothing.
    form.Image1->Canvas().Brush = {Yellow, TBrushStyle::Clear};
    // This text lies across the board's cells, so the comparison fails if DrawBoard leaves any of
    // it uncovered.
    form.Image1->Canvas().TextOut(30, 30, "left over");

    DrawBoard();

    EXPECT_TRUE(SamePixels(Shown(), ExpectedBoard()));
}

void AllTenColours()
{
    // The values run from 0 to 10, so the board shows all ten colours and some empty cells: (3, 1)
    // gives 10 and (3, 2) gives 11 % 11 = 0.
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r)
            Board(c, r) = (c * 3 + r) % 11;
    NextStones[0] = 1;
    NextStones[1] = 5;
    NextStones[2] = 10;
}

INSTANTIATE_TEST_SUITE_P(Painting, DrawBoardPaints,
    testing::Values(TBoardCase {"EmptyBoardEmptyPreview", [] {}}, TBoardCase {"AllTenColours", AllTenColours},
        TBoardCase {"SelectedStone",
            [] {
                AllTenColours();
                // The pattern gives 18 % 11 = 7 here as well; the assignment keeps a stone under
                // the marker even if the pattern changes.
                Board(4, 6) = 7;
                StoneSelected = true;
                SelCol = 4;
                SelRow = 6;
            }},
        TBoardCase {"SelectedInTheLastCell",
            [] {
                Board(9, 9) = 10;
                StoneSelected = true;
                SelCol = 9;
                SelRow = 9;
            }},
        TBoardCase {"SelectionClearedShowsNoMarker",
            [] {
                Board(2, 3) = 4;
                SelCol = 2;
                SelRow = 3;
            }},
        TBoardCase {"PreviewSlotHoldingNothing",
            [] {
                NextStones[0] = 3;
                NextStones[2] = 9;
            }},
        TBoardCase {"FullBoard",
            [] {
                // Adding 1 after the remainder keeps the values within 1 to 10, so no cell is
                // empty.
                for (int c = 0; c < 10; ++c)
                    for (int r = 0; r < 10; ++r)
                        Board(c, r) = 1 + (c + 7 * r) % 10;
                NextStones[0] = NextStones[1] = NextStones[2] = 2;
            }}),
    [](const auto &info) { return info.param.Name; });

TEST_F(PlayArea, SelectedStoneGlowsInTheBlackAroundTheGem)
{
    Board(5, 2) = 6;
    StoneSelected = true;
    SelCol = 5;
    SelRow = 2;

    DrawBoard();

    // The points are offsets into cell (5, 2), whose top-left pixel is (100, 40). Each must show
    // the marker tile, not the stone's black.
    for (const auto &[x, y] : {std::pair {0, 0}, {19, 0}, {0, 19}, {12, 19}, {1, 4}})
        EXPECT_EQ(PixelAt(Shown(), 100 + x, 40 + y), PixelAt(strip, 20 + x, y)) << "marker at " << x << "," << y;
    // If both tiles had the same colour here, the check at the corner could not tell a marked cell
    // from a plain one.
    EXPECT_NE(PixelAt(strip, 20, 0), PixelAt(strip, 0, 0)) << "the marker differs from the empty cell";
}

// ---- DrawScore

struct TScoreCase {
    std::string Name;
    int32_t Score;

    friend void PrintTo(const TScoreCase &c, std::ostream *out) { *out << c.Name; }
};

class DrawScoreWrites : public PlayArea, public testing::WithParamInterface<TScoreCase> {};

TEST_P(DrawScoreWrites, BlackDigitsOnTheWhiteBox)
{
    AllTenColours();
    Score = GetParam().Score;

    DrawBoard();
    DrawScore();

    EXPECT_TRUE(SamePixels(Shown(), ExpectedBoardAndScore()));
    // This check does not depend on Qt's text: the box may hold only pure black and white, so no
    // smoothed edges, and needs more than ten black pixels, so a blank box fails.
    int ink = 0;
    for (int y = 55; y < 75; ++y)
        for (int x = 220; x < 300; ++x) {
            const TColor pixel = PixelAt(Shown(), x, y);
            ASSERT_TRUE(pixel == White || pixel == Black) << "at " << x << "," << y << ": " << pixel;
            ink += pixel == Black;
        }
    EXPECT_GT(ink, 10);
}

INSTANTIATE_TEST_SUITE_P(Painting, DrawScoreWrites,
    testing::Values(TScoreCase {"NewGameZero", 0}, TScoreCase {"Ordinary", 1234}, TScoreCase {"Negative", -45},
        TScoreCase {"WiderThanTheBox", INT32_MAX}, TScoreCase {"MostNegative", INT32_MIN}),
    [](const auto &info) { return info.param.Name; });

TEST_F(PlayArea, ScoreWiderThanTheBoxRunsToThePicturesEdge)
{
    Score = INT32_MAX;

    DrawBoard();
    DrawScore();

    bool inkAtTheEdge = false;
    // Looks only at the last ten columns of the 300-pixel picture, which the digits reach only if
    // they are not cut short before the edge.
    for (int y = 55; y < 75; ++y)
        for (int x = 290; x < 300; ++x)
            inkAtTheEdge |= PixelAt(Shown(), x, y) == Black;
    EXPECT_TRUE(inkAtTheEdge);
}

TEST_F(PlayArea, NegativeScoreShowsItsMinusSign)
{
    Score = 45;
    DrawBoard();
    DrawScore();
    // The copy is needed because the next DrawBoard overwrites the pixels that Shown() refers to.
    const QImage positive = Shown().copy();
    Score = -45;

    DrawBoard();
    DrawScore();

    EXPECT_FALSE(SamePixels(Shown(), positive));
    EXPECT_TRUE(SamePixels(Shown(), ExpectedBoardAndScore()));
}

// The window prepares the fonts behind the title picture, before the first
// New: the title stays as it was, and the score is written as ever.
TEST_F(PlayArea, PreparedFontsLeaveTheTitleAndWriteTheSameScore)
{
    ShowTitlePicture();
    const QImage title = Shown().copy();

    PrepareFonts();

    EXPECT_TRUE(SamePixels(Shown(), title));
    Score = 9876543;
    DrawBoard();
    DrawScore();
    EXPECT_TRUE(SamePixels(Shown(), ExpectedBoardAndScore()));
}

// ---- The title and the caption

TEST_F(PlayArea, TitlePictureIsTheBackgroundPicture)
{
    // A full game is painted first, so the title has to replace every part of it to match the
    // background.
    AllTenColours();
    DrawBoard();
    DrawScore();

    ShowTitlePicture();

    EXPECT_TRUE(SamePixels(Shown(), background));
}

TEST_F(PlayArea, CaptionIsWhiteOnABlackBoxOfItsCharacterCells)
{
    AllTenColours();
    DrawBoard();
    DrawScore();
    const QImage before = Shown().copy();

    DrawGameOverCaption();

    TFont caption;
    caption.SetSize(18);
    const QFontMetrics metrics(QtFaceOf(caption));
    // right and bottom are the first column and row outside the box, hence the >= in the loop
    // below.
    const int right = 40 + metrics.horizontalAdvance("Game Over");
    const int bottom = 80 + metrics.ascent() + metrics.descent();
    int white = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const TColor pixel = PixelAt(Shown(), x, y);
            if (x < 40 || x >= right || y < 80 || y >= bottom)
                ASSERT_EQ(pixel, PixelAt(before, x, y)) << "outside the caption at " << x << "," << y;
            else if (pixel == White)
                ++white;
            else
                ASSERT_EQ(pixel, Black) << "in the caption at " << x << "," << y;
        }
    EXPECT_GT(white, 100);
    EXPECT_EQ(PixelAt(Shown(), 40, 80), Black);
    caption.Color = White;
    // The caption is composed over the picture from before it, so this one comparison covers the
    // letters, the box and the untouched rest.
    QImage expected = before;
    Write(expected, caption, 40, 80, "Game Over", &Black);
    EXPECT_TRUE(SamePixels(Shown(), expected));
}

// ---- What the painters leave on the canvas

struct TStateCase {
    std::string Name;
    void (*Painter)();
    TBrush Brush;
    std::string FontName;
    int32_t FontHeight;
    TColor FontColor;

    friend void PrintTo(const TStateCase &c, std::ostream *out) { *out << c.Name; }
};

class DrawingStateLeft : public PlayArea, public testing::WithParamInterface<TStateCase> {};

// Starting from a state no painter sets, each changes exactly its own part.
TEST_P(DrawingStateLeft, IsThePaintersOwnPartOnly)
{
    const TStateCase &c = GetParam();
    TCanvas &canvas = form.Image1->Canvas();
    canvas.Brush = {Yellow, TBrushStyle::Clear};
    canvas.Font.Name = "Courier";
    canvas.Font.Height = 7;
    canvas.Font.Color = Yellow;

    c.Painter();

    EXPECT_EQ(canvas.Brush, c.Brush);
    EXPECT_EQ(canvas.Font.Name, c.FontName);
    EXPECT_EQ(canvas.Font.Height, c.FontHeight);
    EXPECT_EQ(canvas.Font.Color, c.FontColor);
}

// The expected values show who owns what. DrawBoard replaces the whole brush and leaves the font,
// DrawScore does the reverse, and the caption changes the brush's colour but keeps the Clear style
// it found.
INSTANTIATE_TEST_SUITE_P(Painting, DrawingStateLeft,
    testing::Values(
        TStateCase {"DrawBoardSetsASolidWhiteBrush", DrawBoard, {White, TBrushStyle::Solid}, "Courier", 7, Yellow},
        TStateCase {"DrawScoreSetsItsFont", DrawScore, {Yellow, TBrushStyle::Clear}, "MS Sans Serif", 20, Black},
        TStateCase {
            "ShowTitlePictureSetsNothing", ShowTitlePicture, {Yellow, TBrushStyle::Clear}, "Courier", 7, Yellow},
        TStateCase {"CaptionSetsBrushColourAndFont", DrawGameOverCaption, {Black, TBrushStyle::Clear}, "MS Sans Serif",
            -24, White},
        TStateCase {"PreparingTheFontsSetsNothing", PrepareFonts, {Yellow, TBrushStyle::Clear}, "Courier", 7, Yellow}),
    [](const auto &info) { return info.param.Name; });

TEST_F(PlayArea, HighScoreScreensBrushAndFontDoNotReachTheNextBoard)
{
    AllTenColours();
    Score = 321;
    DrawBoard();
    DrawScore();
    const QImage plain = Shown().copy();
    // What the high-score screen leaves: a clear brush and yellow text 20 high.
    TCanvas &canvas = form.Image1->Canvas();
    // The title also wipes out the board and score, so the next DrawBoard and DrawScore must
    // restore the whole picture as well as ignore the leftover brush and font.
    ShowTitlePicture();
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font.Height = 20;
    canvas.Font.Color = Yellow;
    canvas.TextOut(40, 20, "===HIGH SCORES===");

    DrawBoard();
    DrawScore();

    EXPECT_TRUE(SamePixels(Shown(), plain));
}

} // namespace

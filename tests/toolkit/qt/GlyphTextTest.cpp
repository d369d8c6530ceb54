// The glyphs the game carries write what Qt writes in the face they were
// drawn from: the text the Qt build showed before the game carried glyphs,
// and that the art tool draws them from.
#include "assets/drawart/GameFace.h"
#include "tests/toolkit/qt/QtPixels.h"
#include "toolkit/GlyphFaces.h"
#include "toolkit/TCanvas.h"
#include "toolkit/Windows1252.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr TColor Sky {36, 189, 227};
constexpr TColor Red {200, 30, 30};
constexpr TColor Blue {20, 20, 220};

class GameFaceTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registered_ = RegisterGameFace(); }
    void SetUp() override { ASSERT_TRUE(registered_) << "the face the game carries"; }

    static bool registered_;
};
bool GameFaceTest::registered_ = false;

// ---- The face and its sizes

TEST_F(GameFaceTest, IsDejaVuSansInRegularWeightAndStyle)
{
    const QFont font = GameFace(PixelSizeForCell(20));

    EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans");
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_EQ(font.style(), QFont::StyleNormal);
}

class CellHeight : public GameFaceTest, public testing::WithParamInterface<int32_t> {};

TEST_P(CellHeight, IsTheLargestFaceThatFitsTheCell)
{
    const int32_t cell = GetParam();
    const int size = PixelSizeForCell(cell);

    EXPECT_LE(QFontMetrics(GameFace(size)).height(), cell);
    EXPECT_GT(QFontMetrics(GameFace(size + 1)).height(), cell);
}

INSTANTIATE_TEST_SUITE_P(GameFace, CellHeight, testing::Values(12, 16, 20, 28, 40),
    [](const auto &info) { return "Cell" + std::to_string(info.param); });

TEST_F(GameFaceTest, ScoreCellIsExactlyTwentyPixelsHigh)
{
    const QFontMetrics metrics(GameFace(PixelSizeForCell(20)));
    EXPECT_EQ(metrics.ascent() + metrics.descent(), 20);
}

// ---- The glyphs against Qt's text

// The text as Qt writes it in the face at the glyphs' size, on the sky, the
// cells' top-left corner at (x, y), with the brush's background.
QImage QtText(const TGlyphFace &face, int x, int y, const std::string &text, const TBrush &brush, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(RgbOf(Sky));
    QPainter painter(&picture);
    const QFont font = GameFace(face.PixelSize());
    painter.setFont(font);
    painter.setBackgroundMode(brush.Style == TBrushStyle::Solid ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(QColor(RgbOf(brush.Color)));
    painter.setPen(QColor(RgbOf(Blue)));
    QString shown;
    for (const char byte : text)
        shown += QChar(static_cast<char16_t>(DecodeWindows1252(static_cast<uint8_t>(byte))));
    painter.drawText(x, y + QFontMetrics(font).ascent(), shown);
    return picture;
}

QImage GlyphText(const TGlyphFace &face, int x, int y, const std::string &text, const TBrush &brush, QSize size)
{
    TBitmap picture;
    picture.SetSize(size.width(), size.height());
    TCanvas canvas(picture);
    canvas.Brush = {Sky, TBrushStyle::Solid};
    canvas.FillRect({0, 0, size.width(), size.height()});
    canvas.Brush = brush;
    canvas.Font.Height = -face.PixelSize();
    canvas.Font.Color = Blue;
    EXPECT_EQ(&GlyphFaceFor(canvas.Font), &face);
    canvas.TextOut(x, y, text);
    return ImageOf(picture);
}

struct TQtTextCase {
    std::string Name;
    std::string Text;

    friend void PrintTo(const TQtTextCase &c, std::ostream *out) { *out << c.Name; }
};

// Every character of the code page that Qt writes as a character of its own,
// in runs of twenty: neither the controls below the space, nor "f" before
// the letters that Qt joins it with (ligatures, which glyphs cannot do).
std::vector<TQtTextCase> EveryCharacter()
{
    std::vector<TQtTextCase> rows;
    std::string run;
    for (int byte = 0x20; byte < 256; ++byte) {
        if (byte == 'f')
            continue;
        run += static_cast<char>(byte);
        if (run.size() == 20 || byte == 255) {
            rows.push_back({"CodePageFrom" + std::to_string(static_cast<uint8_t>(run.front())), run});
            run.clear();
        }
    }
    return rows;
}

std::vector<TQtTextCase> QtTextCases()
{
    std::vector<TQtTextCase> rows {{"Score", "1234567890"}, {"NegativeScore", "-2147483648"}, {"Caption", "Game Over"},
        {"Heading", "===HIGH SCORES==="}, {"Mode", "===FOR 7GEMS MODE==="}, {"DefaultName", ">>!!!<< 4294967295"},
        {"AccentedName", "Zo\xeb \xdcnter \x8a\x9c\x80 1200"}, {"KernedPairs", "AVAWAY To Ty LT Yo r. F, P."},
        {"AnFWithoutLigature", "of fury, fame"}};
    for (const TQtTextCase &row : EveryCharacter())
        rows.push_back(row);
    return rows;
}

class GlyphsWrite : public GameFaceTest, public testing::WithParamInterface<TQtTextCase> {};

// At every size the game carries, with either brush, at a place inside
// the picture and at one that starts left of and above it.
TEST_P(GlyphsWrite, WhatQtWritesInTheFace)
{
    const std::string &text = GetParam().Text;
    for (const TGlyphFace &face : GlyphFaces())
        for (const TBrush brush : {TBrush {Red, TBrushStyle::Solid}, TBrush {Red, TBrushStyle::Clear}})
            for (const auto &[x, y] : {std::pair {5, 3}, std::pair {-9, -6}}) {
                const QSize size(40 * face.PixelSize(), 2 * face.PixelSize());
                EXPECT_TRUE(SamePixels(GlyphText(face, x, y, text, brush, size), QtText(face, x, y, text, brush, size)))
                    << "at " << face.PixelSize() << " pixels, at " << x << "," << y
                    << (brush.Style == TBrushStyle::Solid ? ", solid" : ", clear");
            }
}

INSTANTIATE_TEST_SUITE_P(
    GlyphText, GlyphsWrite, testing::ValuesIn(QtTextCases()), [](const auto &info) { return info.param.Name; });

} // namespace

/*
 * Renders the characters of each text size once and packs their ink into one picture, with a text
 * table saying where each lies. DrawGlyphSheet works in two passes: BandOf first measures and
 * captures all the glyphs of a size, since the picture can only be allocated once the widest band
 * and the total height are known; then the bands are drawn below one another while the table is
 * written. Both passes must space the glyphs alike.
 */
#include "assets/drawart/GlyphSheet.h"

#include "assets/drawart/GameFace.h"
#include "toolkit/Windows1252.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The score and the high scores: a cell 20 pixels high, as high as the
// score box.
constexpr int CellHeight = 20;
// The "Game Over" caption, 18 points: an em of 18 * dpi / 72 pixels at the
// logical pixels per inch a screen reports, 96 on a plain desktop, 120, 144
// and 192 on enlarged ones.
constexpr int CaptionPoints = 18;
constexpr int CaptionDpis[] = {96, 120, 144, 192};

QString Character(int byte) { return QString(QChar(static_cast<char16_t>(DecodeWindows1252(uint8_t(byte))))); }

// Whole numbers keep fractions of a pixel in the table: 7.5 pixels become 480.
int64_t Sixtyfourths(qreal pixels) { return std::llround(pixels * 64); }

// One character's ink, relative to its pen position on the baseline.
struct TInk {
    QImage Picture;
    // Negative when the ink starts left of the pen.
    int Left = 0;
    // Rows from the top of the ink down to the baseline, not counting the baseline's own row.
    int Above = 0;
    int Width = 0;
    int Height = 0;
};

TInk InkOf(const QFont &face, int byte)
{
    const int pixelSize = face.pixelSize();
    // Leaves two ems of room to the left, above and below, and three to the right, because ink may
    // reach behind the pen or under the baseline; anything past the canvas would be lost.
    const QPoint pen(2 * pixelSize, 2 * pixelSize);
    QImage canvas(5 * pixelSize, 4 * pixelSize, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        // The inner block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        painter.setFont(face);
        painter.setPen(Qt::white);
        painter.drawText(pen, Character(byte));
    }
    // The bounds start inverted, so the first lit pixel replaces all four, and they stay inverted
    // if there is none.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != qRgb(0, 0, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    TInk ink;
    // No ink, as for a space: Width stays 0, which the callers test before placing or drawing it.
    if (left > right)
        return ink;
    ink.Left = left - pen.x();
    ink.Above = pen.y() - top;
    ink.Width = right - left + 1;
    ink.Height = bottom - top + 1;
    ink.Picture = canvas.copy(left, top, ink.Width, ink.Height);
    return ink;
}

struct TBand {
    int PixelSize = 0;
    int Ascent = 0;
    int Descent = 0;
    TInk Inks[256];
    int64_t Advances[256] {};
    // Rows of the band above the baseline, and its height.
    int Above = 0;
    int Height = 0;
    int Width = 0;
};

TBand BandOf(int pixelSize)
{
    TBand band;
    band.PixelSize = pixelSize;
    const QFont face = GameFace(pixelSize);
    const QFontMetrics metrics(face);
    const QFontMetricsF exact(face);
    band.Ascent = metrics.ascent();
    band.Descent = metrics.descent();
    int below = 0;
    for (int byte = 0; byte < 256; ++byte) {
        TInk &ink = band.Inks[byte];
        ink = InkOf(face, byte);
        // Recorded before the test for ink, because a blank character still moves the pen.
        band.Advances[byte] = Sixtyfourths(exact.horizontalAdvance(Character(byte)));
        if (ink.Width == 0)
            continue;
        band.Above = std::max(band.Above, ink.Above);
        // Ink 12 rows high with 9 above the baseline has 3 from the baseline down. The two
        // extremes are kept apart because the tallest and the deepest character may differ.
        below = std::max(below, ink.Height - ink.Above);
        // One empty column follows each glyph; the column step in DrawGlyphSheet has to match.
        band.Width += ink.Width + 1;
    }
    band.Height = band.Above + below;
    return band;
}

} // namespace

std::vector<int> GlyphSizes()
{
    std::vector<int> sizes {PixelSizeForCell(CellHeight)};
    // At 96, 120, 144 and 192 dpi the caption comes to 24, 30, 36 and 48 pixels.
    for (const int dpi : CaptionDpis)
        sizes.push_back(static_cast<int>(std::lround(CaptionPoints * dpi / 72.0)));
    std::sort(sizes.begin(), sizes.end());
    // unique drops only neighbouring duplicates, hence the sort first; a repeated size would get a
    // second band.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

TGlyphSheet DrawGlyphSheet()
{
    std::vector<TBand> bands;
    int width = 1, height = 0;
    for (const int size : GlyphSizes()) {
        bands.push_back(BandOf(size));
        width = std::max(width, bands.back().Width);
        height += bands.back().Height;
    }

    TGlyphSheet sheet;
    sheet.Picture = QImage(width, height, QImage::Format_RGB32);
    sheet.Picture.fill(Qt::black);
    QByteArray &table = sheet.Table;
    table += "# The game's text, drawn by lumaro_drawart from fonts/DejaVuSans-1252.ttf into glyphs.bmp.\n"
             "# size <pixel size> <ascent> <descent> <first row> <rows> <rows above the baseline>\n"
             "#   a band of glyphs.bmp for one size, then for each byte of Windows-1252:\n"
             "# glyph <byte> <column> <width> <left of the pen> <advance in 1/64 pixel>\n"
             "#   the character's ink in the band, and how far it moves the pen; then:\n"
             "# kern <left byte> <right byte>=<change of the left one's advance in 1/64 pixel> ...\n";
    QPainter painter(&sheet.Picture);
    int row = 0;
    for (const TBand &band : bands) {
        table += QStringLiteral("size %1 %2 %3 %4 %5 %6\n")
                     .arg(band.PixelSize)
                     .arg(band.Ascent)
                     .arg(band.Descent)
                     .arg(row)
                     .arg(band.Height)
                     .arg(band.Above)
                     .toLatin1();
        int column = 0;
        for (int byte = 0; byte < 256; ++byte) {
            const TInk &ink = band.Inks[byte];
            // Lines up the baselines: in a band with 15 rows above, ink with 9 above starts 6 rows
            // down.
            if (ink.Width > 0)
                painter.drawImage(column, row + band.Above - ink.Above, ink.Picture);
            table += QStringLiteral("glyph %1 %2 %3 %4 %5\n")
                         .arg(byte)
                         .arg(ink.Width > 0 ? column : 0)
                         .arg(ink.Width)
                         .arg(ink.Left)
                         .arg(band.Advances[byte])
                         .toLatin1();
            if (ink.Width > 0)
                column += ink.Width + 1;
        }
        const QFontMetricsF exact(GameFace(band.PixelSize));
        for (int left = 0x20; left < 256; ++left) {
            QByteArray line;
            for (int right = 0x20; right < 256; ++right) {
                // What the pair's advance differs by from the two single ones: a pair of 900 with
                // singles of 480 and 448 gives -28.
                const int64_t kern = Sixtyfourths(exact.horizontalAdvance(Character(left) + Character(right)))
                    - band.Advances[left] - band.Advances[right];
                if (kern != 0)
                    line += QStringLiteral(" %1=%2").arg(right).arg(kern).toLatin1();
            }
            // Pairs without kerning are left out, and so is a left byte that has none, so an
            // absent pair means 0.
            if (!line.isEmpty())
                table += "kern " + QByteArray::number(left) + line + '\n';
        }
        row += band.Height;
    }
    return sheet;
}

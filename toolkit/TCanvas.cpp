#include "toolkit/TCanvas.h"

#include "toolkit/FontMatch.h"
#include "toolkit/TBitmap.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// A repaint of the play area is some two hundred operations on a 300 x 200
// picture, most of them 20 x 20 tiles, and it has to cost little more than
// copying the picture once. Hence the loops on raw rows below, the per-tile
// overheads kept small, and text laid out by the canvas itself.

namespace {

QRgb Rgb(TColor colour)
{
    return qRgb(colour.Red, colour.Green, colour.Blue);
}

// ---- Pixels

// The pixels of a bitmap, looked up once per operation. The size comes from
// the bitmap: each of QImage's accessors is a call into Qt, and a tile is
// drawn in not much more time than a few such calls take. An RGB32 row is
// exactly its width, as QImage aligns rows to 32 bits.
struct TPixels {
    QRgb *Bits;
    qsizetype Stride;
    int32_t Width;
    int32_t Height;

    QRgb *At(int32_t x, int32_t y) const { return Bits + y * Stride + x; }
};

// bits() first detaches the image from any copy of it that Qt or a caller
// holds, so that the copy keeps the pixels it had.
inline TPixels WritablePixels(QImage &image, const TBitmap &picture)
{
    return {reinterpret_cast<QRgb *>(image.bits()), picture.Width(), picture.Width(), picture.Height()};
}

inline TPixels ReadablePixels(const TBitmap &picture)
{
    return {reinterpret_cast<QRgb *>(const_cast<uchar *>(picture.Image().constBits())), picture.Width(),
        picture.Width(), picture.Height()};
}

// One axis of a copy: length pixels from source to dest, cut down to the part
// that lies inside both images.
struct TAxis {
    int32_t Source;
    int32_t Dest;
    int32_t Length;
};

inline TAxis ClipAxis(TAxis axis, int32_t sourceLimit, int32_t destLimit)
{
    const int32_t before = std::max(0, std::max(-axis.Source, -axis.Dest));
    axis.Source += before;
    axis.Dest += before;
    axis.Length = std::min(axis.Length - before, std::min(sourceLimit - axis.Source, destLimit - axis.Dest));
    return axis;
}

// glibc's wmemset fills 32-bit units with the widest stores the machine has;
// a plain loop is not vectorised at -O2.
static_assert(sizeof(wchar_t) == sizeof(QRgb));

void FillPixels(QRgb *to, QRgb colour, int32_t count)
{
    wmemset(reinterpret_cast<wchar_t *>(to), static_cast<wchar_t>(colour), count);
}

// The block loops take plain arguments, which arrive in registers: a struct
// built just before the call costs a stalled store-to-load round trip per
// tile. Strides are in pixels; source and destination never overlap.
void CopyBlock(QRgb *to, qsizetype toStride, const QRgb *from, qsizetype fromStride, int32_t width, int32_t height)
{
    for (int32_t y = 0; y < height; ++y, to += toStride, from += fromStride)
        std::memcpy(to, from, sizeof(QRgb) * static_cast<size_t>(width));
}

// Copies the pixels that are not exactly the key.
void CopyBlockUnlessKey(QRgb *to, qsizetype toStride, const QRgb *from, qsizetype fromStride, int32_t width,
    int32_t height, QRgb key)
{
    for (int32_t y = 0; y < height; ++y, to += toStride, from += fromStride)
        for (int32_t x = 0; x < width; ++x)
            if (from[x] != key)
                to[x] = from[x];
}

// Copies the runs of a bitmap that lies wholly inside the destination, from
// origin to origin: only writes, no reads of the destination.
void CopyRuns(
    QRgb *to, qsizetype toStride, const QRgb *from, qsizetype fromStride, const TPixelRun *run, const TPixelRun *end)
{
    for (; run != end; ++run)
        std::memcpy(to + run->Row * toStride + run->Start, from + run->Row * fromStride + run->Start,
            sizeof(QRgb) * static_cast<size_t>(run->Length));
}

// ---- Text

// A glyph of the face as Qt draws it: its pixels, relative to the point on
// the baseline where it is drawn.
using TGlyphMask = std::vector<TPixelRun>;

// A text laid out: its glyphs and where each goes, from the left end of the
// baseline, and the width of its cells.
struct TLayout {
    struct TPlaced {
        quint32 Glyph;
        // In 1/64 pixel, as Qt places glyphs.
        int64_t X;
    };
    std::vector<TPlaced> Glyphs;
    qreal Width = 0;
};

// Pixels of room around a glyph drawn on its own: glyphs may reach far
// beyond their advance.
constexpr int32_t GlyphMargin = 64;

// Draws a glyph on its own with Qt, at the fraction of a pixel right of the
// origin that it has in its text, and keeps the pixels that Qt sets.
TGlyphMask DrawGlyph(const QRawFont &font, quint32 glyph, int32_t sixtyFourths)
{
    QImage scratch(2 * GlyphMargin, 2 * GlyphMargin, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    QPainter painter(&scratch);
    painter.setPen(Qt::black);
    painter.drawGlyphRun(QPointF(GlyphMargin + sixtyFourths / 64.0, GlyphMargin), run);
    painter.end();

    TGlyphMask mask;
    for (int32_t y = 0; y < scratch.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        for (int32_t x = 0; x < scratch.width();) {
            if (row[x] != qRgb(0, 0, 0)) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < scratch.width() && row[x] == qRgb(0, 0, 0))
                ++x;
            mask.push_back({y - GlyphMargin, start - GlyphMargin, x - start});
        }
    }
    return mask;
}

// Sets the pixels of a glyph, clipped to the picture.
void FillMask(const TPixels &out, int32_t x, int32_t baseline, const TGlyphMask &mask, QRgb colour)
{
    for (const TPixelRun &run : mask) {
        const int32_t y = baseline + run.Row;
        const int32_t left = std::max(x + run.Start, 0);
        const int32_t right = std::min(x + run.Start + run.Length, out.Width);
        if (y >= 0 && y < out.Height && left < right)
            FillPixels(out.At(left, y), colour, right - left);
    }
}

// Qt's layout of a text in one face, or nothing if it takes more than that
// face or more than Latin-1.
std::optional<TLayout> LayOutWithQt(const QString &text, const QFont &font, const QRawFont &face)
{
    // Qt fills the cells of each script and font of a text on its own, with
    // its own rounding; Latin-1 letters, digits and signs are all one.
    const auto latin1 = [](QChar c) { return (c >= u' ' && c <= u'~') || (c >= u'\u00a0' && c <= u'\u00ff'); };
    if (!std::all_of(text.begin(), text.end(), latin1))
        return std::nullopt;
    QTextLayout shaper(text, font);
    shaper.beginLayout();
    const QTextLine line = shaper.createLine();
    shaper.endLayout();
    const QList<QGlyphRun> runs = shaper.glyphRuns();
    if (runs.size() != 1 || runs[0].rawFont() != face)
        return std::nullopt;
    TLayout layout;
    layout.Width = line.naturalTextWidth();
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> positions = runs[0].positions();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (positions[i].y() != line.ascent())
            return std::nullopt;
        layout.Glyphs.push_back({glyphs[i], std::llround(positions[i].x() * 64)});
    }
    return layout;
}

} // namespace

// ---- Faces

// Qt's layout of a text (shaping, kerning) costs as much as a whole repaint,
// and its drawing of the glyphs as much again. So each face lays out the
// texts it writes once, keeping the few most recent (the score changes only
// when stones are removed), and keeps the pixels of each glyph as Qt draws it.
// A text then costs a look-up and a few runs of pixels, and comes out as Qt
// would draw it. Texts beyond Latin-1, or that need more than one face (a
// character the face lacks), are left to Qt.
class TCanvas::TTextFaces {
public:
    struct TFace {
        QFont Font;
        QRawFont Raw;
        int32_t Ascent = 0;
        qreal ExactAscent = 0;
        qreal ExactDescent = 0;
        std::vector<std::pair<QString, std::optional<TLayout>>> Recent;
        std::map<std::pair<quint32, int32_t>, TGlyphMask> Glyphs;

        // The layout, or nothing when the text is left to Qt.
        const std::optional<TLayout> &LayOut(const QString &text);
        const TGlyphMask &Glyph(quint32 glyph, int32_t sixtyFourths);
    };

    TFace &Face(const TFont &font);

private:
    std::map<std::pair<std::string, int32_t>, TFace> Faces_;
};

TCanvas::TTextFaces::TFace &TCanvas::TTextFaces::Face(const TFont &font)
{
    const auto key = std::make_pair(font.Name, font.Height);
    if (const auto found = Faces_.find(key); found != Faces_.end())
        return found->second;
    TFace &face = Faces_[key];
    face.Font = MatchFont(font);
    face.Raw = QRawFont::fromFont(face.Font);
    const QFontMetricsF exact(face.Font);
    face.Ascent = QFontMetrics(face.Font).ascent();
    face.ExactAscent = exact.ascent();
    face.ExactDescent = exact.descent();
    return face;
}

const std::optional<TLayout> &TCanvas::TTextFaces::TFace::LayOut(const QString &text)
{
    constexpr size_t Kept = 16;
    for (const auto &[known, layout] : Recent)
        if (known == text)
            return layout;
    if (Recent.size() == Kept)
        Recent.erase(Recent.begin());
    Recent.emplace_back(text, LayOutWithQt(text, Font, Raw));
    return Recent.back().second;
}

const TGlyphMask &TCanvas::TTextFaces::TFace::Glyph(quint32 glyph, int32_t sixtyFourths)
{
    const auto key = std::make_pair(glyph, sixtyFourths);
    if (const auto found = Glyphs.find(key); found != Glyphs.end())
        return found->second;
    return Glyphs.emplace(key, DrawGlyph(Raw, glyph, sixtyFourths)).first->second;
}

// ---- The canvas

TCanvas::TCanvas(TBitmap &picture)
    : Picture_(picture)
    , Faces_(std::make_unique<TTextFaces>())
{
}

TCanvas::~TCanvas() = default;

QImage &TCanvas::Image() const
{
    return Picture_.Image_;
}

void TCanvas::Changed() const
{
    ++ChangeCount_;
    if (OnChange)
        OnChange();
}

void TCanvas::FillRect(const TRect &rect)
{
    if (Brush.Style == TBrushStyle::Clear)
        return;
    const TPixels out = WritablePixels(Image(), Picture_);
    const int32_t left = std::max(rect.Left, 0);
    const int32_t right = std::min(rect.Right, out.Width);
    const int32_t top = std::max(rect.Top, 0);
    const int32_t bottom = std::min(rect.Bottom, out.Height);
    if (left >= right || top >= bottom)
        return;
    for (int32_t y = top; y < bottom; ++y)
        FillPixels(out.At(left, y), Rgb(Brush.Color), right - left);
    Changed();
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect)
{
    assert(dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height());
    const TPixels out = WritablePixels(Image(), Picture_);
    const TPixels in = &source == this ? out : ReadablePixels(source.Picture_);
    const TAxis across = ClipAxis({sourceRect.Left, dest.Left, std::min(dest.Width(), sourceRect.Width())},
        in.Width, out.Width);
    const TAxis down = ClipAxis({sourceRect.Top, dest.Top, std::min(dest.Height(), sourceRect.Height())},
        in.Height, out.Height);
    if (across.Length <= 0 || down.Length <= 0)
        return;
    // Rows run downward, or upward when a canvas copies onto itself lower
    // down, so that no row is overwritten before it is read.
    const bool upward = &source == this && down.Dest > down.Source;
    for (int32_t i = 0; i < down.Length; ++i) {
        const int32_t row = upward ? down.Length - 1 - i : i;
        std::memmove(out.At(across.Dest, down.Dest + row), in.At(across.Source, down.Source + row),
            across.Length * sizeof(QRgb));
    }
    Changed();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap &bitmap)
{
    if (&bitmap == &Picture_) {
        DrawCopyOf(x, y, bitmap);
        return;
    }
    const TPixels out = WritablePixels(Image(), Picture_);
    const TPixels in = ReadablePixels(bitmap);
    const TAxis across = ClipAxis({0, x, bitmap.Width()}, in.Width, out.Width);
    const TAxis down = ClipAxis({0, y, bitmap.Height()}, in.Height, out.Height);
    if (across.Length <= 0 || down.Length <= 0)
        return;
    QRgb *to = out.At(across.Dest, down.Dest);
    const QRgb *from = in.At(across.Source, down.Source);
    if (!bitmap.Transparent()) {
        CopyBlock(to, out.Stride, from, in.Stride, across.Length, down.Length);
    } else if (across.Length == in.Width && down.Length == in.Height) {
        // Drawn whole, as tiles are: only the bitmap's own pixels are copied.
        const std::vector<TPixelRun> &runs = bitmap.OpaqueRuns();
        CopyRuns(to, out.Stride, from, in.Stride, runs.data(), runs.data() + runs.size());
    } else {
        CopyBlockUnlessKey(to, out.Stride, from, in.Stride, across.Length, down.Length, Rgb(bitmap.TransparentColor()));
    }
    Changed();
}

// A bitmap drawn onto itself is drawn from a copy, so that no pixel is read
// after it has been overwritten.
void TCanvas::DrawCopyOf(int32_t x, int32_t y, const TBitmap &bitmap)
{
    TBitmap copy;
    copy.SetSize(bitmap.Width(), bitmap.Height());
    copy.Canvas().CopyRect({0, 0, bitmap.Width(), bitmap.Height()}, bitmap.Canvas(),
        {0, 0, bitmap.Width(), bitmap.Height()});
    copy.SetTransparentColor(bitmap.TransparentColor());
    copy.SetTransparent(bitmap.Transparent());
    Draw(x, y, copy);
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string &text)
{
    if (Image().isNull() || text.empty())
        return;
    TTextFaces::TFace &face = Faces_->Face(Font);
    const QString string = QString::fromStdString(text);
    const std::optional<TLayout> &layout = face.LayOut(string);
    if (!layout) {
        PaintText(x, y, string);
        return;
    }
    const int32_t baseline = y + face.Ascent;
    const TPixels out = WritablePixels(Image(), Picture_);
    if (Brush.Style == TBrushStyle::Solid) {
        // The cells as Qt fills them: from the exact ascent above the
        // baseline to the exact descent below it, each edge rounded to the
        // nearest pixel edge.
        const int32_t top = std::max<int32_t>(std::lround(baseline - face.ExactAscent), 0);
        const int32_t bottom = std::min<int32_t>(std::lround(baseline + face.ExactDescent), out.Height);
        const int32_t left = std::max(x, 0);
        const int32_t right = std::min<int32_t>(std::lround(x + layout->Width), out.Width);
        for (int32_t row = top; row < bottom && left < right; ++row)
            FillPixels(out.At(left, row), Rgb(Brush.Color), right - left);
    }
    for (const TLayout::TPlaced &placed : layout->Glyphs) {
        // Whole pixels and the remaining 64ths; the shift rounds down.
        const int64_t whole = placed.X >> 6;
        const TGlyphMask &mask = face.Glyph(placed.Glyph, static_cast<int32_t>(placed.X - whole * 64));
        FillMask(out, x + static_cast<int32_t>(whole), baseline, mask, Rgb(Font.Color));
    }
    Changed();
}

void TCanvas::PaintText(int32_t x, int32_t y, const QString &text)
{
    const TTextFaces::TFace &face = Faces_->Face(Font);
    QPainter painter(&Image());
    painter.setFont(face.Font);
    // Qt's opaque mode fills exactly the cells, ascent plus descent high.
    if (Brush.Style == TBrushStyle::Solid) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QColor(Rgb(Brush.Color)));
    }
    painter.setPen(QColor(Rgb(Font.Color)));
    painter.drawText(x, y + face.Ascent, text);
    painter.end();
    Changed();
}

#include "TCanvas.h"

#include "FontMatch.h"
#include "TBitmap.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

QRgb Rgb(TColor colour)
{
    return qRgb(colour.Red, colour.Green, colour.Blue);
}

// A block of width x height pixels from (sx, sy) of one image to (dx, dy) of
// another, cut down to the part that lies inside both.
struct TSpan {
    int32_t SourceX, SourceY, DestX, DestY, Width, Height;
};

// Moves the start of one axis of a span forward past negative coordinates and
// shortens it to end inside both images.
void ClipAxis(int32_t &source, int32_t &dest, int32_t &length, int32_t sourceLimit, int32_t destLimit)
{
    const int32_t before = std::max({0, -source, -dest});
    source += before;
    dest += before;
    length = std::min({length - before, sourceLimit - source, destLimit - dest});
}

TSpan ClipSpan(TSpan span, const QImage &source, const QImage &dest)
{
    ClipAxis(span.SourceX, span.DestX, span.Width, source.width(), dest.width());
    ClipAxis(span.SourceY, span.DestY, span.Height, source.height(), dest.height());
    return span;
}

// The rows of an RGB32 image, found once per operation: QImage::scanLine
// checks for sharing on every call.
struct TRows {
    uchar *Bits;
    qsizetype Stride;

    QRgb *At(int32_t y) const { return reinterpret_cast<QRgb *>(Bits + y * Stride); }
};

TRows WritableRows(QImage &image)
{
    return {image.bits(), image.bytesPerLine()};
}

TRows ReadableRows(const QImage &image)
{
    return {const_cast<uchar *>(image.constBits()), image.bytesPerLine()};
}

// Four pixels, so that the loops over a tile's row work in vector registers.
using TQuad = uint32_t __attribute__((vector_size(16)));

// A tile row is too short for a call to memcpy to pay.
void CopyPixels(QRgb *to, const QRgb *from, int32_t count)
{
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        TQuad quad;
        std::memcpy(&quad, from + i, sizeof quad);
        std::memcpy(to + i, &quad, sizeof quad);
    }
    for (; i < count; ++i)
        to[i] = from[i];
}

// Copies the pixels that are not exactly the key.
void CopyUnlessKey(QRgb *to, const QRgb *from, int32_t count, QRgb key)
{
    const TQuad keys = {key, key, key, key};
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        TQuad in, out;
        std::memcpy(&in, from + i, sizeof in);
        std::memcpy(&out, to + i, sizeof out);
        const TQuad keep = in == keys;
        out = (out & keep) | (in & ~keep);
        std::memcpy(to + i, &out, sizeof out);
    }
    for (; i < count; ++i)
        if (from[i] != key)
            to[i] = from[i];
}

} // namespace

struct TCanvas::TTextFace {
    std::string Name;
    int32_t Height;
    QFont Font;
    int32_t Ascent;
    int32_t CellHeight;
};

TCanvas::TCanvas(QImage *image)
    : Image_(image)
{
}

TCanvas::~TCanvas() = default;

const TCanvas::TTextFace &TCanvas::Face()
{
    if (!Face_ || Face_->Name != Font.Name || Face_->Height != Font.Height) {
        const QFont font = MatchFont(Font);
        const QFontMetrics metrics(font);
        Face_.reset(new TTextFace {Font.Name, Font.Height, font, metrics.ascent(), metrics.ascent() + metrics.descent()});
    }
    return *Face_;
}

void TCanvas::Changed() const
{
    if (OnChange)
        OnChange();
}

void TCanvas::FillRect(const TRect &rect)
{
    if (Brush.Style == TBrushStyle::Clear)
        return;
    const int32_t left = std::max(rect.Left, 0);
    const int32_t right = std::min(rect.Right, Image_->width());
    const int32_t top = std::max(rect.Top, 0);
    const int32_t bottom = std::min(rect.Bottom, Image_->height());
    if (left >= right || top >= bottom)
        return;
    const TRows rows = WritableRows(*Image_);
    QRgb *first = rows.At(top) + left;
    std::fill(first, first + (right - left), Rgb(Brush.Color));
    // The other rows copy the first: a block copy is much faster than filling.
    for (int32_t y = top + 1; y < bottom; ++y)
        std::memcpy(rows.At(y) + left, first, (right - left) * sizeof(QRgb));
    Changed();
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect)
{
    assert(dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height());
    const TSpan span = ClipSpan({sourceRect.Left, sourceRect.Top, dest.Left, dest.Top,
                                    std::min(dest.Width(), sourceRect.Width()),
                                    std::min(dest.Height(), sourceRect.Height())},
        *source.Image_, *Image_);
    if (span.Width <= 0 || span.Height <= 0)
        return;
    const TRows out = WritableRows(*Image_);
    const TRows in = ReadableRows(*source.Image_);
    // Rows run downward, or upward when a canvas copies onto itself lower
    // down, so that no row is overwritten before it is read.
    const bool upward = source.Image_ == Image_ && span.DestY > span.SourceY;
    for (int32_t i = 0; i < span.Height; ++i) {
        const int32_t row = upward ? span.Height - 1 - i : i;
        std::memmove(out.At(span.DestY + row) + span.DestX, in.At(span.SourceY + row) + span.SourceX,
            span.Width * sizeof(QRgb));
    }
    Changed();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap &bitmap)
{
    const TSpan span = ClipSpan({0, 0, x, y, bitmap.Width(), bitmap.Height()}, bitmap.Image(), *Image_);
    if (span.Width <= 0 || span.Height <= 0)
        return;
    const TRows out = WritableRows(*Image_);
    const TRows in = ReadableRows(bitmap.Image());
    for (int32_t row = 0; row < span.Height; ++row) {
        const QRgb *from = in.At(span.SourceY + row) + span.SourceX;
        QRgb *to = out.At(span.DestY + row) + span.DestX;
        if (bitmap.Transparent())
            CopyUnlessKey(to, from, span.Width, Rgb(bitmap.TransparentColor()));
        else
            CopyPixels(to, from, span.Width);
    }
    Changed();
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string &text)
{
    if (Image_->isNull() || text.empty())
        return;
    const TTextFace &face = Face();
    const QString string = QString::fromStdString(text);
    QPainter painter(Image_);
    painter.setFont(face.Font);
    // Qt's opaque mode fills exactly the cells, ascent plus descent high.
    if (Brush.Style == TBrushStyle::Solid) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QColor(Rgb(Brush.Color)));
    }
    painter.setPen(QColor(Rgb(Font.Color)));
    painter.drawText(x, y + face.Ascent, string);
    painter.end();
    Changed();
}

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

} // namespace

TCanvas::TCanvas(QImage *image)
    : Image_(image)
{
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
    const QRgb colour = Rgb(Brush.Color);
    for (int32_t y = top; y < bottom; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(Image_->scanLine(y));
        std::fill(line + left, line + right, colour);
    }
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
    const QImage &from = *source.Image_;
    // Rows run downward, or upward when a canvas copies onto itself lower
    // down, so that no row is overwritten before it is read.
    const bool upward = &from == Image_ && span.DestY > span.SourceY;
    for (int32_t i = 0; i < span.Height; ++i) {
        const int32_t row = upward ? span.Height - 1 - i : i;
        const QRgb *in = reinterpret_cast<const QRgb *>(from.constScanLine(span.SourceY + row)) + span.SourceX;
        QRgb *out = reinterpret_cast<QRgb *>(Image_->scanLine(span.DestY + row)) + span.DestX;
        std::memmove(out, in, span.Width * sizeof(QRgb));
    }
    Changed();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap &bitmap)
{
    const TSpan span = ClipSpan({0, 0, x, y, bitmap.Width(), bitmap.Height()}, bitmap.Image(), *Image_);
    if (span.Width <= 0 || span.Height <= 0)
        return;
    const bool transparent = bitmap.Transparent();
    const QRgb key = Rgb(bitmap.TransparentColor());
    for (int32_t row = 0; row < span.Height; ++row) {
        const QRgb *in = reinterpret_cast<const QRgb *>(bitmap.Image().constScanLine(span.SourceY + row)) + span.SourceX;
        QRgb *out = reinterpret_cast<QRgb *>(Image_->scanLine(span.DestY + row)) + span.DestX;
        if (!transparent) {
            std::memmove(out, in, span.Width * sizeof(QRgb));
            continue;
        }
        for (int32_t i = 0; i < span.Width; ++i)
            out[i] = in[i] == key ? out[i] : in[i];
    }
    Changed();
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string &text)
{
    if (Image_->isNull() || text.empty())
        return;
    const QFont font = MatchFont(Font);
    const QString string = QString::fromStdString(text);
    QPainter painter(Image_);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    if (Brush.Style == TBrushStyle::Solid)
        painter.fillRect(x, y, metrics.horizontalAdvance(string), metrics.ascent() + metrics.descent(), QColor(Rgb(Brush.Color)));
    painter.setPen(QColor(Rgb(Font.Color)));
    painter.drawText(x, y + metrics.ascent(), string);
    painter.end();
    Changed();
}

#include "toolkit/TCanvas.h"

#include "toolkit/qt/QtBitmap.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/ScreenText.h"

#include <QFontMetrics>

#include <cassert>

namespace {

QColor ColorOf(TColor colour) { return {colour.Red, colour.Green, colour.Blue}; }

} // namespace

void TCanvas::FillRect(const TRect &rect)
{
    QPainter *painter = PainterOf(picture_);
    if (Brush.Style == TBrushStyle::Clear || !painter)
        return;
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(rect.Left, rect.Top, rect.Width(), rect.Height(), ColorOf(Brush.Color));
    picture_.Changed();
}

void TCanvas::CopyRect(const TRect &dest, const TCanvas &source, const TRect &sourceRect)
{
    assert(dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height());
    // Held by value: when the source is this picture, the painter gives the
    // picture pixels of its own before it writes, and the copy keeps the
    // pixels as they were.
    const QImage from = ImageOf(source.picture_);
    // Only the part of the source rectangle that lies on the source picture
    // is copied, to where it falls in dest.
    const QRect wanted(sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height());
    const QRect part = wanted.intersected(from.rect());
    QPainter *painter = PainterOf(picture_);
    if (part.isEmpty() || !painter)
        return;
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(
        QPoint(dest.Left + part.left() - wanted.left(), dest.Top + part.top() - wanted.top()), from, part);
    picture_.Changed();
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap &bitmap)
{
    const QImage image = DrawnImageOf(bitmap);
    QPainter *painter = PainterOf(picture_);
    if (!painter)
        return;
    // The keyed image's alpha is only ever 0 or 255, so drawing it over the
    // picture is exact.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->drawImage(x, y, image);
    picture_.Changed();
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string &text)
{
    QPainter *painter = PainterOf(picture_);
    if (!painter || text.empty())
        return;
    const QFont font = MatchFont(Font);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setFont(font);
    // Qt's opaque mode fills exactly the cells, ascent plus descent high.
    painter->setBackgroundMode(Brush.Style == TBrushStyle::Solid ? Qt::OpaqueMode : Qt::TransparentMode);
    painter->setBackground(ColorOf(Brush.Color));
    painter->setPen(ColorOf(Font.Color));
    painter->drawText(x, y + QFontMetrics(font).ascent(), ScreenText(text));
    picture_.Changed();
}

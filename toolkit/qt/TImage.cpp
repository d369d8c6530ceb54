#include "toolkit/DevicePixels.h"
#include "toolkit/qt/QtImage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

QRectF ShownPictureRect(QPointF corner, QSizeF shown, double ratio)
{
    const QPointF origin(FirstDevicePixel(corner.x(), ratio) / ratio - corner.x(),
        FirstDevicePixel(corner.y(), ratio) / ratio - corner.y());
    return {origin, shown * (PixelBlock(ratio) / ratio)};
}

std::unique_ptr<TImageView> MakeImageView(TImage &image) { return std::make_unique<TQtImageView>(image); }

bool TQtImageView::Repaint()
{
    if (!control_)
        return false;
    control_->RepaintSoon();
    return true;
}

TImageControl::TImageControl(TImage &image)
    : image_(image)
{
    // Presses reach the control through its window (eventFilter), so that
    // those Qt rounds to beyond the window's last logical pixel still count.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    FitToScreen();
}

void TImageControl::RepaintSoon() { update(); }

void TImageControl::FitToScreen()
{
    const double ratio = devicePixelRatioF();
    setFixedSize(ControlLength(image_.Width(), ratio), ControlLength(image_.Height(), ratio));
}

void TImageControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FitToScreen();
    if (QWindow *window = this->window()->windowHandle())
        connect(window, &QWindow::screenChanged, this, &TImageControl::FitToScreen, Qt::UniqueConnection);
    window()->installEventFilter(this);
}

void TImageControl::paintEvent(QPaintEvent *)
{
    image_.Painted();
    QPainter painter(this);
    const TBitmap *picture = image_.Picture();
    if (!picture || picture->Pixels().empty()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // The picture's own pixels, opaque RGB32 as Qt takes them.
    const QImage shown(reinterpret_cast<const uchar *>(picture->Pixels().data()), picture->Width(), picture->Height(),
        picture->Width() * 4, QImage::Format_RGB32);
    const TRect part = image_.ShownPart();
    const TSize size = image_.ShownSize();
    const QRectF at = ShownPictureRect(
        QPointF(mapTo(window(), QPoint(0, 0))), QSizeF(size.Width, size.Height), devicePixelRatioF());
    // At a whole scale the picture covers the control; at a fractional one a
    // sliver beside it shows the background.
    if (!at.contains(QRectF(rect())))
        painter.fillRect(rect(), palette().window());
    // Unsmoothed, QPainter samples the nearest picture pixel: each becomes a
    // solid block of device pixels.
    painter.drawImage(at, shown, QRectF(part.Left, part.Top, part.Width(), part.Height()));
}

bool TImageControl::eventFilter(QObject *watched, QEvent *event)
{
    // The window hears every press on its client area once: a double click's
    // second press comes as MouseButtonDblClick alone. Its scene position is
    // the unrounded one, in the window's logical pixels.
    if (watched != window() || !image_.OnMouseDown || !isVisible()
        || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick))
        return false;
    const QPointF at = static_cast<QMouseEvent *>(event)->scenePosition();
    const QPointF corner(mapTo(window(), QPoint(0, 0)));
    if (at.x() < corner.x() || at.x() >= corner.x() + width() || at.y() < corner.y() || at.y() >= corner.y() + height())
        return false;
    image_.Press(at.x(), at.y(), corner.x(), corner.y(), devicePixelRatioF());
    return true;
}

#include "toolkit/TImage.h"

#include "toolkit/DevicePixels.h"
#include "toolkit/qt/QtBitmap.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

QRectF ShownPictureRect(QPointF corner, QSizeF shown, double ratio)
{
    const QPointF origin(FirstDevicePixel(corner.x(), ratio) / ratio - corner.x(),
        FirstDevicePixel(corner.y(), ratio) / ratio - corner.y());
    return {origin, shown * (PixelBlock(ratio) / ratio)};
}

TImage::TImage(int32_t width, int32_t height, QWidget *parent)
    : QWidget(parent)
    , width_(width)
    , height_(height)
{
    // Presses reach the control through its window (eventFilter), so that
    // those Qt rounds to beyond the window's last logical pixel still count.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    FitToScreen();
}

void TImage::FitToScreen()
{
    const double ratio = devicePixelRatioF();
    setFixedSize(ControlLength(width_, ratio), ControlLength(height_, ratio));
}

void TImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FitToScreen();
    if (QWindow *window = this->window()->windowHandle())
        connect(window, &QWindow::screenChanged, this, &TImage::FitToScreen, Qt::UniqueConnection);
    window()->installEventFilter(this);
}
void TImage::Adopt(std::unique_ptr<TBitmap> picture)
{
    picture_ = std::move(picture);
    canvas_ = std::make_unique<TCanvas>(*picture_);
    picture_->OnChange = [this] {
        if (!repaintRequested_) {
            repaintRequested_ = true;
            update();
        }
    };
    update();
}

TCanvas &TImage::Canvas()
{
    if (!picture_) {
        auto picture = std::make_unique<TBitmap>();
        picture->SetSize(width_, height_);
        Adopt(std::move(picture));
    }
    return *canvas_;
}

void TImage::LoadPicture(const std::string &path)
{
    auto picture = std::make_unique<TBitmap>();
    picture->LoadFromFile(path);
    Adopt(std::move(picture));
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    repaintRequested_ = false;
    QPainter painter(this);
    if (!picture_) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const QImage &image = ImageOf(*picture_);
    const QSizeF shown = stretch_ ? QSizeF(width_, height_) : QSizeF(image.size());
    const QRectF at = ShownPictureRect(QPointF(mapTo(window(), QPoint(0, 0))), shown, devicePixelRatioF());
    // At a whole scale the picture covers the control; at a fractional one a
    // sliver beside it shows the background.
    if (!at.contains(QRectF(rect())))
        painter.fillRect(rect(), palette().window());
    // Unsmoothed, QPainter samples the nearest picture pixel: each becomes a
    // solid block of device pixels.
    painter.drawImage(at, image);
}

bool TImage::eventFilter(QObject *watched, QEvent *event)
{
    // The window hears every press on its client area once: a double click's
    // second press comes as MouseButtonDblClick alone. Its scene position is
    // the unrounded one, in the window's logical pixels.
    if (watched != window() || !OnMouseDown || !isVisible()
        || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick))
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    const QPointF at = press->scenePosition();
    const QPointF corner(mapTo(window(), QPoint(0, 0)));
    if (at.x() < corner.x() || at.x() >= corner.x() + width() || at.y() < corner.y() || at.y() >= corner.y() + height())
        return false;
    const double ratio = devicePixelRatioF();
    OnMouseDown(PicturePixelAt(at.x(), corner.x(), ratio), PicturePixelAt(at.y(), corner.y(), ratio));
    return true;
}

#include "toolkit/DevicePixels.h"
#include "toolkit/qt/QtImage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

// Guarded: a window that is destroyed first takes its child controls along.
struct TImage::TControlHandle {
    QPointer<TImageControl> Control;
};

QRectF ShownPictureRect(QPointF corner, QSizeF shown, double ratio)
{
    const QPointF origin(FirstDevicePixel(corner.x(), ratio) / ratio - corner.x(),
        FirstDevicePixel(corner.y(), ratio) / ratio - corner.y());
    return {origin, shown * (PixelBlock(ratio) / ratio)};
}

TImage::TImage(int32_t width, int32_t height)
    : width_(width)
    , height_(height)
    , control_(std::make_unique<TControlHandle>())
{
    control_->Control = new TImageControl(*this);
}

TImage::~TImage()
{
    if (control_->Control)
        delete control_->Control.data();
}

TImageControl &TImage::Control() const { return *control_->Control; }

void TImage::Adopt(std::unique_ptr<TBitmap> picture)
{
    picture_ = std::move(picture);
    canvas_ = std::make_unique<TCanvas>(*picture_);
    picture_->OnChange = [this] {
        if (control_->Control)
            control_->Control->RepaintSoon();
    };
    if (control_->Control)
        control_->Control->RepaintSoon();
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    if (control_->Control)
        control_->Control->RepaintSoon();
}

TImageControl::TImageControl(TImage &image)
    : image_(image)
{
    // Presses reach the control through its window (eventFilter), so that
    // those Qt rounds to beyond the window's last logical pixel still count.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    FitToScreen();
}

void TImageControl::RepaintSoon()
{
    shownStale_ = true;
    if (!repaintRequested_) {
        repaintRequested_ = true;
        update();
    }
}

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
    repaintRequested_ = false;
    QPainter painter(this);
    TBitmap *picture = image_.Picture();
    if (!picture) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    if (shownStale_ || shown_.width() != picture->Width() || shown_.height() != picture->Height()) {
        shown_ = QImage(picture->Width(), picture->Height(), QImage::Format_RGB32);
        const std::span<const uint32_t> pixels = picture->Pixels();
        auto *into = reinterpret_cast<uint32_t *>(shown_.bits());
        for (size_t i = 0; i < pixels.size(); ++i)
            into[i] = pixels[i] | 0xFF000000;
        shownStale_ = false;
    }
    const QImage &shownImage = shown_;
    const QSizeF shown = image_.Stretch() ? QSizeF(image_.Width(), image_.Height()) : QSizeF(shownImage.size());
    const QRectF at = ShownPictureRect(QPointF(mapTo(window(), QPoint(0, 0))), shown, devicePixelRatioF());
    // At a whole scale the picture covers the control; at a fractional one a
    // sliver beside it shows the background.
    if (!at.contains(QRectF(rect())))
        painter.fillRect(rect(), palette().window());
    // Unsmoothed, QPainter samples the nearest picture pixel: each becomes a
    // solid block of device pixels.
    painter.drawImage(at, shownImage);
}

bool TImageControl::eventFilter(QObject *watched, QEvent *event)
{
    // The window hears every press on its client area once: a double click's
    // second press comes as MouseButtonDblClick alone. Its scene position is
    // the unrounded one, in the window's logical pixels.
    if (watched != window() || !image_.OnMouseDown || !isVisible()
        || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick))
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    const QPointF at = press->scenePosition();
    const QPointF corner(mapTo(window(), QPoint(0, 0)));
    if (at.x() < corner.x() || at.x() >= corner.x() + width() || at.y() < corner.y() || at.y() >= corner.y() + height())
        return false;
    const double ratio = devicePixelRatioF();
    image_.OnMouseDown(PicturePixelAt(at.x(), corner.x(), ratio), PicturePixelAt(at.y(), corner.y(), ratio));
    return true;
}

#include "toolkit/TImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

#include <cmath>

TImage::TImage(int32_t width, int32_t height, QWidget *parent)
    : QWidget(parent)
    , Width_(width)
    , Height_(height)
{
    FitToScreen();
}

int32_t TImage::PixelScale() const
{
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(devicePixelRatioF())));
}

void TImage::FitToScreen()
{
    // Logical pixels are device pixels divided by the screen's scale.
    const qreal logical = PixelScale() / devicePixelRatioF();
    setFixedSize(static_cast<int>(std::ceil(Width_ * logical - 1e-6)),
        static_cast<int>(std::ceil(Height_ * logical - 1e-6)));
}

QPointF TImage::PictureOrigin() const
{
    // At a fractional scale the control may start inside a device pixel; the
    // picture starts on the next whole one, so no row or column is cut.
    const qreal dpr = devicePixelRatioF();
    const QPointF origin = QPointF(mapTo(window(), QPoint(0, 0))) * dpr;
    return {(std::ceil(origin.x() - 1e-6) - origin.x()) / dpr, (std::ceil(origin.y() - 1e-6) - origin.y()) / dpr};
}

void TImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FitToScreen();
    if (QWindow *window = this->window()->windowHandle()) {
        connect(window, &QWindow::screenChanged, this, &TImage::FitToScreen, Qt::UniqueConnection);
        window->installEventFilter(this);
    }
}

void TImage::Adopt(std::unique_ptr<TBitmap> picture)
{
    Picture_ = std::move(picture);
    // One repaint request per batch of drawing: a repaint of the play area is
    // some two hundred operations, and each request costs Qt a region update.
    Picture_->Canvas().OnChange = [this] {
        if (!RepaintRequested_) {
            RepaintRequested_ = true;
            update();
        }
    };
    update();
}

TCanvas &TImage::Canvas()
{
    if (!Picture_) {
        auto picture = std::make_unique<TBitmap>();
        picture->SetSize(Width_, Height_);
        Adopt(std::move(picture));
    }
    return Picture_->Canvas();
}

void TImage::LoadPicture(const std::string &path)
{
    auto picture = std::make_unique<TBitmap>();
    picture->LoadFromFile(path);
    Adopt(std::move(picture));
}

void TImage::SetStretch(bool stretch)
{
    Stretch_ = stretch;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    RepaintRequested_ = false;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!Picture_)
        return;
    // Without smooth transformation QPainter samples the nearest picture
    // pixel, so each one becomes a solid block of PixelScale device pixels.
    const QImage &image = Picture_->Image();
    const qreal logical = PixelScale() / devicePixelRatioF();
    const QSizeF shown = Stretch_ ? QSizeF(Width_, Height_) : QSizeF(image.size());
    painter.drawImage(QRectF(PictureOrigin(), shown * logical), image);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (!OnMouseDown)
        return;
    QPointF position = event->position();
    if (WindowPress_ && WindowPress_->Time == event->timestamp())
        position = WindowPress_->Position - QPointF(mapTo(window(), QPoint(0, 0)));
    const QPointF at = (position - PictureOrigin()) * devicePixelRatioF() / PixelScale();
    OnMouseDown(static_cast<int32_t>(std::floor(at.x())), static_cast<int32_t>(std::floor(at.y())));
}

bool TImage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto *press = static_cast<QMouseEvent *>(event);
        WindowPress_ = TWindowPress {press->position(), press->timestamp()};
    }
    return QWidget::eventFilter(watched, event);
}


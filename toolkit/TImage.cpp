#include "toolkit/TImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

TImage::TImage(int32_t width, int32_t height, QWidget *parent)
    : QWidget(parent)
    , width_(width)
    , height_(height)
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
    setFixedSize(
        static_cast<int>(std::ceil(width_ * logical - 1e-6)), static_cast<int>(std::ceil(height_ * logical - 1e-6)));
}

QPointF TImage::PictureOrigin() const
{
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
    painter.fillRect(rect(), palette().window());
    if (!picture_)
        return;
    // Unsmoothed, QPainter samples the nearest picture pixel: each becomes a
    // solid block of device pixels.
    const QImage &image = picture_->Image();
    const qreal logical = PixelScale() / devicePixelRatioF();
    const QSizeF shown = stretch_ ? QSizeF(width_, height_) : QSizeF(image.size());
    painter.drawImage(QRectF(PictureOrigin(), shown * logical), image);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (!OnMouseDown)
        return;
    QPointF position = event->position();
    if (windowPress_ && windowPress_->second == event->timestamp())
        position = windowPress_->first - QPointF(mapTo(window(), QPoint(0, 0)));
    const QPointF at = (position - PictureOrigin()) * devicePixelRatioF() / PixelScale();
    OnMouseDown(static_cast<int32_t>(std::floor(at.x())), static_cast<int32_t>(std::floor(at.y())));
}

bool TImage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto *press = static_cast<QMouseEvent *>(event);
        windowPress_ = {press->position(), press->timestamp()};
    }
    return QWidget::eventFilter(watched, event);
}

#include "TImage.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TImage::TImage(int32_t width, int32_t height, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(width, height);
}

void TImage::Adopt(std::unique_ptr<TBitmap> picture)
{
    Picture_ = std::move(picture);
    Picture_->Canvas().OnChange = [this] { update(); };
    update();
}

TCanvas &TImage::Canvas()
{
    if (!Picture_) {
        auto picture = std::make_unique<TBitmap>();
        picture->SetSize(width(), height());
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
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!Picture_)
        return;
    if (Stretch_)
        painter.drawImage(rect(), Picture_->Image());
    else
        painter.drawImage(0, 0, Picture_->Image());
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (OnMouseDown)
        OnMouseDown(static_cast<int32_t>(std::floor(event->position().x())),
            static_cast<int32_t>(std::floor(event->position().y())));
}

/*
 * Holds a bitmap as the control's picture and turns drawing into it into Qt repaints. Each new
 * picture goes through Adopt, which hooks its canvas so that a change calls update; Qt later calls
 * paintEvent, which copies the bitmap to the screen. The hook sets RepaintRequested_ and the paint
 * clears it.
 */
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
    // One repaint request per batch of drawing: a repaint of the play area is
    // some two hundred operations, and each request costs Qt a region update.
    Picture_->Canvas().OnChange = [this] {
        if (!RepaintRequested_) {
            RepaintRequested_ = true;
            update();
        }
    };
    // Swapping the picture fires no OnChange, so the repaint is requested here.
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
    // Left set, this would keep the canvas hook from requesting another repaint.
    RepaintRequested_ = false;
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
    // floor takes -0.5 to -1, where a bare cast would give 0.
    if (OnMouseDown)
        OnMouseDown(static_cast<int32_t>(std::floor(event->position().x())),
            static_cast<int32_t>(std::floor(event->position().y())));
}

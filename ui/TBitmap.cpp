/*
 * Keeps a picture as 32-bit pixels with a canvas that draws straight into it; resizing or loading
 * replaces the pixels, updates the stored size and then notifies the canvas.
 */
#include "TBitmap.h"

#include <QPainter>

#include <stdexcept>

TBitmap::TBitmap()
    : Image_(0, 0, QImage::Format_RGB32)
    , Canvas_(&Image_)
{
}

void TBitmap::SetSize(int32_t width, int32_t height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("a bitmap cannot have a negative size");
    if (width == Width_ && height == Height_)
        return;
    Width_ = width;
    Height_ = height;
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    // The old picture stays at the top left: growing from 2 x 2 to 3 x 3 keeps four pixels and
    // leaves five white.
    if (!Image_.isNull() && !resized.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, Image_);
    }
    Image_ = std::move(resized);
    Canvas_.Changed();
}

void TBitmap::LoadFromFile(const std::string &path)
{
    QImage loaded(QString::fromStdString(path));
    // Thrown before any member changes, so a failed load keeps the old picture.
    if (loaded.isNull())
        throw std::runtime_error("cannot read the picture " + path);
    Image_ = loaded.convertToFormat(QImage::Format_RGB32);
    Width_ = Image_.width();
    Height_ = Image_.height();
    Canvas_.Changed();
}

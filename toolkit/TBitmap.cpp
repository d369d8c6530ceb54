#include "toolkit/TBitmap.h"

#include <stdexcept>

void TBitmap::SetSize(int32_t width, int32_t height)
{
    if (width < 0 || height < 0)
        throw std::invalid_argument("a bitmap cannot have a negative size");
    if (width == width_ && height == height_)
        return;
    EndPainting();
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!resized.isNull() && !image_.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image_);
    }
    width_ = width;
    height_ = height;
    image_ = std::move(resized);
    Changed();
}

void TBitmap::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    MakeKeyedImage();
}

void TBitmap::SetTransparentColor(TColor colour)
{
    transparentColor_ = colour;
    MakeKeyedImage();
}

void TBitmap::LoadFromFile(const std::string &path)
{
    QImage loaded(QString::fromStdString(path));
    if (loaded.isNull())
        throw std::runtime_error("cannot read the picture " + path);
    EndPainting();
    image_ = loaded.convertToFormat(QImage::Format_RGB32);
    width_ = image_.width();
    height_ = image_.height();
    Changed();
}

const QImage &TBitmap::Image() const
{
    EndPainting();
    return image_;
}

QPainter *TBitmap::Painter()
{
    if (image_.isNull())
        return nullptr;
    if (!painter_.isActive())
        painter_.begin(&image_);
    return &painter_;
}

void TBitmap::EndPainting() const
{
    if (painter_.isActive())
        painter_.end();
}

void TBitmap::Changed()
{
    MakeKeyedImage();
    if (OnChange)
        OnChange();
}

// Premultiplied, so that Qt draws it without converting it first: a pixel of
// alpha 255 comes out exactly as it is, and one of alpha 0 leaves the pixel
// below exactly as it was.
void TBitmap::MakeKeyedImage()
{
    if (!transparent_) {
        keyed_ = QImage();
        return;
    }
    const QRgb key = qRgb(transparentColor_.Red, transparentColor_.Green, transparentColor_.Blue);
    keyed_ = Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int32_t y = 0; y < keyed_.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(keyed_.scanLine(y));
        for (int32_t x = 0; x < keyed_.width(); ++x)
            if (row[x] == key)
                row[x] = 0;
    }
}

/*
 * Keeps a picture's pixels in an RGB32 image, with a second, keyed copy that is filled only while
 * the bitmap is transparent. PainterOf opens one painter on the image and leaves it open between
 * drawing calls; ImageOf, Resize and LoadFromFile end it before the image is read or replaced.
 * Code that has drawn calls Changed afterwards, which rebuilds the keyed copy and then runs
 * OnChange.
 */
#include "toolkit/qt/QtBitmap.h"

#include <stdexcept>

namespace {

void EndPainting(TBitmapPixels &pixels)
{
    if (pixels.Painter.isActive())
        pixels.Painter.end();
}

} // namespace

TBitmap::TBitmap()
    : pixels_(std::make_unique<TBitmapPixels>())
{
}

TBitmap::~TBitmap() = default;

void TBitmap::Resize(int32_t width, int32_t height)
{
    EndPainting(*pixels_);
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    // A width or height of zero gives a null image, which no painter can open. Old pixels stay at
    // the top left: going from 10 to 20 columns leaves columns 10 to 19 white, and shrinking
    // crops.
    if (!resized.isNull() && !pixels_->Image.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, pixels_->Image);
    }
    pixels_->Image = std::move(resized);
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
    // Only once the file has proved readable, so a failed load leaves the old picture and its open
    // painter as they were.
    EndPainting(*pixels_);
    pixels_->Image = loaded.convertToFormat(QImage::Format_RGB32);
    width_ = pixels_->Image.width();
    height_ = pixels_->Image.height();
    Changed();
}

const QImage &ImageOf(const TBitmap &bitmap)
{
    EndPainting(bitmap.Pixels());
    return bitmap.Pixels().Image;
}

const QImage &DrawnImageOf(const TBitmap &bitmap)
{
    return bitmap.Transparent() ? bitmap.Pixels().Keyed : ImageOf(bitmap);
}

QPainter *PainterOf(TBitmap &bitmap)
{
    TBitmapPixels &pixels = bitmap.Pixels();
    if (pixels.Image.isNull())
        return nullptr;
    if (!pixels.Painter.isActive())
        pixels.Painter.begin(&pixels.Image);
    return &pixels.Painter;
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
        pixels_->Keyed = QImage();
        return;
    }
    // qRgb sets alpha to 255, as the conversion from RGB32 does, so whole values can be compared:
    // red 255, green 0, blue 255 is 0xFFFF00FF in both.
    const QRgb key = qRgb(transparentColor_.Red, transparentColor_.Green, transparentColor_.Blue);
    QImage keyed = ImageOf(*this).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int32_t y = 0; y < keyed.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int32_t x = 0; x < keyed.width(); ++x)
            if (row[x] == key)
                row[x] = 0;
    }
    pixels_->Keyed = std::move(keyed);
}

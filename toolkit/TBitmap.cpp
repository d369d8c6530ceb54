#include "toolkit/TBitmap.h"

#include <QPainter>

#include <stdexcept>

TBitmap::TBitmap()
    : Image_(0, 0, QImage::Format_RGB32)
    , Canvas_(*this)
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
    if (loaded.isNull())
        throw std::runtime_error("cannot read the picture " + path);
    Image_ = loaded.convertToFormat(QImage::Format_RGB32);
    Width_ = Image_.width();
    Height_ = Image_.height();
    Canvas_.Changed();
}

const std::vector<TPixelRun> &TBitmap::OpaqueRuns() const
{
    if (RunsFound_ && RunsChangeCount_ == Canvas_.ChangeCount() && RunsKey_ == TransparentColor_)
        return Runs_;
    Runs_.clear();
    const QRgb key = qRgb(TransparentColor_.Red, TransparentColor_.Green, TransparentColor_.Blue);
    for (int32_t y = 0; y < Image_.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(Image_.constScanLine(y));
        for (int32_t x = 0; x < Image_.width();) {
            if (row[x] == key) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < Image_.width() && row[x] != key)
                ++x;
            Runs_.push_back({y, start, x - start});
        }
    }
    RunsFound_ = true;
    RunsChangeCount_ = Canvas_.ChangeCount();
    RunsKey_ = TransparentColor_;
    return Runs_;
}

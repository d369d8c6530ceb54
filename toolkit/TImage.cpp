/*
 * Keeps a picture, its canvas and the platform's view together, and turns changes into repaint
 * requests. Adopt installs a new picture with a new canvas and hooks its OnChange to
 * RequestRepaint; the view reads ShownPart and ShownSize to paint, and Painted lets the next
 * request through. Presses travel the other way, converted to picture pixels before OnMouseDown.
 */
#include "toolkit/TImage.h"

#include "toolkit/DevicePixels.h"

#include <algorithm>

TImage::TImage(int32_t width, int32_t height)
    : width_(width)
    , height_(height)
    , view_(MakeImageView(*this))
{
}

// The view goes first: it may still reach the picture as it goes.
TImage::~TImage() { view_.reset(); }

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

void TImage::Adopt(std::unique_ptr<TBitmap> picture)
{
    picture_ = std::move(picture);
    // A canvas keeps a reference to its picture, so it is replaced along with it; brush and font
    // start again from their defaults.
    canvas_ = std::make_unique<TCanvas>(*picture_);
    // One repaint request per batch of drawing: each costs the platform a
    // region update.
    picture_->OnChange = [this] { RequestRepaint(); };
    RequestRepaint();
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    RequestRepaint();
}

void TImage::RequestRepaint()
{
    // A refused request leaves the flag false, so the next change asks again.
    if (!repaintRequested_)
        repaintRequested_ = view_->Repaint();
}

TRect TImage::ShownPart() const
{
    if (!picture_)
        return {};
    if (stretch_)
        return {0, 0, picture_->Width(), picture_->Height()};
    // A 100 x 50 picture in an 80 x 60 control shows its left 80 x 50.
    return {0, 0, std::min(picture_->Width(), width_), std::min(picture_->Height(), height_)};
}

TSize TImage::ShownSize() const
{
    if (!picture_)
        return {};
    if (stretch_)
        return {width_, height_};
    const TRect part = ShownPart();
    return {part.Width(), part.Height()};
}

void TImage::Press(double x, double y, double cornerX, double cornerY, double ratio) const
{
    if (OnMouseDown)
        OnMouseDown(PicturePixelAt(x, cornerX, ratio), PicturePixelAt(y, cornerY, ratio));
}

void TImage::Press(double x, double y, double cornerX, double cornerY, double ratio, int32_t block) const
{
    if (OnMouseDown)
        OnMouseDown(PicturePixelAt(x, cornerX, ratio, block), PicturePixelAt(y, cornerY, ratio, block));
}

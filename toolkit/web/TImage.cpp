#include "toolkit/DevicePixels.h"
#include "toolkit/web/WebBitmap.h"
#include "toolkit/web/WebImage.h"
#include "toolkit/web/WebPage.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, PutPicture, (const uint32_t *pixels, int width, int height), {
    LumaroPage.paint(HEAPU8, pixels, width, height);
});
// clang-format on

} // namespace

struct TImage::TControlHandle {
    std::unique_ptr<TImageControl> Control;
};

TImage::TImage(int32_t width, int32_t height)
    : width_(width)
    , height_(height)
    , control_(std::make_unique<TControlHandle>())
{
    control_->Control = std::make_unique<TImageControl>(*this);
}

TImage::~TImage()
{
    if (ShownOnPage() == control_->Control.get())
        ShowOnPage(nullptr);
}

TImageControl &TImage::Control() const { return *control_->Control; }

void TImage::Adopt(std::unique_ptr<TBitmap> picture)
{
    picture_ = std::move(picture);
    canvas_ = std::make_unique<TCanvas>(*picture_);
    picture_->OnChange = [this] { control_->Control->RepaintSoon(); };
    control_->Control->RepaintSoon();
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    control_->Control->RepaintSoon();
}

TImageControl::TImageControl(TImage &image)
    : image_(image)
{
}

void TImageControl::Paint()
{
    if (!repaintRequested_)
        return;
    repaintRequested_ = false;
    // A control without a picture shows white, as a new picture would.
    const TBitmap *picture = image_.Picture();
    if (picture && picture->Width() > 0 && picture->Height() > 0)
        PutPicture(picture->Pixels().Pixels.data(), picture->Width(), picture->Height());
    else
        PutPicture(nullptr, 0, 0);
    if (!painted_) {
        painted_ = true;
        if (OnFirstPaint)
            OnFirstPaint();
    }
}

void TImageControl::Press(const TPageEvent &press) const
{
    if (image_.OnMouseDown)
        image_.OnMouseDown(PicturePixelAt(press.X, press.Left, press.Ratio, press.Block),
            PicturePixelAt(press.Y, press.Top, press.Ratio, press.Block));
}

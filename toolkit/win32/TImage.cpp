/*
 * Links a picture to the window showing it: a bitmap change, new picture or stretch setting
 * reaches RepaintSoon, which invalidates the host's client area once until RepaintRequested is
 * cleared.
 */
#include "toolkit/win32/Win32Form.h"
#include "toolkit/win32/Win32Image.h"

struct TImage::TControlHandle {
    std::unique_ptr<TImageControl> Control;
};

TImageControl::~TImageControl()
{
    // The host's raw pointer would otherwise outlive the control.
    if (Host)
        Host->Client = nullptr;
}

void TImageControl::RepaintSoon()
{
    // A repaint of the play area is two hundred drawings: one request does.
    if (!Host || RepaintRequested)
        return;
    RepaintRequested = true;
    InvalidateRect(Host->Handle(), nullptr, FALSE);
}

TImage::TImage(int32_t width, int32_t height)
    : width_(width)
    , height_(height)
    , control_(std::make_unique<TControlHandle>())
{
    control_->Control = std::make_unique<TImageControl>(*this);
}

TImage::~TImage() = default;

TImageControl &TImage::Control() const { return *control_->Control; }

// picture must not be null: it is dereferenced at once for the canvas.
void TImage::Adopt(std::unique_ptr<TBitmap> picture)
{
    picture_ = std::move(picture);
    canvas_ = std::make_unique<TCanvas>(*picture_);
    picture_->OnChange = [this] { control_->Control->RepaintSoon(); };
    // With the flag still set, RepaintSoon would return without invalidating.
    control_->Control->RepaintRequested = false;
    control_->Control->RepaintSoon();
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    control_->Control->RepaintRequested = false;
    control_->Control->RepaintSoon();
}

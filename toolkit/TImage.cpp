#include "toolkit/TImage.h"

// The platforms' own halves, in toolkit/qt and toolkit/win32: the control,
// Adopt and SetStretch, which repaint it.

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

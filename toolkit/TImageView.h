#pragma once

#include <memory>

class TImage;

// What shows a TImage on the platform: a control, made with the image and
// gone with it (toolkit/qt/QtImage.h, toolkit/win32/Win32Image.h). It paints
// the picture (TImage::ShownPart, ShownSize) at the screen's whole scale,
// calls TImage::Painted when it has, and hands each press on it to
// TImage::Press.
class TImageView {
public:
    virtual ~TImageView() = default;

    // Shows the picture again at the next opportunity; false where nothing
    // shows it now (a hidden control, or one on no window).
    virtual bool Repaint() = 0;
};

// The platform's own.
std::unique_ptr<TImageView> MakeImageView(TImage &image);

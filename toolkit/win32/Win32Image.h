#pragma once

#include "toolkit/TImage.h"

#include <windows.h>

class TFormWindow;

// What shows a TImage on Win32: the client area of the form it is the
// client control of, which paints it; a control on no form, or hidden, only
// keeps its picture. Owned by the TImage.
class TImageControl : public TImageView {
public:
    explicit TImageControl(TImage &image)
        : image_(image)
    {
    }
    ~TImageControl() override;

    TImage &Image() const { return image_; }
    bool Repaint() override;

    // The form whose client area shows the control, or null.
    TFormWindow *Host = nullptr;

private:
    TImage &image_;
};

inline TImageControl &ControlOf(const TImage &image) { return static_cast<TImageControl &>(image.View()); }

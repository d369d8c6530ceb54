#pragma once

#include "toolkit/TImage.h"

#include <windows.h>

class TFormWindow;

// What shows a TImage on Win32: the client area of the form it is the
// client control of, which paints it; a control on no form, or hidden, only
// keeps its picture. Owned by the TImage.
class TImageControl {
public:
    explicit TImageControl(TImage &image)
        : image_(image)
    {
    }
    ~TImageControl();
    TImageControl(const TImageControl &) = delete;
    TImageControl &operator=(const TImageControl &) = delete;

    TImage &Image() const { return image_; }

    // The form whose client area shows the control, or null.
    TFormWindow *Host = nullptr;
    // The window's region of the picture is to be painted again; the
    // window's next paint clears it.
    void RepaintSoon();
    bool RepaintRequested = false;

private:
    TImage &image_;
};

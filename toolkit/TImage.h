#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"
#include "toolkit/TImageView.h"
#include "toolkit/TRect.h"
#include "toolkit/TSize.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A picture control of a fixed size. It owns and shows its picture; a control
// that has none gets a white bitmap of its own size at the first use of its
// canvas. Drawing into the picture repaints the control at the next
// opportunity, once for a batch of drawing. The control goes with the
// TImage, also out of a window it was put into.
//
// Sizes and positions are in picture pixels. On a scaled display each picture
// pixel is shown as a square block of the nearest whole number of device
// pixels (2 x 2 at a scale of 2, and also at 1.5), never blurred, and presses
// are mapped back to the picture pixel under the pointer (DevicePixels.h).
class TImage {
public:
    TImage(int32_t width, int32_t height);
    ~TImage();
    TImage(const TImage &) = delete;
    TImage &operator=(const TImage &) = delete;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // The picture's canvas, whose brush and font last as long as the picture.
    TCanvas &Canvas();
    // Null until the canvas is first used or a picture is loaded.
    TBitmap *Picture() { return picture_.get(); }
    const TBitmap *Picture() const { return picture_.get(); }
    // Replaces the picture with a file or compiled-in picture (":/...").
    void LoadPicture(const std::string &path);

    // Shows the picture scaled to the control instead of at its own size from
    // the top-left corner; a picture of the control's size looks alike both ways.
    void SetStretch(bool stretch);
    bool Stretch() const { return stretch_; }

    // A mouse button went down at (X, Y) in the control's pixels. Each press
    // of a double click arrives as a press of its own.
    std::function<void(int32_t X, int32_t Y)> OnMouseDown;

    // The platform's side. What the control shows: the part of the picture,
    // and the size in the control's pixels it covers from the control's
    // top-left corner (stretched, the whole picture over the whole control;
    // otherwise the picture at its own size, as far as the control goes).
    TRect ShownPart() const;
    TSize ShownSize() const;
    // The control has shown the picture as it is now: the next change asks
    // for a repaint again.
    void Painted() { repaintRequested_ = false; }
    // A press at (x, y) in the window's logical pixels, unrounded, on the
    // control, whose top-left corner is at (cornerX, cornerY) there, on a
    // screen of `ratio` device pixels per logical pixel: OnMouseDown hears
    // of the picture pixel under it.
    void Press(double x, double y, double cornerX, double cornerY, double ratio) const;
    // The same for a picture shown in blocks of `block` device pixels, which
    // the browser fits to its page.
    void Press(double x, double y, double cornerX, double cornerY, double ratio, int32_t block) const;
    TImageView &View() const { return *view_; }

private:
    void Adopt(std::unique_ptr<TBitmap> picture);
    void RequestRepaint();

    int32_t width_;
    int32_t height_;
    std::unique_ptr<TBitmap> picture_;
    std::unique_ptr<TCanvas> canvas_;
    bool stretch_ = false;
    bool repaintRequested_ = false;
    std::unique_ptr<TImageView> view_;
};

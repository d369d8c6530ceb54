#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A picture control of a fixed size. It owns and shows its picture; a control
// that has none gets a white bitmap of its own size at the first use of its
// canvas. Drawing into the picture repaints the control at the next
// opportunity.
//
// Sizes and positions are in picture pixels. On a scaled display each picture
// pixel is shown as a square block of the nearest whole number of device
// pixels (2 x 2 at a scale of 2, and also at 1.5), never blurred, and presses
// are mapped back to the picture pixel under the pointer (DevicePixels.h).
class TImage : public QWidget {
public:
    TImage(int32_t width, int32_t height, QWidget *parent = nullptr);

    // The picture's canvas, whose brush and font last as long as the picture.
    TCanvas &Canvas();
    // Null until the canvas is first used or a picture is loaded.
    TBitmap *Picture() { return picture_.get(); }
    // Replaces the picture with a file or compiled-in picture (":/...").
    void LoadPicture(const std::string &path);

    // Shows the picture scaled to the control instead of at its own size from
    // the top-left corner; a picture of the control's size looks alike both ways.
    void SetStretch(bool stretch);

    // A mouse button went down at (X, Y) in the control's pixels. Each press
    // of a double click arrives as a press of its own.
    std::function<void(int32_t X, int32_t Y)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sizes the control so that the picture fits at the whole scale.
    void FitToScreen();
    void Adopt(std::unique_ptr<TBitmap> picture);

    int32_t width_;
    int32_t height_;
    std::unique_ptr<TBitmap> picture_;
    std::unique_ptr<TCanvas> canvas_;
    bool stretch_ = false;
    // One repaint request per batch of drawing: each costs Qt a region update.
    bool repaintRequested_ = false;
};

// Where a control at `corner` in its window (logical pixels) shows a
// picture of `shown` picture pixels, in the control's logical pixels.
QRectF ShownPictureRect(QPointF corner, QSizeF shown, double ratio);

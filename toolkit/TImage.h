#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A picture control of a fixed size. It owns and shows its picture; a control
// that has none gets a white bitmap of its own size at the first use of its
// canvas. Drawing into the picture repaints the control at the next
// opportunity.
//
// Sizes and positions are in picture pixels. On a scaled display each picture
// pixel is shown as a square block of the nearest whole number of device
// pixels (2 x 2 at a scale of 2, and also at 1.5), never blurred, and presses
// are mapped back to the picture pixel under the pointer.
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
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Device pixels per picture pixel, each way.
    int32_t PixelScale() const;
    // Sizes the control so that the picture fits at the whole scale.
    void FitToScreen();
    // The picture's top-left corner in the control, in logical pixels: at a
    // fractional scale, the first whole device pixel.
    QPointF PictureOrigin() const;
    void Adopt(std::unique_ptr<TBitmap> picture);

    int32_t width_;
    int32_t height_;
    std::unique_ptr<TBitmap> picture_;
    std::unique_ptr<TCanvas> canvas_;
    bool stretch_ = false;
    // One repaint request per batch of drawing: each costs Qt a region update.
    bool repaintRequested_ = false;
    // The last press as the window received it. Qt 6.4 rounds the positions
    // it hands widgets to whole logical pixels, which at a scale of 2 are two
    // picture pixels apart; the window's own event has the exact position.
    std::optional<std::pair<QPointF, quint64>> windowPress_;
};

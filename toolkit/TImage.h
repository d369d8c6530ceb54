#pragma once

#include "toolkit/TBitmap.h"
#include "toolkit/TCanvas.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A picture control of a fixed size. It shows its picture and owns it; a
// control that has none gets a bitmap of its own size, white, at the first
// access to its canvas. Drawing into the picture repaints the control at the
// next opportunity.
//
// Sizes and positions are in picture pixels. On a scaled display each
// picture pixel is shown as a square block of the nearest whole number of
// device pixels (2 x 2 at a scale of 2, and also at 1.5), never blurred,
// and presses are mapped back to the picture pixel under the pointer.
class TImage : public QWidget {
public:
    TImage(int32_t width, int32_t height, QWidget *parent = nullptr);

    // Device pixels per picture pixel, each way, on the control's screen.
    int32_t PixelScale() const;

    TCanvas &Canvas();
    // Null until the canvas is first used or a picture is loaded.
    TBitmap *Picture() { return Picture_.get(); }
    // Replaces the picture with a file or compiled-in picture (":/...").
    void LoadPicture(const std::string &path);

    // Shows the picture scaled to the control instead of at its own size from
    // the top-left corner. A picture of the control's size looks alike both ways.
    bool Stretch() const { return Stretch_; }
    void SetStretch(bool stretch);

    // A mouse button went down on the control, at (X, Y) in its pixels. Each
    // press of a double click arrives as a press of its own.
    std::function<void(int32_t X, int32_t Y)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sizes the control so that the picture fits at the whole scale.
    void FitToScreen();
    // Where the picture's top-left corner lies in the control, in logical
    // pixels: on a device pixel.
    QPointF PictureOrigin() const;

    void Adopt(std::unique_ptr<TBitmap> picture);

    // A press as the window received it. Qt hands widgets positions rounded
    // to whole logical pixels, which at a scale of 2 are two picture pixels
    // apart; the window's own event still has the exact device position.
    struct TWindowPress {
        QPointF Position;
        quint64 Time;
    };
    std::optional<TWindowPress> WindowPress_;
    int32_t Width_;
    int32_t Height_;
    std::unique_ptr<TBitmap> Picture_;
    bool Stretch_ = false;
    // Set from the first change after a paint until the next paint.
    bool RepaintRequested_ = false;
};

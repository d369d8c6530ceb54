#pragma once

#include "TBitmap.h"
#include "TCanvas.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A picture control of a fixed size. It shows its picture and owns it; a
// control that has none gets a bitmap of its own size, white, at the first
// access to its canvas. Drawing into the picture repaints the control at the
// next opportunity.
class TImage : public QWidget {
public:
    TImage(int32_t width, int32_t height, QWidget *parent = nullptr);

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

private:
    void Adopt(std::unique_ptr<TBitmap> picture);

    std::unique_ptr<TBitmap> Picture_;
    bool Stretch_ = false;
    // Set from the first change after a paint until the next paint.
    bool RepaintRequested_ = false;
};

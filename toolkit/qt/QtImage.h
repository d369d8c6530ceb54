#pragma once

#include "toolkit/TImage.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

// The widget that shows a TImage, owned by it.
class TImageControl : public QWidget {
public:
    explicit TImageControl(TImage &image);

    // One repaint request per batch of drawing: each costs Qt a region update.
    void RepaintSoon();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sizes the control so that the picture fits at the whole scale.
    void FitToScreen();

    TImage &image_;
    bool repaintRequested_ = false;
    // The picture as Qt's RGB32 wants it, with the top byte of every pixel
    // 0xFF (the picture keeps it 0): on a Wayland window's buffer, which
    // has an alpha channel, the picture would be transparent otherwise.
    // Made again at the first repaint after a change.
    QImage shown_;
    bool shownStale_ = true;
};

// The widget of an image, to be put into a window.
inline QWidget *WidgetOf(const TImage &image) { return &image.Control(); }

// Where a control at `corner` in its window (logical pixels) shows a
// picture of `shown` picture pixels, in the control's logical pixels.
QRectF ShownPictureRect(QPointF corner, QSizeF shown, double ratio);

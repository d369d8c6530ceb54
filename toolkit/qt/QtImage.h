#pragma once

#include "toolkit/TImage.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

// The widget that shows a TImage.
class TImageControl : public QWidget {
public:
    explicit TImageControl(TImage &image);

    void RepaintSoon();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sizes the control so that the picture fits at the whole scale.
    void FitToScreen();

    TImage &image_;
};

// The image's view: its widget, which a window it is put into may take
// along when it goes first.
class TQtImageView : public TImageView {
public:
    explicit TQtImageView(TImage &image)
        : control_(new TImageControl(image))
    {
    }
    ~TQtImageView() override { delete control_.data(); }

    bool Repaint() override;
    TImageControl *Control() const { return control_; }

private:
    QPointer<TImageControl> control_;
};

// The widget of an image, to be put into a window.
inline QWidget *WidgetOf(const TImage &image) { return static_cast<const TQtImageView &>(image.View()).Control(); }

// Where a control at `corner` in its window (logical pixels) shows a
// picture of `shown` picture pixels, in the control's logical pixels.
QRectF ShownPictureRect(QPointF corner, QSizeF shown, double ratio);

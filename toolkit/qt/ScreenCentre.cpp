#include "toolkit/qt/ScreenCentre.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

QMargins KnownFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && window->isVisible() ? handle->frameMargins() : QMargins();
}

// The frame margins of a shown window of the program other than window.
QMargins EstimatedFrame(const QWidget *window)
{
    for (const QWidget *other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && !KnownFrame(other).isNull())
            return KnownFrame(other);
    return {};
}

// Where the frame's top-left corner goes for a window whose client area has
// the given size, with the given frame around it.
QPoint FramePosition(const QRect &area, const QSize &client, const QMargins &frame)
{
    const QSize outer = client.grownBy(frame);
    return area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
}

// Watches the window until its frame is known and moves it to the centre
// then. Gives up after a few corrections, so that a window manager that
// insists on its own place is not fought. Without a window manager no frame
// ever comes, and the watcher stays, idle: a timer to end it would wake the
// program for nothing.
class TFrameCentring : public QObject {
public:
    TFrameCentring(QWidget *window, const QRect &area)
        : QObject(window)
        , window_(window)
        , area_(area)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Show))
            QTimer::singleShot(0, this, [this] { Correct(); });
        return false;
    }

private:
    void Correct()
    {
        if (!window_ || !window_->isVisible())
            return;
        const QMargins frame = KnownFrame(window_);
        if (frame.isNull())
            return;
        const QPoint wanted = FramePosition(area_, window_->size(), frame);
        const QPoint error = window_->frameGeometry().topLeft() - wanted;
        if (error.isNull() || ++corrections_ > 3) {
            deleteLater();
            return;
        }
        window_->move(window_->pos() - error);
    }

    QPointer<QWidget> window_;
    QRect area_;
    int corrections_ = 0;
};

} // namespace

void CentreOnScreen(QWidget *window)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->adjustSize();
    window->move(FramePosition(area, window->size(), EstimatedFrame(window)));
    new TFrameCentring(window, area);
}

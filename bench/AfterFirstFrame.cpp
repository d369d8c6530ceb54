/*
 * An application-wide event filter waits for the first paint of a visible widget of the picture's
 * size, then removes itself and leaves the action to a zero timer.
 */
#include "bench/AfterFirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

constexpr QSize PictureSize(300, 200);

class TFirstPaintWatch : public QObject {
public:
    explicit TFirstPaintWatch(std::function<void()> action)
        : action_(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto *widget = static_cast<QWidget *>(watched);
            if (widget->size() == PictureSize && widget->isVisible()) {
                // Removed before the timer is set, so that a later paint cannot start the action
                // again.
                QCoreApplication::instance()->removeEventFilter(this);
                QTimer::singleShot(0, action_);
            }
        }
        // The paint still goes on to its widget, which draws only after this returns.
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

void AfterFirstFrame(std::function<void()> action)
{
    QCoreApplication::instance()->installEventFilter(new TFirstPaintWatch(std::move(action)));
}

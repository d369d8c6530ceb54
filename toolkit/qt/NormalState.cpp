#include "toolkit/qt/NormalState.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {

// Owned by the window it watches.
class TNormalStateKeeper : public QObject {
public:
    explicit TNormalStateKeeper(QWidget *window)
        : QObject(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        static constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowStateChange && (window->windowState() & Enlarged))
            // Not from inside the change the window manager is making.
            QTimer::singleShot(0, window, [window] { window->setWindowState(window->windowState() & ~Enlarged); });
        return false;
    }
};

} // namespace

void KeepInNormalState(QWidget *window) { window->installEventFilter(new TNormalStateKeeper(window)); }

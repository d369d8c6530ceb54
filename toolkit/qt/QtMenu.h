#pragma once

#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"
#include "toolkit/TMenuMirror.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <map>

// A window's menu bar as Qt shows it: an action for each item, owned by the
// menu it is in; a submenu's item is the submenu's own action.
class TQtMenuMirror : public TMenuMirror {
public:
    explicit TQtMenuMirror(QMenuBar *bar)
        : bar_(bar)
    {
    }
    ~TQtMenuMirror() override;

    void Added(TMenuItem &item) override;
    void Changed(const TMenuItem &item) override;

    QAction *ActionOf(const TMenuItem &item) const { return entries_.at(&item).Action; }
    QMenuBar *Bar() const { return bar_; }

private:
    struct TEntry {
        QPointer<QAction> Action;
        // Null for a plain item.
        QPointer<QMenu> Submenu;
        QMetaObject::Connection Triggered;
    };

    QPointer<QMenuBar> bar_;
    std::map<const TMenuItem *, TEntry> entries_;
};

// The menu bar of a window, made on first use.
std::unique_ptr<TMainMenu> MainMenuOf(QMainWindow &window);

inline QAction *ActionOf(const TMenuItem &item)
{
    return static_cast<const TQtMenuMirror &>(item.Bar().Mirror()).ActionOf(item);
}
inline QMenuBar *BarOf(const TMainMenu &menu) { return static_cast<const TQtMenuMirror &>(menu.Mirror()).Bar(); }

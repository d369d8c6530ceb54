#pragma once

#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

struct TMenuItem::TPlatform {
    // Owned by the menu it is in; for a submenu, the submenu's own action.
    QPointer<QAction> Action;
    // Null for a plain item.
    QPointer<QMenu> Submenu;
    QMetaObject::Connection Triggered;
    // The mark as the program set it; Qt moves it on every choice.
    bool Checked = false;
};

struct TMainMenu::TPlatform {
    QPointer<QMenuBar> Bar;
};

// The menu bar of a window, made on first use.
std::unique_ptr<TMainMenu> MainMenuOf(QMainWindow &window);

inline QAction *ActionOf(const TMenuItem &item) { return item.Platform().Action; }
inline QMenuBar *BarOf(const TMainMenu &menu) { return menu.Platform().Bar; }

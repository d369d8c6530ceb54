/*
 * Mirrors a menu tree in Qt: an added item gets a QAction in the window's bar or in its parent's
 * submenu, and a choice of that action comes back as a Click on the item. Entries are keyed by the
 * item's address, so a parent has to be added before its children. Text, enabling, check mark and
 * bold type are copied anew at every change.
 */
#include "toolkit/qt/QtMenu.h"
#include "toolkit/qt/ScreenText.h"

TQtMenuMirror::~TQtMenuMirror()
{
    // The connected lambdas hold this, so they are cut before the mirror goes.
    for (const auto &[item, entry] : entries_)
        QObject::disconnect(entry.Triggered);
}

void TQtMenuMirror::Added(TMenuItem &item)
{
    TEntry entry;
    QMenu *parent = item.Parent() ? entries_.at(item.Parent()).Submenu.data() : nullptr;
    if (item.OpensSubmenu()) {
        entry.Submenu = parent ? parent->addMenu(QString()) : bar_->addMenu(QString());
        entry.Action = entry.Submenu->menuAction();
    } else {
        entry.Action = parent->addAction(QString());
    }
    TMenuItem *chosen = &item;
    entry.Triggered = QObject::connect(entry.Action, &QAction::triggered, entry.Action, [this, chosen] {
        // Qt moves a check mark on every choice; the item's handler alone
        // does.
        Changed(*chosen);
        chosen->Click();
    });
    entries_.emplace(&item, entry);
    Changed(item);
}

void TQtMenuMirror::Changed(const TMenuItem &item)
{
    QAction *action = ActionOf(item);
    action->setText(ScreenText(item.ShownCaption()));
    action->setEnabled(item.Enabled());
    // Plain check items, not a radio group.
    action->setCheckable(item.IsCheckItem());
    action->setChecked(item.Checked());
    QFont font = action->font();
    font.setBold(item.Default());
    action->setFont(font);
}

std::unique_ptr<TMainMenu> MainMenuOf(QMainWindow &window)
{
    return std::make_unique<TMainMenu>(std::make_unique<TQtMenuMirror>(window.menuBar()));
}

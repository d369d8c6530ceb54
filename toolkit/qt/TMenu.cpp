/*
 * Builds the menu bar and its nested items over Qt's actions, which the Qt menus own. Each
 * addition creates the action, ties it to a new item through ItemOn, and then marks the access
 * keys of all its siblings again. An item keeps its plain caption, while the marked one is only on
 * the action. A user's pick and Click both reach OnClick through the action's triggered signal.
 */
#include "toolkit/AccessKeys.h"
#include "toolkit/qt/QtMenu.h"

namespace {

// Gives each caption its access key, in the order the items stand.
void MarkAccessKeys(const std::vector<std::unique_ptr<TMenuItem>> &items)
{
    // Taken from the plain captions, since the actions' texts may already carry marks from an
    // earlier addition.
    std::vector<std::string> captions;
    for (const auto &item : items)
        captions.push_back(item->Caption());
    const std::vector<std::string> marked = WithAccessKeys(captions);
    for (size_t i = 0; i < items.size(); ++i)
        ActionOf(*items[i])->setText(QString::fromLatin1(marked[i].c_str()));
}

std::unique_ptr<TMenuItem> ItemOn(const std::string &caption, QAction *action, QMenu *submenu)
{
    auto platform = std::make_unique<TMenuItem::TPlatform>();
    platform->Action = action;
    platform->Submenu = submenu;
    auto item = std::make_unique<TMenuItem>(caption, std::move(platform));
    // Stays valid while the item lives, as moving the owning pointer does not move the item; the
    // item's destructor cuts the connection.
    TMenuItem *raw = item.get();
    item->Platform().Triggered = QObject::connect(action, &QAction::triggered, action, [raw] {
        // Qt flips a checkable action's tick before it emits triggered. This puts the stored state
        // back, so that only SetChecked changes it: clicking an unticked item leaves it unticked
        // unless OnClick ticks it. It must come before OnClick, whose change would otherwise be
        // lost.
        raw->Platform().Action->setChecked(raw->Platform().Checked);
        if (raw->OnClick)
            raw->OnClick();
    });
    return item;
}

} // namespace

TMenuItem::TMenuItem(std::string caption, std::unique_ptr<TPlatform> platform)
    : caption_(std::move(caption))
    , platform_(std::move(platform))
{
}

TMenuItem::~TMenuItem() { QObject::disconnect(platform_->Triggered); }

TMenuItem *TMenuItem::Adopt(std::unique_ptr<TMenuItem> item)
{
    items_.push_back(std::move(item));
    MarkAccessKeys(items_);
    return items_.back().get();
}

TMenuItem *TMenuItem::Add(const std::string &caption)
{
    // Needs an item made by AddSubmenu or by the main menu's Add; one made here has no submenu to
    // add to.
    QAction *action = platform_->Submenu->addAction(QString::fromLatin1(caption.c_str()));
    return Adopt(ItemOn(caption, action, nullptr));
}

TMenuItem *TMenuItem::AddSubmenu(const std::string &caption)
{
    QMenu *submenu = platform_->Submenu->addMenu(QString::fromLatin1(caption.c_str()));
    return Adopt(ItemOn(caption, submenu->menuAction(), submenu));
}

bool TMenuItem::Enabled() const { return platform_->Action->isEnabled(); }
void TMenuItem::SetEnabled(bool enabled) { platform_->Action->setEnabled(enabled); }

bool TMenuItem::Checked() const { return platform_->Checked; }

void TMenuItem::SetChecked(bool checked)
{
    // Plain check items, not a radio group.
    platform_->Checked = checked;
    // Done here and not at creation, so an item that is never given a check state stays a plain
    // command.
    platform_->Action->setCheckable(true);
    platform_->Action->setChecked(checked);
}

// The bold font is the only record of the default item, and setting one does not clear another.
bool TMenuItem::Default() const { return platform_->Action->font().bold(); }

void TMenuItem::SetDefault(bool isDefault)
{
    QFont font = platform_->Action->font();
    font.setBold(isDefault);
    platform_->Action->setFont(font);
}

// A disabled action ignores the trigger, so OnClick does not run then.
void TMenuItem::Click() { platform_->Action->trigger(); }

TMainMenu::TMainMenu(std::unique_ptr<TPlatform> platform)
    : platform_(std::move(platform))
{
}

TMainMenu::~TMainMenu() = default;

TMenuItem *TMainMenu::Add(const std::string &caption)
{
    QMenu *menu = platform_->Bar->addMenu(QString::fromLatin1(caption.c_str()));
    items_.push_back(ItemOn(caption, menu->menuAction(), menu));
    MarkAccessKeys(items_);
    return items_.back().get();
}

std::unique_ptr<TMainMenu> MainMenuOf(QMainWindow &window)
{
    auto platform = std::make_unique<TMainMenu::TPlatform>();
    platform->Bar = window.menuBar();
    return std::make_unique<TMainMenu>(std::move(platform));
}

/*
 * Builds a window's menus as a tree and keeps the platform's mirror in step with it. Add,
 * AddSubmenu and the bar's own Add pass through Adopt, which puts the item in its owner's list,
 * reports it to the mirror and renews the access keys of that list. Later state changes reach the
 * mirror through Changed, one item at a time.
 */
#include "toolkit/AccessKeys.h"
#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"

TMenuItem::TMenuItem(TMainMenu &bar, TMenuItem *parent, std::string caption, bool opensSubmenu)
    : bar_(bar)
    , parent_(parent)
    , caption_(std::move(caption))
    , opensSubmenu_(opensSubmenu)
{
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::Changed() const { bar_.Mirror().Changed(*this); }

TMenuItem *TMenuItem::Adopt(std::unique_ptr<TMenuItem> item)
{
    // An item without a parent is a menu of the bar itself. The list is chosen before the move
    // empties item.
    std::vector<std::unique_ptr<TMenuItem>> &siblings = item->parent_ ? item->parent_->items_ : bar_.items_;
    siblings.push_back(std::move(item));
    TMenuItem &added = *siblings.back();
    bar_.Mirror().Added(added);
    // Each caption of the menu gets its access key again, in the order the
    // items stand.
    std::vector<std::string> captions;
    // The unmarked captions go in, so marks from an earlier round do not pile up.
    for (const auto &sibling : siblings)
        captions.push_back(sibling->caption_);
    const std::vector<std::string> marked = WithAccessKeys(captions);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i]->shownCaption_ != marked[i]) {
            siblings[i]->shownCaption_ = marked[i];
            siblings[i]->Changed();
        }
    return &added;
}

TMenuItem *TMenuItem::Add(const std::string &caption)
{
    return Adopt(std::make_unique<TMenuItem>(bar_, this, caption, false));
}

TMenuItem *TMenuItem::AddSubmenu(const std::string &caption)
{
    return Adopt(std::make_unique<TMenuItem>(bar_, this, caption, true));
}

void TMenuItem::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Changed();
}

void TMenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    checkItem_ = true;
    Changed();
}

void TMenuItem::SetDefault(bool isDefault)
{
    // Setting a default first clears and reports the previous one in the same menu; menus of the
    // bar have no parent and skip this.
    if (isDefault && parent_)
        for (const auto &sibling : parent_->items_)
            if (sibling.get() != this && sibling->default_) {
                sibling->default_ = false;
                sibling->Changed();
            }
    default_ = isDefault;
    Changed();
}

void TMenuItem::Click()
{
    if (enabled_ && OnClick)
        OnClick();
}

TMainMenu::TMainMenu(std::unique_ptr<TMenuMirror> mirror)
    : mirror_(std::move(mirror))
{
}

// The items go first; the mirror, which the platform's menus end with, last.
TMainMenu::~TMainMenu() { items_.clear(); }

TMenuItem *TMainMenu::Add(const std::string &caption)
{
    auto menu = std::make_unique<TMenuItem>(*this, nullptr, caption, true);
    TMenuItem &adopter = *menu;
    // The new menu adopts itself: the reference, taken before the move, stays good because only
    // the pointer moves, not the item.
    return adopter.Adopt(std::move(menu));
}

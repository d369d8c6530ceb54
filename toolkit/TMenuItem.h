#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMainMenu;

// One item of a menu, or a menu of the menu bar, or a submenu: an item that
// opens a submenu is the submenu's own item, so disabling it greys it and
// keeps its submenu shut. The menu picks the access keys of its items itself
// (AccessKeys.h) whenever one is added. Items are owned by the menu they are
// in; captions are the game's Windows-1252 text. The tree and every item's
// state are kept here; the platform only shows them (TMenuMirror.h).
class TMenuItem {
public:
    TMenuItem(TMainMenu &bar, TMenuItem *parent, std::string caption, bool opensSubmenu);
    ~TMenuItem();
    TMenuItem(const TMenuItem &) = delete;
    TMenuItem &operator=(const TMenuItem &) = delete;

    // The caption as given, without an access key.
    const std::string &Caption() const { return caption_; }
    // The caption as the menu shows it: '&' before its access key, any
    // literal '&' doubled.
    const std::string &ShownCaption() const { return shownCaption_; }

    // A plain item at the end of this submenu.
    TMenuItem *Add(const std::string &caption);
    // A submenu at the end of this submenu.
    TMenuItem *AddSubmenu(const std::string &caption);
    const std::vector<std::unique_ptr<TMenuItem>> &Items() const { return items_; }
    bool OpensSubmenu() const { return opensSubmenu_; }
    // The submenu the item is in; null for a menu of the bar.
    TMenuItem *Parent() const { return parent_; }
    TMainMenu &Bar() const { return bar_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // A checked item shows a check mark. Choosing a check item does not move
    // the mark: only its handler does.
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // An item whose mark has ever been set or cleared: shown with room for
    // the mark.
    bool IsCheckItem() const { return checkItem_; }
    // The default item of a submenu is shown in bold; a submenu has one at
    // most, so making an item the default takes it from the one before.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);

    // Chooses the item as the player would: runs OnClick while it is
    // enabled, and does nothing while it is not.
    void Click();
    std::function<void()> OnClick;

private:
    friend class TMainMenu;
    TMenuItem *Adopt(std::unique_ptr<TMenuItem> item);
    void Changed() const;

    TMainMenu &bar_;
    TMenuItem *parent_;
    std::string caption_;
    std::string shownCaption_;
    bool opensSubmenu_;
    bool enabled_ = true;
    bool checked_ = false;
    bool checkItem_ = false;
    bool default_ = false;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One item of a menu, or a menu of the menu bar, or a submenu: an item that
// opens a submenu is the submenu's own item, so disabling it greys it and
// keeps its submenu shut. The menu picks the access keys of its items itself
// (AccessKeys.h) whenever one is added. Items are owned by the menu they are
// in; captions are the game's Windows-1252 text.
class TMenuItem {
public:
    ~TMenuItem();
    TMenuItem(const TMenuItem &) = delete;
    TMenuItem &operator=(const TMenuItem &) = delete;

    // The caption as given, without an access key.
    const std::string &Caption() const { return caption_; }

    // A plain item at the end of this submenu.
    TMenuItem *Add(const std::string &caption);
    // A submenu at the end of this submenu.
    TMenuItem *AddSubmenu(const std::string &caption);
    const std::vector<std::unique_ptr<TMenuItem>> &Items() const { return items_; }

    bool Enabled() const;
    void SetEnabled(bool enabled);
    // A checked item shows a check mark. Choosing a check item does not move
    // the mark: only its handler does.
    bool Checked() const;
    void SetChecked(bool checked);
    // The default item of a submenu is shown in bold.
    bool Default() const;
    void SetDefault(bool isDefault);

    // Chooses the item as the player would.
    void Click();
    std::function<void()> OnClick;

    // The platform's item (toolkit/qt/QtMenu.h).
    struct TPlatform;
    TPlatform &Platform() const { return *platform_; }
    explicit TMenuItem(std::string caption, std::unique_ptr<TPlatform> platform);

private:
    TMenuItem *Adopt(std::unique_ptr<TMenuItem> item);
    void AssignAccessKeys();

    std::string caption_;
    std::unique_ptr<TPlatform> platform_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

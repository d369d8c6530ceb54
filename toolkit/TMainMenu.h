#pragma once

#include "toolkit/TMenuItem.h"

#include <memory>
#include <string>
#include <vector>

// The menu bar of a window: a row of menus, each a TMenuItem with a submenu.
// The bar picks the access keys of its menus itself. It owns its menus; the
// window it is on owns the bar.
class TMainMenu {
public:
    ~TMainMenu();
    TMainMenu(const TMainMenu &) = delete;
    TMainMenu &operator=(const TMainMenu &) = delete;

    // A menu at the end of the bar.
    TMenuItem *Add(const std::string &caption);
    const std::vector<std::unique_ptr<TMenuItem>> &Items() const { return items_; }

    // The platform's bar (toolkit/qt/QtMenu.h).
    struct TPlatform;
    TPlatform &Platform() const { return *platform_; }
    explicit TMainMenu(std::unique_ptr<TPlatform> platform);

private:
    std::unique_ptr<TPlatform> platform_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

#pragma once

#include "toolkit/TMenuItem.h"
#include "toolkit/TMenuMirror.h"

#include <memory>
#include <string>
#include <vector>

// The menu bar of a window: a row of menus, each a TMenuItem with a submenu.
// The bar picks the access keys of its menus itself. It owns its menus; the
// window it is on owns the bar. The platform shows it through its mirror.
class TMainMenu {
public:
    explicit TMainMenu(std::unique_ptr<TMenuMirror> mirror);
    ~TMainMenu();
    TMainMenu(const TMainMenu &) = delete;
    TMainMenu &operator=(const TMainMenu &) = delete;

    // A menu at the end of the bar.
    TMenuItem *Add(const std::string &caption);
    const std::vector<std::unique_ptr<TMenuItem>> &Items() const { return items_; }

    TMenuMirror &Mirror() const { return *mirror_; }

private:
    friend class TMenuItem;

    std::unique_ptr<TMenuMirror> mirror_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

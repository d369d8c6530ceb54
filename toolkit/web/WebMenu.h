#pragma once

#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"

#include <cstdint>
#include <memory>

// A menu item on the page: a button of the page's menu bar (page/page.js),
// known to it by number, whose state the item keeps.
struct TMenuItem::TPlatform {
    int32_t Id = 0;
    bool IsEnabled = true;
    bool IsChecked = false;
    bool IsDefault = false;
};

struct TMainMenu::TPlatform {
    int32_t Id = 0;
};

// The page's menu bar, made on the form's first use of it.
std::unique_ptr<TMainMenu> NewPageMenu();
// The item of a number the page sent, or null when there is none.
TMenuItem *MenuItemById(int32_t id);

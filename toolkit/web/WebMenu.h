#pragma once

#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"
#include "toolkit/TMenuMirror.h"

#include <cstdint>
#include <map>
#include <memory>

// The menu bar as the page shows it (page/page.js): a button for each item,
// known to the page by a number of its own.
class TPageMenuMirror : public TMenuMirror {
public:
    ~TPageMenuMirror() override;

    void Added(TMenuItem &item) override;
    void Changed(const TMenuItem &item) override;

private:
    std::map<const TMenuItem *, int32_t> ids_;
};

// The page's menu bar, made on the form's first use of it.
std::unique_ptr<TMainMenu> NewPageMenu();
// The item of a number the page sent, or null when there is none.
TMenuItem *MenuItemById(int32_t id);

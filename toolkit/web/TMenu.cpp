#include "toolkit/AccessKeys.h"
#include "toolkit/web/WebMenu.h"
#include "toolkit/web/WebPage.h"

#include <emscripten.h>

#include <map>

namespace {

// clang-format off
EM_JS(void, AddPageMenuItem, (int parent, int id, int submenu, const char *caption), {
    LumaroPage.menuAdd(parent, id, !!submenu, UTF8ToString(caption));
});

EM_JS(void, SetPageMenuCaption, (int id, const char *caption), {
    LumaroPage.menuCaption(id, UTF8ToString(caption));
});

EM_JS(void, SetPageMenuState, (int id, int enabled, int checked, int isDefault), {
    LumaroPage.menuState(id, !!enabled, !!checked, !!isDefault);
});

EM_JS(void, RemovePageMenuItem, (int id), {
    LumaroPage.menuRemove(id);
});
// clang-format on

std::map<int32_t, TMenuItem *> &Registry()
{
    static std::map<int32_t, TMenuItem *> items;
    return items;
}

int32_t NextId()
{
    static int32_t id = 0;
    return ++id;
}

void MarkAccessKeys(const std::vector<std::unique_ptr<TMenuItem>> &items)
{
    std::vector<std::string> captions;
    for (const auto &item : items)
        captions.push_back(item->Caption());
    const std::vector<std::string> marked = WithAccessKeys(captions);
    for (size_t i = 0; i < items.size(); ++i)
        SetPageMenuCaption(items[i]->Platform().Id, PageText(marked[i]).c_str());
}

std::unique_ptr<TMenuItem> NewItem(int32_t parent, const std::string &caption, bool submenu)
{
    auto platform = std::make_unique<TMenuItem::TPlatform>();
    platform->Id = NextId();
    AddPageMenuItem(parent, platform->Id, submenu, PageText(caption).c_str());
    auto item = std::make_unique<TMenuItem>(caption, std::move(platform));
    Registry()[item->Platform().Id] = item.get();
    return item;
}

void Mirror(const TMenuItem::TPlatform &item)
{
    SetPageMenuState(item.Id, item.IsEnabled, item.IsChecked, item.IsDefault);
}

} // namespace

TMenuItem *MenuItemById(int32_t id)
{
    const auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : found->second;
}

TMenuItem::TMenuItem(std::string caption, std::unique_ptr<TPlatform> platform)
    : caption_(std::move(caption))
    , platform_(std::move(platform))
{
}

TMenuItem::~TMenuItem()
{
    items_.clear();
    Registry().erase(platform_->Id);
    RemovePageMenuItem(platform_->Id);
}

TMenuItem *TMenuItem::Adopt(std::unique_ptr<TMenuItem> item)
{
    items_.push_back(std::move(item));
    MarkAccessKeys(items_);
    return items_.back().get();
}

TMenuItem *TMenuItem::Add(const std::string &caption) { return Adopt(NewItem(platform_->Id, caption, false)); }

TMenuItem *TMenuItem::AddSubmenu(const std::string &caption) { return Adopt(NewItem(platform_->Id, caption, true)); }

bool TMenuItem::Enabled() const { return platform_->IsEnabled; }

void TMenuItem::SetEnabled(bool enabled)
{
    platform_->IsEnabled = enabled;
    Mirror(*platform_);
}

bool TMenuItem::Checked() const { return platform_->IsChecked; }

void TMenuItem::SetChecked(bool checked)
{
    platform_->IsChecked = checked;
    Mirror(*platform_);
}

bool TMenuItem::Default() const { return platform_->IsDefault; }

void TMenuItem::SetDefault(bool isDefault)
{
    platform_->IsDefault = isDefault;
    Mirror(*platform_);
}

void TMenuItem::Click()
{
    if (platform_->IsEnabled && OnClick)
        OnClick();
}

TMainMenu::TMainMenu(std::unique_ptr<TPlatform> platform)
    : platform_(std::move(platform))
{
}

TMainMenu::~TMainMenu() = default;

TMenuItem *TMainMenu::Add(const std::string &caption)
{
    items_.push_back(NewItem(platform_->Id, caption, true));
    MarkAccessKeys(items_);
    return items_.back().get();
}

std::unique_ptr<TMainMenu> NewPageMenu()
{
    return std::make_unique<TMainMenu>(std::make_unique<TMainMenu::TPlatform>());
}

/*
 * Mirrors the menu as items of the page, known there by number. Added enters an item twice: in
 * ids_, where the mirror finds the number to update, and in the registry that all mirrors share,
 * where MenuItemById turns a choice on the page back into the item. A parent has to be added
 * before its children, as ids_.at throws for an item it does not hold.
 */
#include "toolkit/web/WebMenu.h"
#include "toolkit/web/WebPage.h"

#include <emscripten.h>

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

// Every item on the page by its number; 0 is the bar.
std::map<int32_t, TMenuItem *> &Registry()
{
    static std::map<int32_t, TMenuItem *> items;
    return items;
}

int32_t NextId()
{
    // Counts up from 1, as 0 is the bar. A removed item's number is not given out again, so a late
    // choice of it finds nullptr and not another item.
    static int32_t id = 0;
    return ++id;
}

} // namespace

TMenuItem *MenuItemById(int32_t id)
{
    const auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : found->second;
}

// The bar's items are gone by now; the page's buttons go with the mirror.
TPageMenuMirror::~TPageMenuMirror()
{
    for (const auto &[item, id] : ids_) {
        Registry().erase(id);
        RemovePageMenuItem(id);
    }
}

void TPageMenuMirror::Added(TMenuItem &item)
{
    const int32_t id = NextId();
    ids_[&item] = id;
    Registry()[id] = &item;
    AddPageMenuItem(
        item.Parent() ? ids_.at(item.Parent()) : 0, id, item.OpensSubmenu(), PageText(item.Caption()).c_str());
    Changed(item);
}

void TPageMenuMirror::Changed(const TMenuItem &item)
{
    const int32_t id = ids_.at(&item);
    // An empty shown caption leaves the page's text as it is.
    if (!item.ShownCaption().empty())
        SetPageMenuCaption(id, PageText(item.ShownCaption()).c_str());
    SetPageMenuState(id, item.Enabled(), item.Checked(), item.Default());
}

std::unique_ptr<TMainMenu> NewPageMenu() { return std::make_unique<TMainMenu>(std::make_unique<TPageMenuMirror>()); }

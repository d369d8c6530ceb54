#include "toolkit/AccessKeys.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Menu.h"

#include <map>

namespace {

// Every plain item by its command. The first command is well above the
// system's own (IDOK and its kin).
std::map<UINT, TMenuItem *> &Commands()
{
    static std::map<UINT, TMenuItem *> commands;
    return commands;
}
UINT nextCommand = 1000;

// Drawing the bar again is a change of the window's frame, a round of
// messages: a hidden window's bar is left to the window's next fitting.
void RedrawBar(const TMenuItem::TPlatform &platform)
{
    if (!platform.BarWindow)
        return;
    if (IsWindowVisible(platform.BarWindow))
        DrawMenuBar(platform.BarWindow);
    else
        SendMessageW(platform.BarWindow, BarChangedMessage, 0, 0);
}

// Gives each caption its access key, '&' before it, in the order the items
// stand.
void MarkAccessKeys(const std::vector<std::unique_ptr<TMenuItem>> &items)
{
    std::vector<std::string> captions;
    for (const auto &item : items)
        captions.push_back(item->Caption());
    const std::vector<std::string> marked = WithAccessKeys(captions);
    for (size_t i = 0; i < items.size(); ++i) {
        std::wstring text = WideText(marked[i]);
        MENUITEMINFOW info {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        info.dwTypeData = text.data();
        const TMenuItem::TPlatform &platform = items[i]->Platform();
        SetMenuItemInfoW(platform.Menu, platform.Position, TRUE, &info);
    }
    if (!items.empty())
        RedrawBar(items.front()->Platform());
}

// A new item at the end of menu: a plain one, or one that opens a new
// submenu.
std::unique_ptr<TMenuItem> ItemAtEnd(HMENU menu, HWND barWindow, const std::string &caption, bool opensSubmenu)
{
    auto platform = std::make_unique<TMenuItem::TPlatform>();
    platform->Menu = menu;
    platform->Position = static_cast<UINT>(GetMenuItemCount(menu));
    platform->BarWindow = barWindow;
    const std::wstring text = WideText(caption);
    if (opensSubmenu) {
        platform->Submenu = CreatePopupMenu();
        AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(platform->Submenu), text.c_str());
    } else {
        platform->Command = nextCommand++;
        AppendMenuW(menu, MF_STRING, platform->Command, text.c_str());
    }
    auto item = std::make_unique<TMenuItem>(caption, std::move(platform));
    if (item->Platform().Command)
        Commands()[item->Platform().Command] = item.get();
    return item;
}

} // namespace

bool ClickMenuCommand(UINT command)
{
    const auto found = Commands().find(command);
    if (found == Commands().end())
        return false;
    // Windows sends commands of enabled items only.
    if (found->second->OnClick)
        found->second->OnClick();
    return true;
}

TMenuItem::TMenuItem(std::string caption, std::unique_ptr<TPlatform> platform)
    : caption_(std::move(caption))
    , platform_(std::move(platform))
{
}

TMenuItem::~TMenuItem()
{
    if (platform_->Command)
        Commands().erase(platform_->Command);
}

TMenuItem *TMenuItem::Adopt(std::unique_ptr<TMenuItem> item)
{
    items_.push_back(std::move(item));
    MarkAccessKeys(items_);
    return items_.back().get();
}

TMenuItem *TMenuItem::Add(const std::string &caption)
{
    return Adopt(ItemAtEnd(platform_->Submenu, nullptr, caption, false));
}

TMenuItem *TMenuItem::AddSubmenu(const std::string &caption)
{
    return Adopt(ItemAtEnd(platform_->Submenu, nullptr, caption, true));
}

bool TMenuItem::Enabled() const
{
    const UINT state = GetMenuState(platform_->Menu, platform_->Position, MF_BYPOSITION);
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

void TMenuItem::SetEnabled(bool enabled)
{
    // A greyed submenu's item does not open its submenu.
    EnableMenuItem(platform_->Menu, platform_->Position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    RedrawBar(*platform_);
}

bool TMenuItem::Checked() const
{
    const UINT state = GetMenuState(platform_->Menu, platform_->Position, MF_BYPOSITION);
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

// Windows never moves a check mark itself: plain check items.
void TMenuItem::SetChecked(bool checked)
{
    CheckMenuItem(platform_->Menu, platform_->Position, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool TMenuItem::Default() const
{
    return GetMenuDefaultItem(platform_->Menu, TRUE, 0) == static_cast<UINT>(platform_->Position);
}

void TMenuItem::SetDefault(bool isDefault)
{
    // One default item per menu, shown in bold.
    if (isDefault)
        SetMenuDefaultItem(platform_->Menu, platform_->Position, TRUE);
    else if (Default())
        SetMenuDefaultItem(platform_->Menu, static_cast<UINT>(-1), TRUE);
    RedrawBar(*platform_);
}

void TMenuItem::Click()
{
    if (Enabled() && OnClick)
        OnClick();
}

TMainMenu::TMainMenu(std::unique_ptr<TPlatform> platform)
    : platform_(std::move(platform))
{
}

TMainMenu::~TMainMenu() = default;

TMenuItem *TMainMenu::Add(const std::string &caption)
{
    items_.push_back(ItemAtEnd(platform_->Bar, platform_->Window, caption, true));
    MarkAccessKeys(items_);
    return items_.back().get();
}

std::unique_ptr<TMainMenu> MainMenuOf(HWND window)
{
    auto platform = std::make_unique<TMainMenu::TPlatform>();
    platform->Bar = CreateMenu();
    platform->Window = window;
    SetMenu(window, platform->Bar);
    return std::make_unique<TMainMenu>(std::move(platform));
}

#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Menu.h"

namespace {

// Every plain item by its command. The first command is well above the
// system's own (IDOK and its kin).
std::map<UINT, TMenuItem *> &Commands()
{
    static std::map<UINT, TMenuItem *> commands;
    return commands;
}
UINT nextCommand = 1000;

} // namespace

bool ClickMenuCommand(UINT command)
{
    const auto found = Commands().find(command);
    if (found == Commands().end())
        return false;
    found->second->Click();
    return true;
}

TWin32MenuMirror::~TWin32MenuMirror()
{
    for (const auto &[item, entry] : entries_)
        if (entry.Command)
            Commands().erase(entry.Command);
}

// Drawing the bar again is a change of the window's frame, a round of
// messages: a hidden window's bar is left to the window's next fitting.
void TWin32MenuMirror::RedrawBar() const
{
    if (!window_)
        return;
    if (IsWindowVisible(window_))
        DrawMenuBar(window_);
    else
        SendMessageW(window_, BarChangedMessage, 0, 0);
}

void TWin32MenuMirror::Added(TMenuItem &item)
{
    TEntry entry;
    entry.Menu = item.Parent() ? entries_.at(item.Parent()).Submenu : bar_;
    entry.Position = static_cast<UINT>(GetMenuItemCount(entry.Menu));
    if (item.OpensSubmenu()) {
        entry.Submenu = CreatePopupMenu();
        AppendMenuW(entry.Menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(entry.Submenu), L"");
    } else {
        entry.Command = nextCommand++;
        AppendMenuW(entry.Menu, MF_STRING, entry.Command, L"");
        Commands()[entry.Command] = &item;
    }
    entries_.emplace(&item, entry);
    Changed(item);
}

void TWin32MenuMirror::Changed(const TMenuItem &item)
{
    const TEntry &entry = EntryOf(item);
    std::wstring text = WideText(item.ShownCaption());
    MENUITEMINFOW info {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    SetMenuItemInfoW(entry.Menu, entry.Position, TRUE, &info);
    // A greyed submenu's item does not open its submenu.
    EnableMenuItem(entry.Menu, entry.Position, MF_BYPOSITION | (item.Enabled() ? MF_ENABLED : MF_GRAYED));
    // Windows never moves a check mark itself: plain check items.
    CheckMenuItem(entry.Menu, entry.Position, MF_BYPOSITION | (item.Checked() ? MF_CHECKED : MF_UNCHECKED));
    // One default item per menu, shown in bold.
    if (item.Default())
        SetMenuDefaultItem(entry.Menu, entry.Position, TRUE);
    else if (GetMenuDefaultItem(entry.Menu, TRUE, 0) == entry.Position)
        SetMenuDefaultItem(entry.Menu, static_cast<UINT>(-1), TRUE);
    if (!item.Parent())
        RedrawBar();
}

std::unique_ptr<TMainMenu> MainMenuOf(HWND window)
{
    const HMENU bar = CreateMenu();
    if (window)
        SetMenu(window, bar);
    return std::make_unique<TMainMenu>(std::make_unique<TWin32MenuMirror>(bar, window));
}

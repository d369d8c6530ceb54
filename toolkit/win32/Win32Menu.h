#pragma once

#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"

#include <windows.h>

#include <memory>

// An item stands at a fixed place in its menu: items are only ever added at
// the end, never removed.
struct TMenuItem::TPlatform {
    HMENU Menu = nullptr;
    UINT Position = 0;
    // The command a plain item sends; 0 for a submenu's item.
    UINT Command = 0;
    // Null for a plain item.
    HMENU Submenu = nullptr;
    // The window whose menu bar the item is in, when it is a menu of the bar
    // itself: the bar is drawn again after each change.
    HWND BarWindow = nullptr;
};

struct TMainMenu::TPlatform {
    HMENU Bar = nullptr;
    HWND Window = nullptr;
};

// Sent to a hidden window whose menu bar has changed, which is drawn and
// measured again only once the window is fitted.
constexpr UINT BarChangedMessage = WM_APP + 2;

// The menu bar of a window, put on it; the window destroys it with itself.
std::unique_ptr<TMainMenu> MainMenuOf(HWND window);

// Runs the item of a menu command, as WM_COMMAND names it. False when no item
// has that command.
bool ClickMenuCommand(UINT command);

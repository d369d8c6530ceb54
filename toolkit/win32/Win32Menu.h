#pragma once

#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"
#include "toolkit/TMenuMirror.h"

#include <windows.h>

#include <map>
#include <memory>

// A window's menu bar as Windows shows it. An item stands at a fixed place
// in its menu: items are only ever added at the end, never removed.
class TWin32MenuMirror : public TMenuMirror {
public:
    struct TEntry {
        HMENU Menu = nullptr;
        UINT Position = 0;
        // The command a plain item sends; 0 for a submenu's item.
        UINT Command = 0;
        // Null for a plain item.
        HMENU Submenu = nullptr;
    };

    // The window may be null: a bar on no window, which tests use.
    TWin32MenuMirror(HMENU bar, HWND window)
        : bar_(bar)
        , window_(window)
    {
    }
    ~TWin32MenuMirror() override;

    void Added(TMenuItem &item) override;
    void Changed(const TMenuItem &item) override;

    const TEntry &EntryOf(const TMenuItem &item) const { return entries_.at(&item); }

private:
    void RedrawBar() const;

    HMENU bar_;
    HWND window_;
    std::map<const TMenuItem *, TEntry> entries_;
};

// Sent to a hidden window whose menu bar has changed, which is drawn and
// measured again only once the window is fitted.
constexpr UINT BarChangedMessage = WM_APP + 2;

// The menu bar of a window, put on it; the window destroys it with itself.
std::unique_ptr<TMainMenu> MainMenuOf(HWND window);

inline const TWin32MenuMirror::TEntry &EntryOf(const TMenuItem &item)
{
    return static_cast<const TWin32MenuMirror &>(item.Bar().Mirror()).EntryOf(item);
}

// Runs the item of a menu command, as WM_COMMAND names it. False when no item
// has that command.
bool ClickMenuCommand(UINT command);

#include "toolkit/win32/NormalState.h"

namespace {

constexpr wchar_t KeeperProperty[] = L"Lumaro.NormalState";

// The window's procedure before the keeper, and the last place the window
// had with its title bar on a screen. Owned by the window, freed with it.
struct TKeeper {
    WNDPROC Previous = nullptr;
    RECT Place {};
    bool Placed = false;
    bool ReturnPosted = false;
};

// Posted, not handled at once: Wine makes a window manager's change while
// it handles the manager's event, and hands the manager (its fullscreen
// state included) only what the program changes after that.
UINT ReturnMessage()
{
    static const UINT message = RegisterWindowMessageW(L"Lumaro.ReturnToPlace");
    return message;
}

bool TitleBarOffTheScreens(HWND window)
{
    TITLEBARINFO title {};
    title.cbSize = sizeof title;
    if (!GetTitleBarInfo(window, &title) || IsRectEmpty(&title.rcTitleBar))
        return false;
    return MonitorFromRect(&title.rcTitleBar, MONITOR_DEFAULTTONULL) == nullptr;
}

// A minimized window stands off the screens on Windows (at -32000, -32000),
// and a hidden one is not seen: neither is put back, nor is its place kept.
bool Shown(HWND window) { return IsWindowVisible(window) && !IsIconic(window); }

void Moved(HWND window, TKeeper &keeper)
{
    if (!Shown(window))
        return;
    if (!TitleBarOffTheScreens(window)) {
        GetWindowRect(window, &keeper.Place);
        keeper.Placed = true;
    } else if (keeper.Placed && !keeper.ReturnPosted)
        keeper.ReturnPosted = PostMessageW(window, ReturnMessage(), 0, 0) != 0;
}

void Return(HWND window, TKeeper &keeper)
{
    keeper.ReturnPosted = false;
    if (Shown(window) && TitleBarOffTheScreens(window))
        SetWindowPos(window, nullptr, keeper.Place.left, keeper.Place.top, keeper.Place.right - keeper.Place.left,
            keeper.Place.bottom - keeper.Place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *keeper = static_cast<TKeeper *>(GetPropW(window, KeeperProperty));
    if (!keeper)
        return DefWindowProcW(window, message, wParam, lParam);
    const WNDPROC previous = keeper->Previous;
    if (message == ReturnMessage()) {
        Return(window, *keeper);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(window, KeeperProperty);
        delete keeper;
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
    if (message == WM_WINDOWPOSCHANGED)
        Moved(window, *keeper);
    return result;
}

} // namespace

void KeepInNormalState(HWND window)
{
    if (!window || GetPropW(window, KeeperProperty))
        return;
    auto *keeper = new TKeeper;
    if (!SetPropW(window, KeeperProperty, keeper)) {
        delete keeper;
        return;
    }
    keeper->Previous
        = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
}

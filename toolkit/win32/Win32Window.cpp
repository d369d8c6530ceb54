/*
 * Holds the handle of the main window and works out the DPI, frame sizes and positions that
 * placing a window needs. The handle changes only through SetMainWindow, and BoxOwner reads it
 * afresh at each call. WindowDpi gives the figure WindowRectFor takes as its dpi, and each has a
 * fallback for systems without the newer user32 calls.
 */
#include "toolkit/win32/Win32Window.h"

namespace {

HWND mainWindow = nullptr;

// The DPI functions came with Windows 10 (1607); looked up at run time so
// that the program also starts where they are missing, at 96 dots per inch.
using TGetDpiForWindow = UINT(WINAPI *)(HWND);
using TAdjustWindowRectExForDpi = BOOL(WINAPI *)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <typename TFunction> TFunction User32Function(const char *name)
{
    // user32 is loaded whenever a window exists.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Null when the function is missing, so callers test the result before calling it.
    return user32 ? reinterpret_cast<TFunction>(reinterpret_cast<void *>(GetProcAddress(user32, name))) : nullptr;
}

} // namespace

HINSTANCE ProgramInstance() { return GetModuleHandleW(nullptr); }

HWND MainWindow() { return mainWindow; }

BITMAPINFO TopDownDib(int32_t width, int32_t height)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height marks the rows as top-down: 300 x 200 pixels give -200, and the first row
    // in memory is the top one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void SetMainWindow(HWND window) { mainWindow = window; }

HWND BoxOwner() { return mainWindow && IsWindowVisible(mainWindow) && !IsIconic(mainWindow) ? mainWindow : nullptr; }

uint32_t WindowDpi(HWND window)
{
    // Looked up once, at the first call; a null result is kept as well, and each later call then
    // takes the screen's DPI below.
    static const auto getDpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<uint32_t>(dpi) : 96;
}

RECT WindowRectFor(RECT client, DWORD style, DWORD exStyle, bool hasMenu, uint32_t dpi)
{
    static const auto adjustForDpi = User32Function<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
    RECT rect = client;
    if (!adjustForDpi || !adjustForDpi(&rect, style, hasMenu, exStyle, dpi)) {
        // Starts again from the client rectangle, so that nothing of a failed call stays in the
        // result.
        rect = client;
        AdjustWindowRectEx(&rect, style, hasMenu, exStyle);
    }
    return rect;
}

HMONITOR PrimaryMonitor() { return MonitorFromPoint(POINT {0, 0}, MONITOR_DEFAULTTOPRIMARY); }

RECT PrimaryWorkArea()
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(PrimaryMonitor(), &info))
        return info.rcWork;
    RECT area {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

POINT CentredCorner(const RECT &area, LONG width, LONG height)
{
    // A frame 300 wide in an area from 0 to 1920 starts at 810. One larger than the area overhangs
    // both sides alike: 1200 in 1000 starts at -100.
    return {area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2};
}

void CentreWindowOn(HWND window, const RECT &area)
{
    RECT frame {};
    GetWindowRect(window, &frame);
    const POINT corner = CentredCorner(area, frame.right - frame.left, frame.bottom - frame.top);
    // SWP_NOSIZE makes the two zeros for the size ignored; stacking order and activation stay as
    // they are.
    SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

#pragma once

#include <windows.h>

#include <cstdint>

// What the Win32 windows, menus and boxes of the toolkit share. Win32 code
// only.

// The module the program's windows and resources belong to.
HINSTANCE ProgramInstance();

// The window of the form shown first, which owns the boxes and the shell's
// windows; null while none is there.
HWND MainWindow();
void SetMainWindow(HWND window);
// The main window when a box can stand over it: shown, not minimized. At
// start-up and at the end a box stands alone, centred on the screen.
HWND BoxOwner();

// The program's icon, resource 1, at the size of a window's big or small
// icon; null until TApplication::SetIcon asks for it, or where the program
// has none.
inline constexpr int ProgramIconId = 1;
HICON ProgramIcon(bool small);

// The header of a 32-bit DIB of the given size, rows top-down: a picture's
// own pixels (toolkit/TBitmap.h) as GDI takes them.
BITMAPINFO TopDownDib(int32_t width, int32_t height);

// The dots per inch a window is shown at: its monitor's under per-monitor
// awareness, the system's otherwise; 96 on systems that scale nothing.
uint32_t WindowDpi(HWND window);
// The window rectangle that has the given client rectangle, at a DPI.
RECT WindowRectFor(RECT client, DWORD style, DWORD exStyle, bool hasMenu, uint32_t dpi);
// The primary screen.
HMONITOR PrimaryMonitor();
// The available area of the primary screen, less the taskbar.
RECT PrimaryWorkArea();
// Where the top-left corner of a frame of the given size goes for the frame
// to be in the middle of an area.
POINT CentredCorner(const RECT &area, LONG width, LONG height);
// Moves a window, frame and all, to the middle of an area.
void CentreWindowOn(HWND window, const RECT &area);

// The end of the session: the form's window hears of it for the program.
// Returns what the message returns.
LRESULT OnSessionEndMessage(UINT message, WPARAM wParam);

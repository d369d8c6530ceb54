// The floor that Windows sets for the game's start-up, memory and response
// under Wine: a window of USER32 and GDI32 alone with the game's menu bar and
// its 300 x 200 background picture, and nothing else. A press repaints the
// picture, as the least a move can do. Built only for the benchmarks
// (bench_reference.exe).

#include <windows.h>

#include <initializer_list>

namespace {

constexpr int PictureWidth = 300;
constexpr int PictureHeight = 200;
// There is no sizing border and no maximize box, so the client area keeps the size of the picture.
constexpr DWORD Style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
const wchar_t *const ClassName = L"ReferenceWindow";

// Loaded before the window exists, so Paint never runs without it, and kept until the process
// ends.
HBITMAP picture;

// Every plain item has the id 0 and WindowProcedure has no case for WM_COMMAND, so choosing one
// does nothing. Each popup belongs to the menu it is attached to and the bar to the window that
// gets it, so they are destroyed along with the window.
HMENU GameMenus()
{
    HMENU stones = CreatePopupMenu();
    for (const wchar_t *count : {L"1&0", L"&9", L"&8", L"&7", L"&6", L"&5", L"&4"})
        AppendMenuW(stones, MF_STRING, 0, count);
    HMENU game = CreatePopupMenu();
    AppendMenuW(game, MF_STRING, 0, L"&New");
    AppendMenuW(game, MF_STRING, 0, L"&High Scores");
    AppendMenuW(game, MF_POPUP, reinterpret_cast<UINT_PTR>(stones), L"&Stones");
    AppendMenuW(game, MF_STRING, 0, L"E&xit");
    HMENU about = CreatePopupMenu();
    AppendMenuW(about, MF_STRING, 0, L"&Help");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(game), L"&Game");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(about), L"&About");
    return bar;
}

void Paint(HWND window)
{
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
    HDC screen = BeginPaint(window, &paint);
    HDC source = CreateCompatibleDC(screen);
    HGDIOBJ before = SelectObject(source, picture);
    BitBlt(screen, 0, 0, PictureWidth, PictureHeight, source, 0, 0, SRCCOPY);
    // The picture has to leave the DC before the DC is deleted, so that the next paint can select
    // it again.
    SelectObject(source, before);
    DeleteDC(source);
    EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_LBUTTONDOWN:
        // Only marks the client area; the drawing follows as a WM_PAINT. FALSE skips the erase,
        // since the picture covers the whole area.
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    picture = static_cast<HBITMAP>(LoadImageW(instance, L"BACKGROUND", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!picture)
        return 1;
    WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    HMENU menu = GameMenus();
    RECT frame {0, 0, PictureWidth, PictureHeight};
    // TRUE makes room for the menu bar. Left and top become negative, hence the differences below.
    AdjustWindowRectEx(&frame, Style, TRUE, 0);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // With a work area from 0 to 1024 and a width of 306, x is 0 + (1024 - 306) / 2 = 359.
    HWND window = CreateWindowExW(0, ClassName, L"Reference", Style, work.left + (work.right - work.left - width) / 2,
        work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, menu, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    // Zero means WM_QUIT and -1 an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

#include "toolkit/SystemErrorBox.h"

#include "toolkit/TApplication.h"
#include "toolkit/win32/CommonControls.h"
#include "toolkit/win32/NormalState.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Window.h"

#include <cstdio>
#include <cwchar>

namespace {

// MessageBoxW makes the box on this thread as a window of the dialog class,
// "#32770"; its icon, text and button are child windows.
LRESULT CALLBACK WatchForTheBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const auto window = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTW *created = reinterpret_cast<const CBT_CREATEWNDW *>(lParam)->lpcs;
        wchar_t className[8] = {};
        if (!(created->style & WS_CHILD) && GetClassNameW(window, className, 8) > 0
            && std::wcscmp(className, L"#32770") == 0)
            KeepInNormalState(window);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void ShowSystemErrorBox(const std::string &text)
{
    // Over the window, which is centred; without one, centred on the screen.
    UseCommonControls();
    const HHOOK watch = SetWindowsHookExW(WH_CBT, WatchForTheBox, nullptr, GetCurrentThreadId());
    MessageBoxW(BoxOwner(), WideText(text).c_str(), WideText(TApplication::Title()).c_str(), MB_OK | MB_ICONSTOP);
    if (watch)
        UnhookWindowsHookEx(watch);
}

void WriteErrorLine(const std::string &text)
{
    // In UTF-8, as a terminal or a log file on either system reads it.
    const std::wstring line = WideText(TApplication::Title() + ": " + text + "\n");
    const int length
        = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), length, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

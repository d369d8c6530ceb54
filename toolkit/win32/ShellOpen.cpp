#include "toolkit/ShellOpen.h"

#include "toolkit/win32/WidePath.h"
#include "toolkit/win32/Win32Window.h"

void ShellOpen(const std::filesystem::path &path)
{
    // The shell's library is loaded at the first use, not at start-up, which
    // it would slow down and make larger; it stays loaded.
    using TShellExecute = HINSTANCE(WINAPI *)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const TShellExecute shellExecute = [] {
        const HMODULE library = LoadLibraryW(L"shell32.dll");
        const FARPROC found = library ? GetProcAddress(library, "ShellExecuteW") : nullptr;
        return reinterpret_cast<TShellExecute>(reinterpret_cast<void (*)()>(found));
    }();
    if (!shellExecute)
        return;
    // What the shell answers is not examined.
    shellExecute(MainWindow(), L"open", WidePath(path), nullptr, nullptr, SW_SHOWNORMAL);
}

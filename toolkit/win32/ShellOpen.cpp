#include "toolkit/ShellOpen.h"

#include "toolkit/win32/Win32Window.h"

#include <shellapi.h>

#include <filesystem>

void ShellOpen(const std::string &path)
{
    // The path came from std::filesystem, which turns it back into the
    // system's UTF-16 the same way. What the shell answers is not examined.
    ShellExecuteW(MainWindow(), L"open", std::filesystem::path(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

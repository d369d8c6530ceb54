#include "toolkit/SystemErrorBox.h"

#include "toolkit/TApplication.h"
#include "toolkit/win32/CommonControls.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Window.h"

#include <cstdio>

void ShowSystemErrorBox(const std::string &text)
{
    // Over the window, which is centred; without one, centred on the screen.
    UseCommonControls();
    MessageBoxW(BoxOwner(), WideText(text).c_str(), WideText(TApplication::Title()).c_str(), MB_OK | MB_ICONSTOP);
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

/*
 * Turns a Windows error code into an EInOutError. Codes for a missing file or path, refused
 * access, a full disk and the end of a file get the toolkit's own number and text; the others keep
 * the Windows number with the system's message.
 */
#include "toolkit/win32/LastError.h"

#include "toolkit/win32/WideText.h"

#include <string>

#include <windows.h>

namespace {

// Windows' text of the code without its closing full stop and line end: the
// error box puts the full stop itself.
std::string SystemText(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = 0;
    // US English first, then the language Windows chooses, tried only if the first gave nothing.
    for (const WORD language :
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)})
        if (length == 0)
            length = ::FormatMessageW(flags, nullptr, code, language, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // If both calls fail, the pointer is null and the length 0, which gives an empty message.
    std::wstring message(text ? text : L"", length);
    ::LocalFree(text);
    // The line end goes first, as it hides the full stop: "The handle is invalid.\r\n" becomes
    // "The handle is invalid".
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    if (!message.empty() && message.back() == L'.')
        message.pop_back();
    return message.empty() ? "Error " + std::to_string(code) : GameText(message);
}

} // namespace

EInOutError LastError(uint32_t code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return {EInOutError::FileNotFound, FileNotFoundText};
    case ERROR_ACCESS_DENIED:
        return {EInOutError::AccessDenied, AccessDeniedText};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return {EInOutError::DiskFull, DiskFullText};
    case ERROR_HANDLE_EOF:
        return {EInOutError::ReadBeyondEnd, ReadBeyondEndText};
    default:
        return {static_cast<int32_t>(code), SystemText(code)};
    }
}

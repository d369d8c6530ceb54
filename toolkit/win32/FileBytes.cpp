#include "toolkit/FileBytes.h"

#include "toolkit/win32/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

namespace {

// RT_RCDATA, spelt for the W functions.
const wchar_t *const RcData = MAKEINTRESOURCEW(10);
// Far above any file the game carries; a larger file is not one of them.
constexpr LONGLONG MaxFileBytes = 64 << 20;

} // namespace

// A compiled-in file, ":/assets/x.bmp", is the RCDATA resource
// "ASSETS/X.BMP" of the program.
std::optional<std::vector<uint8_t>> FileBytes(const std::string &path)
{
    if (path.starts_with(":/")) {
        std::string name = path.substr(2);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        HRSRC found = FindResourceW(nullptr, WideText(name).c_str(), RcData);
        HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
        const void *data = loaded ? LockResource(loaded) : nullptr;
        if (!data)
            return std::nullopt;
        const auto *first = static_cast<const uint8_t *>(data);
        return std::vector<uint8_t>(first, first + SizeofResource(nullptr, found));
    }
    HANDLE file = CreateFileW(
        WideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    LARGE_INTEGER size {};
    bool read = GetFileSizeEx(file, &size) && size.QuadPart <= MaxFileBytes;
    if (read) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        read = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size();
    }
    CloseHandle(file);
    if (!read)
        return std::nullopt;
    return bytes;
}

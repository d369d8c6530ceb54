#include "toolkit/win32/WideText.h"

#include "toolkit/Windows1252.h"

#include <cstdint>

std::wstring WideText(const std::string &bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    // Every character of the code page is in the Basic Multilingual Plane:
    // one UTF-16 unit each.
    for (const char byte : bytes)
        text.push_back(static_cast<wchar_t>(DecodeWindows1252(static_cast<uint8_t>(byte))));
    return text;
}

std::string GameText(const std::wstring &text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto unit = static_cast<char16_t>(text[i]);
        // A surrogate pair is one character beyond the code page.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
            const auto next = static_cast<char16_t>(text[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                bytes.push_back('?');
                ++i;
                continue;
            }
        }
        bytes.push_back(static_cast<char>(EncodeWindows1252(unit)));
    }
    return bytes;
}

#pragma once

#include <cstddef>
#include <string>

// Bytes of a file as a test writes them down and compares them: a string of
// bytes that shows itself in hexadecimal where a comparison fails.
class TBytes : public std::string {
public:
    using std::string::string;
    TBytes(std::string bytes)
        : std::string(std::move(bytes))
    {
    }

    static TBytes FromHex(const std::string &hex);

    TBytes Left(size_t count) const { return substr(0, count); }
    TBytes Mid(size_t start, size_t count = npos) const { return start < size() ? substr(start, count) : TBytes(); }
    // Two lower-case hexadecimal digits a byte.
    std::string Hex() const;
};

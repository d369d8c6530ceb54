/*
 * Converts between raw bytes and hexadecimal text.
 */
#include "tests/scores/TBytes.h"

TBytes TBytes::FromHex(const std::string &hex)
{
    TBytes bytes;
    // An odd last digit is ignored: "abc" gives the one byte 0xAB.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string TBytes::Hex() const
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : *this) {
        // Without the cast a byte from 0x80 up could become a negative index.
        hex.push_back(digits[static_cast<unsigned char>(byte) >> 4]);
        hex.push_back(digits[static_cast<unsigned char>(byte) & 0xF]);
    }
    return hex;
}

#include "toolkit/Windows1252.h"

namespace {

// Bytes 0x80..0x9F; everything else is the same as Latin-1. The five bytes
// the code page leaves unassigned map to the C1 controls of the same value,
// as Windows itself decodes them, so they survive a round trip. Eight to a
// row, as the bytes run.
// clang-format off
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

} // namespace

char32_t DecodeWindows1252(uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControls[byte - 0x80];
    return byte;
}

uint8_t EncodeWindows1252(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<uint8_t>(character);
    for (int32_t i = 0; i < 32; ++i) {
        if (HighControls[i] == character)
            return static_cast<uint8_t>(0x80 + i);
    }
    return '?';
}

#include "toolkit/AccessKeys.h"

#include <cstddef>
#include <set>

namespace {

// Letters and digits of Windows-1252: ASCII, the accented and other letters
// from 0xC0 on (less the multiplication and division signs), the few
// letters between 0x80 and 0xBF, and the superscript digits and fractions.
bool IsLetterOrDigit(unsigned char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    if (c >= 0xC0)
        return c != 0xD7 && c != 0xF7;
    switch (c) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB2:
    case 0xB3:
    case 0xB5:
    case 0xB9:
    case 0xBA:
    case 0xBC:
    case 0xBD:
    case 0xBE:
        return true;
    default:
        return false;
    }
}

// One character's case fold within Windows-1252.
unsigned char Folded(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + ('a' - 'A'));
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8E:
        return 0x9E;
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

unsigned char At(const std::string &caption, size_t i) { return static_cast<unsigned char>(caption[i]); }

// Positions of the characters that could carry the key, best first.
std::vector<size_t> Candidates(const std::string &caption)
{
    std::vector<size_t> initials, others;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (!IsLetterOrDigit(At(caption, i)))
            continue;
        const bool startsWord = i == 0 || !IsLetterOrDigit(At(caption, i - 1));
        (startsWord ? initials : others).push_back(i);
    }
    initials.insert(initials.end(), others.begin(), others.end());
    return initials;
}

std::string Marked(const std::string &caption, size_t key)
{
    std::string marked;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (i == key)
            marked += '&';
        marked += caption[i];
        if (caption[i] == '&')
            marked += '&';
    }
    return marked;
}

} // namespace

std::vector<std::string> WithAccessKeys(const std::vector<std::string> &captions)
{
    std::set<unsigned char> used;
    std::vector<std::string> result;
    for (const std::string &caption : captions) {
        size_t key = std::string::npos;
        for (size_t i : Candidates(caption))
            if (used.insert(Folded(At(caption, i))).second) {
                key = i;
                break;
            }
        result.push_back(Marked(caption, key));
    }
    return result;
}

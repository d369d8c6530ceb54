/*
 * Converts between a record's name bytes, which have a length but no terminator, and a string,
 * capping the length at 25 in both directions so that no copy runs past the field.
 */
#include "scores/THighScoreEntry.h"

#include <algorithm>
#include <cstring>

std::string EntryName(const THighScoreEntry &entry)
{
    const size_t length = std::min<size_t>(entry.NameLength, MaxNameLength);
    return std::string(reinterpret_cast<const char *>(entry.Name), length);
}

void SetEntryName(THighScoreEntry &entry, const std::string &name)
{
    const size_t length = std::min<size_t>(name.size(), MaxNameLength);
    std::memcpy(entry.Name, name.data(), length);
    entry.NameLength = static_cast<uint8_t>(length);
}

std::string HighScoreLine(const THighScoreEntry &entry)
{
    return EntryName(entry) + ' ' + std::to_string(entry.Points);
}

#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int32_t MaxNameLength = 25;

// One result, laid out byte for byte as a record of highscor.dat, so a record
// is read and written as the whole 32 bytes, bytes without meaning included.
struct THighScoreEntry {
    // 0..25 in any record the game writes; a damaged file may hold more.
    uint8_t NameLength;
    // The first NameLength bytes are the name in Windows-1252; the rest carry
    // no meaning but are kept as read.
    uint8_t Name[MaxNameLength];
    // No meaning; zero in every record the game creates.
    uint8_t Filler[2];
    uint32_t Points;

    bool operator==(const THighScoreEntry &) const = default;
};

static_assert(sizeof(THighScoreEntry) == 32);
static_assert(offsetof(THighScoreEntry, Name) == 1);
static_assert(offsetof(THighScoreEntry, Filler) == 26);
static_assert(offsetof(THighScoreEntry, Points) == 28);
// Points is little-endian in the file and copied into memory as it stands.
static_assert(std::endian::native == std::endian::little);

// Names are Windows-1252 bytes here as in the file; the toolkit turns them
// into the screen's characters.

// The stored name; a length byte above 25 reads as 25.
std::string EntryName(const THighScoreEntry &entry);
// Stores the first 25 bytes of name: the length byte and that many name
// bytes. The rest of the name field and the filler keep what they held.
void SetEntryName(THighScoreEntry &entry, const std::string &name);
// The text the high-score screen draws for one place: name, a space, points.
std::string HighScoreLine(const THighScoreEntry &entry);

/*
 * Checks how the name in a score entry is read, stored and shown as a line. Names are raw bytes
 * behind a length byte, so the cases compare bytes, not characters, and dwell on high bytes and on
 * lengths beyond the 25-byte field. EntryOf builds the entries to read, while the storing cases
 * start from a field filled with a marker.
 */
#include "scores/THighScoreEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The length byte is taken as given and not worked out from NameBytes, so a test can build an
// entry whose length disagrees with its name. Bytes beyond the field are dropped, and places
// without a byte stay zero.
THighScoreEntry EntryOf(uint8_t Length, const std::vector<uint8_t> &NameBytes, uint32_t Points = 0)
{
    THighScoreEntry entry {};
    entry.NameLength = Length;
    std::copy_n(NameBytes.begin(), std::min<size_t>(NameBytes.size(), sizeof entry.Name), entry.Name);
    entry.Points = Points;
    return entry;
}

struct TReadCase {
    std::string Situation;
    uint8_t Length;
    std::vector<uint8_t> NameBytes;
    std::string Expected;

    friend void PrintTo(const TReadCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

class EntryNameReads : public ::testing::TestWithParam<TReadCase> {};

TEST_P(EntryNameReads, TheBytesUpToTheLengthByte)
{
    const TReadCase &row = GetParam();
    EXPECT_EQ(EntryName(EntryOf(row.Length, row.NameBytes)), row.Expected);
}

// Lengths 26 and 200 must both give 25 bytes: one is just past the field, the other far past it.
// Situation becomes part of the test's name, so it must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Names, EntryNameReads,
    ::testing::Values(TReadCase {"Ascii", 3, {'A', 'n', 'n', 'x', 'y'}, "Ann"},
        TReadCase {"Empty", 0, {'A', 'n', 'n'}, ""}, TReadCase {"EuroAndQuotes", 3, {0x80, 0x93, 0x94}, "\x80\x93\x94"},
        TReadCase {"LatinOne", 3, {'Z', 'o', 0xEB}, "Zo\xEB"}, TReadCase {"UnassignedByte", 1, {0x81}, "\x81"},
        TReadCase {"LastHighByte", 2, {0x9F, 0xFF}, "\x9F\xFF"},
        TReadCase {"LengthAboveTwentyFive", 200, std::vector<uint8_t>(25, 'x'), std::string(25, 'x')},
        TReadCase {"LengthTwentySix", 26, std::vector<uint8_t>(25, 'y'), std::string(25, 'y')}),
    [](const auto &info) { return info.param.Situation; });

// A long length byte must not reach the filler or the points.
TEST(EntryName, NeverReadsPastTheNameField)
{
    // The points are four letters A and the filler two letters F, so reading past the 25 letters n
    // would show in the result.
    THighScoreEntry entry = EntryOf(255, std::vector<uint8_t>(25, 'n'), 0x41414141);
    entry.Filler[0] = 'F';
    entry.Filler[1] = 'F';
    EXPECT_EQ(EntryName(entry), std::string(25, 'n'));
}

TEST(EntryName, EveryByteSurvivesReadAndStore)
{
    // The counter is wider than a byte because a uint8_t would wrap from 255 to 0 and the loop
    // would never end.
    for (int32_t byte = 0; byte < 256; ++byte) {
        THighScoreEntry entry = EntryOf(1, {static_cast<uint8_t>(byte)});
        const std::string name = EntryName(entry);
        ASSERT_EQ(name.size(), 1u) << "byte " << byte;
        THighScoreEntry stored {};
        SetEntryName(stored, name);
        EXPECT_EQ(stored.NameLength, 1);
        EXPECT_EQ(stored.Name[0], byte) << "byte " << byte;
    }
}

struct TStoreCase {
    std::string Situation;
    std::string Name;
    std::vector<uint8_t> Expected;

    friend void PrintTo(const TStoreCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

class SetEntryNameStores : public ::testing::TestWithParam<TStoreCase> {};

TEST_P(SetEntryNameStores, TheFirstTwentyFiveBytesAndLeavesTheRest)
{
    const TStoreCase &row = GetParam();
    THighScoreEntry entry {};
    // The marker lets the last loop tell bytes left alone from bytes that were cleared to zero.
    std::memset(entry.Name, 0xEE, sizeof entry.Name);
    SetEntryName(entry, row.Name);
    // This must stop the test on a mismatch, because the next line uses NameLength as the end of a
    // range within the field.
    ASSERT_EQ(entry.NameLength, row.Expected.size());
    EXPECT_EQ(std::vector<uint8_t>(entry.Name, entry.Name + entry.NameLength), row.Expected);
    for (size_t i = row.Expected.size(); i < sizeof entry.Name; ++i)
        EXPECT_EQ(entry.Name[i], 0xEE) << "name byte " << i << " past the length was changed";
}

INSTANTIATE_TEST_SUITE_P(Names, SetEntryNameStores,
    ::testing::Values(TStoreCase {"Ascii", "Ann", {'A', 'n', 'n'}}, TStoreCase {"Empty", "", {}},
        TStoreCase {"LatinOne", "Zo\xEB", {'Z', 'o', 0xEB}}, TStoreCase {"EuroAndLigature", "\x80\x8C", {0x80, 0x8C}},
        TStoreCase {"ThirtyCharactersKeepTwentyFive", "abcdefghijklmnopqrstuvwxyz1234",
            {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u',
                'v', 'w', 'x', 'y'}}),
    [](const auto &info) { return info.param.Situation; });

TEST(HighScoreLine, IsNameSpaceAndUnsignedPoints)
{
    EXPECT_EQ(HighScoreLine(EntryOf(5, {'n', 'o', 'o', 'n', 'e'}, 50)), "noone 50");
    EXPECT_EQ(HighScoreLine(EntryOf(0, {}, 0)), " 0");
    // The largest 32-bit value would come out as -1 if the points were printed as signed.
    EXPECT_EQ(HighScoreLine(EntryOf(2, {0x80, '!'}, 4294967295u)), "\x80! 4294967295");
}

} // namespace

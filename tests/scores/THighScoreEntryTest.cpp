#include "scores/THighScoreEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

THighScoreEntry EntryOf(uint8_t Length, const std::vector<uint8_t> &NameBytes, uint32_t Points = 0)
{
    THighScoreEntry entry {};
    entry.NameLength = Length;
    std::copy_n(NameBytes.begin(), std::min<size_t>(NameBytes.size(), sizeof entry.Name), entry.Name);
    entry.Points = Points;
    return entry;
}

struct TDecodeCase {
    std::string Situation;
    uint8_t Length;
    std::vector<uint8_t> NameBytes;
    QString Expected;

    friend void PrintTo(const TDecodeCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

class EntryNameDecodes : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(EntryNameDecodes, AsWindows1252UpToTheLengthByte)
{
    const TDecodeCase &row = GetParam();
    EXPECT_EQ(EntryName(EntryOf(row.Length, row.NameBytes)), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Names, EntryNameDecodes,
    ::testing::Values(TDecodeCase {"Ascii", 3, {'A', 'n', 'n', 'x', 'y'}, QStringLiteral("Ann")},
        TDecodeCase {"Empty", 0, {'A', 'n', 'n'}, QString()},
        TDecodeCase {"EuroAndQuotes", 3, {0x80, 0x93, 0x94}, QString::fromUtf8("\u20AC\u201C\u201D")},
        TDecodeCase {"LatinOne", 3, {'Z', 'o', 0xEB}, QString::fromUtf8("Zo\u00EB")},
        TDecodeCase {"UnassignedByte", 1, {0x81}, QString(QChar(0x81))},
        TDecodeCase {"LastHighByte", 2, {0x9F, 0xFF}, QString::fromUtf8("\u0178\u00FF")},
        TDecodeCase {"LengthAboveTwentyFive", 200, std::vector<uint8_t>(25, 'x'), QString(25, QChar('x'))},
        TDecodeCase {"LengthTwentySix", 26, std::vector<uint8_t>(25, 'y'), QString(25, QChar('y'))}),
    [](const auto &info) { return info.param.Situation; });

// A long length byte must not reach the filler or the points.
TEST(EntryName, NeverReadsPastTheNameField)
{
    THighScoreEntry entry = EntryOf(255, std::vector<uint8_t>(25, 'n'), 0x41414141);
    entry.Filler[0] = 'F';
    entry.Filler[1] = 'F';
    EXPECT_EQ(EntryName(entry), QString(25, QChar('n')));
}

TEST(EntryName, EveryByteSurvivesDecodeAndEncode)
{
    for (int32_t byte = 0; byte < 256; ++byte) {
        THighScoreEntry entry = EntryOf(1, {static_cast<uint8_t>(byte)});
        const QString name = EntryName(entry);
        ASSERT_EQ(name.size(), 1) << "byte " << byte;
        THighScoreEntry stored {};
        SetEntryName(stored, name);
        EXPECT_EQ(stored.NameLength, 1);
        EXPECT_EQ(stored.Name[0], byte) << "byte " << byte;
    }
}

struct TEncodeCase {
    std::string Situation;
    QString Name;
    std::vector<uint8_t> Expected;

    friend void PrintTo(const TEncodeCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

class SetEntryNameEncodes : public ::testing::TestWithParam<TEncodeCase> {};

TEST_P(SetEntryNameEncodes, OneBytePerCharacterAndQuestionMarkForTheRest)
{
    const TEncodeCase &row = GetParam();
    THighScoreEntry entry {};
    std::memset(entry.Name, 0xEE, sizeof entry.Name);
    SetEntryName(entry, row.Name);
    ASSERT_EQ(entry.NameLength, row.Expected.size());
    EXPECT_EQ(std::vector<uint8_t>(entry.Name, entry.Name + entry.NameLength), row.Expected);
    for (size_t i = row.Expected.size(); i < sizeof entry.Name; ++i)
        EXPECT_EQ(entry.Name[i], 0xEE) << "name byte " << i << " past the length was changed";
}

INSTANTIATE_TEST_SUITE_P(Names, SetEntryNameEncodes,
    ::testing::Values(TEncodeCase {"Ascii", QStringLiteral("Ann"), {'A', 'n', 'n'}},
        TEncodeCase {"Empty", QString(), {}}, TEncodeCase {"LatinOne", QString::fromUtf8("Zo\u00EB"), {'Z', 'o', 0xEB}},
        TEncodeCase {"EuroAndLigature", QString::fromUtf8("\u20AC\u0152"), {0x80, 0x8C}},
        TEncodeCase {"OutsideTheCodePage", QString::fromUtf8("\u65E5\u0100"), {'?', '?'}},
        TEncodeCase {"AstralCharacterIsOneCharacter", QString::fromUtf8("a\U0001F600b"), {'a', '?', 'b'}},
        TEncodeCase {"LoneSurrogate", QString(QChar(0xD800)) + QChar('z'), {'?', 'z'}},
        TEncodeCase {"ThirtyCharactersKeepTwentyFive", QStringLiteral("abcdefghijklmnopqrstuvwxyz1234"),
            {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u',
                'v', 'w', 'x', 'y'}}),
    [](const auto &info) { return info.param.Situation; });

TEST(HighScoreLine, IsNameSpaceAndUnsignedPoints)
{
    EXPECT_EQ(HighScoreLine(EntryOf(5, {'n', 'o', 'o', 'n', 'e'}, 50)), QStringLiteral("noone 50"));
    EXPECT_EQ(HighScoreLine(EntryOf(0, {}, 0)), QStringLiteral(" 0"));
    EXPECT_EQ(HighScoreLine(EntryOf(2, {0x80, '!'}, 4294967295u)), QString::fromUtf8("\u20AC! 4294967295"));
}

} // namespace

/*
 * Tests the two conversions between the game's Windows-1252 bytes and the QString on the screen.
 * ScreenText turns each byte into one character, and GameText turns each character back into one
 * byte, with a question mark for what the code page lacks. Tables check each direction alone, and
 * a last test sends all 256 byte values through both.
 */
#include "toolkit/qt/ScreenText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TScreenTextCase {
    std::string Situation;
    std::string Bytes;
    QString Shown;

    friend void PrintTo(const TScreenTextCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

class ScreenTextShows : public ::testing::TestWithParam<TScreenTextCase> {};

TEST_P(ScreenTextShows, EachByteAsItsWindows1252Character)
{
    const TScreenTextCase &row = GetParam();
    EXPECT_EQ(ScreenText(row.Bytes), row.Shown);
}

// Bytes from 0x80 to 0x9F need the table of the code page: 0x9F is U+0178, while 0xFF keeps its
// number. The unassigned 0x81 becomes U+0081 and is not lost. The zero byte is built with a
// length, because a plain literal would end before it.
INSTANTIATE_TEST_SUITE_P(Texts, ScreenTextShows,
    ::testing::Values(TScreenTextCase {"Ascii", "Ann", QStringLiteral("Ann")}, TScreenTextCase {"Empty", "", QString()},
        TScreenTextCase {"EuroAndQuotes", "\x80\x93\x94", QString::fromUtf8("\u20AC\u201C\u201D")},
        TScreenTextCase {"LatinOne", "Zo\xEB", QString::fromUtf8("Zo\u00EB")},
        TScreenTextCase {"UnassignedByte", "\x81", QString(QChar(0x81))},
        TScreenTextCase {"LastHighByte", "\x9F\xFF", QString::fromUtf8("\u0178\u00FF")},
        TScreenTextCase {"ZeroByte", std::string(1, '\0'), QString(QChar(0))}),
    [](const auto &info) { return info.param.Situation; });

struct TTypedCase {
    std::string Situation;
    QString Typed;
    std::string Bytes;

    friend void PrintTo(const TTypedCase &Row, std::ostream *Out) { *Out << Row.Situation; }
};

class GameTextStores : public ::testing::TestWithParam<TTypedCase> {};

TEST_P(GameTextStores, OneBytePerCharacterAndQuestionMarkForTheRest)
{
    const TTypedCase &row = GetParam();
    EXPECT_EQ(GameText(row.Typed), row.Bytes);
}

// U+1F600 is a surrogate pair, two QChars, yet gives one question mark. A surrogate on its own
// gives one too and must not swallow the "z" after it.
INSTANTIATE_TEST_SUITE_P(Texts, GameTextStores,
    ::testing::Values(TTypedCase {"Ascii", QStringLiteral("Ann"), "Ann"}, TTypedCase {"Empty", QString(), ""},
        TTypedCase {"LatinOne", QString::fromUtf8("Zo\u00EB"), "Zo\xEB"},
        TTypedCase {"EuroAndLigature", QString::fromUtf8("\u20AC\u0152"), "\x80\x8C"},
        TTypedCase {"OutsideTheCodePage", QString::fromUtf8("\u65E5\u0100"), "??"},
        TTypedCase {"AstralCharacterIsOneCharacter", QString::fromUtf8("a\U0001F600b"), "a?b"},
        TTypedCase {"LoneSurrogate", QString(QChar(0xD800)) + QChar('z'), "?z"},
        TTypedCase {"ThirtyCharactersStayThirty", QStringLiteral("abcdefghijklmnopqrstuvwxyz1234"),
            "abcdefghijklmnopqrstuvwxyz1234"}),
    [](const auto &info) { return info.param.Situation; });

TEST(ScreenText, EveryByteSurvivesTheWayThereAndBack)
{
    // An int32_t counter, since an 8-bit one could never reach 256 and end the loop.
    for (int32_t byte = 0; byte < 256; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        const QString shown = ScreenText(bytes);
        ASSERT_EQ(shown.size(), 1) << "byte " << byte;
        // Holding for all values, this also shows that no two bytes share a character.
        EXPECT_EQ(GameText(shown), bytes) << "byte " << byte;
    }
}

} // namespace

/*
 * Checks that WithAccessKeys puts an ampersand before a letter or digit that no earlier caption
 * has taken, trying the initials of words first, and leaves a caption without a key when nothing
 * is free.
 */
#include "toolkit/AccessKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TKeysCase {
    const char *Name;
    std::vector<std::string> Captions;
    std::vector<std::string> Expected;
};

void PrintTo(const TKeysCase &c, std::ostream *os) { *os << c.Name; }

class AccessKeyChoice : public testing::TestWithParam<TKeysCase> {};

TEST_P(AccessKeyChoice, OneDistinctKeyPerCaption)
{
    EXPECT_EQ(WithAccessKeys(GetParam().Captions), GetParam().Expected);
}

// Order matters: "Help" takes H, so "High Scores" moves on to S, and "10" takes 1, which leaves
// the caption "1" with no key.
INSTANTIATE_TEST_SUITE_P(Menus, AccessKeyChoice,
    testing::Values(TKeysCase {"InitialsWhenFree", {"Game", "About"}, {"&Game", "&About"}},
        TKeysCase {"LaterWordInitialBeforeOtherLetters", {"Help", "High Scores"}, {"&Help", "High &Scores"}},
        TKeysCase {"CaseIsIgnored", {"New", "next"}, {"&New", "n&ext"}},
        TKeysCase {"DigitsCount", {"10", "9", "1"}, {"&10", "&9", "1"}},
        TKeysCase {"NoFreeCharacterNoKey", {"ab", "ba", "a"}, {"&ab", "&ba", "a"}},
        TKeysCase {"LiteralAmpersandIsDoubled", {"Salt & Pepper", "Sugar"}, {"&Salt && Pepper", "S&ugar"}},
        TKeysCase {"GameMenu", {"New", "High Scores", "Stones", "Exit"}, {"&New", "&High Scores", "&Stones", "&Exit"}}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace

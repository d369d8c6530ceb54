#include "toolkit/AccessKeys.h"

#include <gtest/gtest.h>

namespace {

struct KeysCase {
    const char *name;
    QStringList captions;
    QStringList expected;
};

void PrintTo(const KeysCase &c, std::ostream *os) { *os << c.name; }

class AccessKeyChoice : public testing::TestWithParam<KeysCase> {};

TEST_P(AccessKeyChoice, OneDistinctKeyPerCaption)
{
    EXPECT_EQ(WithAccessKeys(GetParam().captions), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Menus, AccessKeyChoice,
    testing::Values(
        KeysCase{"InitialsWhenFree", {"Game", "About"}, {"&Game", "&About"}},
        KeysCase{"LaterWordInitialBeforeOtherLetters", {"Help", "High Scores"}, {"&Help", "High &Scores"}},
        KeysCase{"CaseIsIgnored", {"New", "next"}, {"&New", "n&ext"}},
        KeysCase{"DigitsCount", {"10", "9", "1"}, {"&10", "&9", "1"}},
        KeysCase{"NoFreeCharacterNoKey", {"ab", "ba", "a"}, {"&ab", "&ba", "a"}},
        KeysCase{"LiteralAmpersandIsDoubled", {"Salt & Pepper", "Sugar"}, {"&Salt && Pepper", "S&ugar"}},
        KeysCase{"GameMenu", {"New", "High Scores", "Stones", "Exit"}, {"&New", "&High Scores", "&Stones", "&Exit"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

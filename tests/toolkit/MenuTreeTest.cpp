/*
 * Checks the menu tree against a recording mirror that stands in for a platform's menu. Adding or
 * changing an item calls the mirror, which writes the order of additions and the last state it was
 * told into containers owned by the fixture. The tests build and change a tree through bar_ and
 * then compare that record with the items themselves, so a change the mirror was not told of shows
 * up as a difference.
 */
#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"
#include "toolkit/TMenuMirror.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// What a platform would show: every item as it was told last.
struct TShown {
    std::string Caption;
    bool Enabled = false;
    bool Checked = false;
    bool CheckItem = false;
    bool Default = false;

    // Compares all five fields, so one missed notification is enough to make two states unequal.
    bool operator==(const TShown &) const = default;
    friend std::ostream &operator<<(std::ostream &out, const TShown &s)
    {
        return out << s.Caption << (s.Enabled ? "" : " disabled") << (s.Checked ? " checked" : "")
                   << (s.Default ? " default" : "");
    }
};

// Keeps references only: the menu bar owns the mirror, while the test has to read the records.
class TRecordingMirror : public TMenuMirror {
public:
    explicit TRecordingMirror(std::vector<const TMenuItem *> &added, std::map<const TMenuItem *, TShown> &shown)
        : added_(added)
        , shown_(shown)
    {
    }
    void Added(TMenuItem &item) override
    {
        added_.push_back(&item);
        // Takes the first state at once, so an item has an entry even if it never changes.
        Changed(item);
    }
    void Changed(const TMenuItem &item) override
    {
        // Overwrites the entry, so only the latest state told remains.
        shown_[&item] = {item.ShownCaption(), item.Enabled(), item.Checked(), item.IsCheckItem(), item.Default()};
    }

private:
    std::vector<const TMenuItem *> &added_;
    std::map<const TMenuItem *, TShown> &shown_;
};

class MenuTree : public testing::Test {
protected:
    // Throws for an item the mirror never heard of, where operator[] would make up an empty entry.
    TShown ShownOf(const TMenuItem &item) const { return shown_.at(&item); }
    // Reads the item as it is now, in the same field order as Changed, to set against the record.
    static TShown StateOf(const TMenuItem &item)
    {
        return {item.ShownCaption(), item.Enabled(), item.Checked(), item.IsCheckItem(), item.Default()};
    }

    std::vector<const TMenuItem *> added_;
    std::map<const TMenuItem *, TShown> shown_;
    // Declared last, so that it is built after the two containers its mirror refers to and
    // destroyed before them.
    TMainMenu bar_ {std::make_unique<TRecordingMirror>(added_, shown_)};
};

// The game's own tree: the mirror hears of each item in the order it is
// added, and shows every item as it is after each change.
TEST_F(MenuTree, MirrorShowsEveryItemAsItIsNow)
{
    TMenuItem *game = bar_.Add("Game");
    TMenuItem *newItem = game->Add("New");
    TMenuItem *scores = game->Add("High Scores");
    TMenuItem *stones = game->AddSubmenu("Stones");
    std::vector<TMenuItem *> counts;
    for (const char *count : {"10", "9", "8", "7", "6", "5", "4"})
        counts.push_back(stones->Add(count));
    TMenuItem *exitItem = game->Add("Exit");
    TMenuItem *about = bar_.Add("About");
    TMenuItem *help = about->Add("Help");
    // Calls SetChecked on all seven, but only "7", at index 3, gets the mark.
    for (TMenuItem *count : counts)
        count->SetChecked(count == counts[3]);
    counts[0]->SetDefault(true);
    stones->SetEnabled(false);

    // The order of the Add calls, not of the levels: the counts follow their submenu and come
    // before "Exit".
    const std::vector<const TMenuItem *> order {game, newItem, scores, stones, counts[0], counts[1], counts[2],
        counts[3], counts[4], counts[5], counts[6], exitItem, about, help};
    EXPECT_EQ(added_, order);
    for (const TMenuItem *item : order)
        EXPECT_EQ(ShownOf(*item), StateOf(*item)) << item->Caption();
    EXPECT_EQ(ShownOf(*game).Caption, "&Game");
    EXPECT_EQ(ShownOf(*scores).Caption, "&High Scores");
    EXPECT_EQ(ShownOf(*stones).Caption, "&Stones");
    EXPECT_EQ(ShownOf(*exitItem).Caption, "&Exit");
    EXPECT_EQ(ShownOf(*counts[0]).Caption, "&10");
    EXPECT_EQ(ShownOf(*counts[1]).Caption, "&9");
    // Enabled, checked and a check item, but not the default, which is "10".
    EXPECT_EQ((TShown {"&7", true, true, true, false}), ShownOf(*counts[3]));
    EXPECT_EQ((TShown {"&Stones", false, false, false, false}), ShownOf(*stones));
    EXPECT_FALSE(ShownOf(*newItem).CheckItem);
}

TEST_F(MenuTree, SubmenuHasOneDefaultItemAtMost)
{
    TMenuItem *stones = bar_.Add("Game")->AddSubmenu("Stones");
    TMenuItem *ten = stones->Add("10");
    TMenuItem *nine = stones->Add("9");
    ten->SetDefault(true);

    nine->SetDefault(true);

    EXPECT_FALSE(ten->Default());
    EXPECT_TRUE(nine->Default());
    // The call was made on the other item, so the mirror must also be told of the one that lost
    // the mark.
    EXPECT_FALSE(ShownOf(*ten).Default);
    EXPECT_TRUE(ShownOf(*nine).Default);
}

struct TClickCase {
    std::string Name;
    bool Enabled;
    bool Handler;
    int Clicks;

    friend void PrintTo(const TClickCase &c, std::ostream *out) { *out << c.Name; }
};

// MenuTree is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MenuClick : public MenuTree, public testing::WithParamInterface<TClickCase> {};

// Choosing a check item leaves its mark as it was: only its handler moves
// it.
TEST_P(MenuClick, RunsTheHandlerWhileTheItemIsEnabled)
{
    TMenuItem *seven = bar_.Add("Game")->Add("7");
    seven->SetChecked(true);
    seven->SetEnabled(GetParam().Enabled);
    int clicks = 0;
    // Left unset in one case, where Click has to do nothing.
    if (GetParam().Handler)
        seven->OnClick = [&clicks] { ++clicks; };

    seven->Click();

    EXPECT_EQ(clicks, GetParam().Clicks);
    EXPECT_TRUE(seven->Checked());
}

INSTANTIATE_TEST_SUITE_P(MenuTree, MenuClick,
    testing::Values(TClickCase {"Enabled", true, true, 1}, TClickCase {"Disabled", false, true, 0},
        TClickCase {"WithoutHandler", true, false, 0}),
    [](const auto &info) { return info.param.Name; });

} // namespace

/*
 * Tests a form's menu from both sides, the toolkit's items and the Qt actions that show them.
 * Changes are made on the items and read back from the actions, which covers access keys, check
 * marks, the bold default item and disabled submenus.
 */
#include "toolkit/TForm.h"
#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"
#include "toolkit/qt/QtMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Shown(const std::vector<std::unique_ptr<TMenuItem>> &items)
{
    std::vector<std::string> texts;
    for (const auto &item : items)
        texts.push_back(ActionOf(*item)->text().toStdString());
    return texts;
}

TEST(Menu, PicksTheAccessKeysAgainAsItemsAreAdded)
{
    TForm form;
    TMenuItem *game = form.Menu().Add("Game");
    game->Add("New");
    ASSERT_EQ(Shown(game->Items()), (std::vector<std::string> {"&New"}));

    game->Add("next");
    game->AddSubmenu("Number");
    form.Menu().Add("Go");

    // An item gets the first letter not yet taken in its own menu, whatever the case: New takes N,
    // so next falls to e and Number to u. The menu bar counts separately: Game takes G and Go
    // falls to o.
    EXPECT_EQ(Shown(game->Items()), (std::vector<std::string> {"&New", "n&ext", "N&umber"}));
    EXPECT_EQ(Shown(form.Menu().Items()), (std::vector<std::string> {"&Game", "G&o"}));
    // The & marks belong to the shown text only; captions stay as they were given.
    for (const auto &item : game->Items())
        EXPECT_EQ(item->Caption().find('&'), std::string::npos) << item->Caption();
}

TEST(Menu, ChoosingAnItemRunsItsHandlerAndLeavesTheCheckMarkToIt)
{
    TForm form;
    TMenuItem *stones = form.Menu().Add("Game")->AddSubmenu("Stones");
    TMenuItem *seven = stones->Add("7");
    TMenuItem *four = stones->Add("4");
    seven->SetChecked(true);
    four->SetChecked(false);
    int clicks = 0;
    four->OnClick = [&clicks] { ++clicks; };

    four->Click();
    // This item has no handler, so clicks stays at 1, and its check mark must survive the click.
    seven->Click();

    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(seven->Checked());
    EXPECT_TRUE(ActionOf(*seven)->isChecked());
    EXPECT_FALSE(four->Checked());
    EXPECT_FALSE(ActionOf(*four)->isChecked());
}

TEST(Menu, DefaultItemIsBoldAndADisabledSubmenuStaysShut)
{
    TForm form;
    TMenuItem *stones = form.Menu().Add("Game")->AddSubmenu("Stones");
    TMenuItem *ten = stones->Add("10");
    TMenuItem *nine = stones->Add("9");
    ten->SetDefault(true);
    stones->SetEnabled(false);

    EXPECT_TRUE(ten->Default());
    EXPECT_TRUE(ActionOf(*ten)->font().bold());
    EXPECT_FALSE(nine->Default());
    EXPECT_FALSE(ActionOf(*nine)->font().bold());
    EXPECT_FALSE(stones->Enabled());
    // Qt opens a submenu through its menu's own action, so disabling the item must reach that
    // action.
    EXPECT_EQ(ActionOf(*stones), ActionOf(*stones)->menu()->menuAction());
    EXPECT_FALSE(ActionOf(*stones)->menu()->menuAction()->isEnabled());
}

} // namespace

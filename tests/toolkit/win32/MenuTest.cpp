/*
 * Builds menus through the toolkit's items and reads them back with the Windows menu calls, so
 * that both views are held against each other. EntryOf leads from an item to its Windows menu,
 * position, command and submenu. The tests cover access keys, clicks and check marks, and default
 * and disabled items.
 */
#include "toolkit/TMainMenu.h"
#include "toolkit/TMenuItem.h"
#include "toolkit/win32/Win32Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The menus as Windows holds them. A menu bar needs no window (which Wine
// cannot make without a display): these bars are on none.

namespace {

// For an entry with a submenu, Windows also returns the number of its items in the high byte, so
// callers test single flags and not the whole value.
UINT StateOf(const TMenuItem &item) { return GetMenuState(EntryOf(item).Menu, EntryOf(item).Position, MF_BYPOSITION); }

// The texts come back with the ampersand that marks each access key. The buffer holds 63
// characters and the closing null, so a longer caption would be cut.
std::vector<std::wstring> Shown(const std::vector<std::unique_ptr<TMenuItem>> &items)
{
    std::vector<std::wstring> texts;
    for (const auto &item : items) {
        wchar_t text[64] = {};
        GetMenuStringW(EntryOf(*item).Menu, EntryOf(*item).Position, text, 64, MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}

TEST(WindowsMenu, PicksTheAccessKeysAgainAsItemsAreAdded)
{
    const std::unique_ptr<TMainMenu> bar = MainMenuOf(nullptr);
    TMenuItem *game = bar->Add("Game");
    game->Add("New");
    ASSERT_EQ(Shown(game->Items()), (std::vector<std::wstring> {L"&New"}));

    game->Add("next");
    game->AddSubmenu("Number");
    bar->Add("Go");
    // A caption beyond ASCII reaches Windows as its own character.
    bar->Add("\xC9t\xE9");

    // Each caption takes its first letter that is still free, whatever the case: "next" finds N
    // taken by "New" and gets E, "Number" gets U. The bar has its own set of letters, where "Go"
    // loses G to "Game".
    EXPECT_EQ(Shown(game->Items()), (std::vector<std::wstring> {L"&New", L"n&ext", L"N&umber"}));
    EXPECT_EQ(Shown(bar->Items()), (std::vector<std::wstring> {L"&Game", L"G&o", L"&\u00C9t\u00E9"}));
}

TEST(WindowsMenu, ChoosingAnItemRunsItsHandlerAndLeavesTheCheckMarkToIt)
{
    const std::unique_ptr<TMainMenu> bar = MainMenuOf(nullptr);
    TMenuItem *stones = bar->Add("Game")->AddSubmenu("Stones");
    TMenuItem *seven = stones->Add("7");
    TMenuItem *four = stones->Add("4");
    seven->SetChecked(true);
    four->SetChecked(false);
    int clicks = 0;
    // The handler only counts, so any change of a check mark would have to come from the click
    // itself.
    four->OnClick = [&clicks] { ++clicks; };

    four->Click();
    seven->Click();
    // As the player chooses it: the command Windows sends.
    EXPECT_TRUE(ClickMenuCommand(EntryOf(*four).Command));

    // One click comes from Click and one from the command; "7" has no handler and adds none.
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(seven->Checked());
    EXPECT_TRUE(StateOf(*seven) & MF_CHECKED);
    EXPECT_FALSE(four->Checked());
    EXPECT_FALSE(StateOf(*four) & MF_CHECKED);
}

TEST(WindowsMenu, DefaultItemIsBoldAndADisabledSubmenuIsGreyedAndTakesNoClick)
{
    const std::unique_ptr<TMainMenu> bar = MainMenuOf(nullptr);
    TMenuItem *game = bar->Add("Game");
    TMenuItem *stones = game->AddSubmenu("Stones");
    TMenuItem *ten = stones->Add("10");
    TMenuItem *nine = stones->Add("9");
    ten->SetDefault(true);
    stones->SetEnabled(false);
    int clicks = 0;
    stones->OnClick = [&clicks] { ++clicks; };
    stones->Click();

    EXPECT_TRUE(ten->Default());
    EXPECT_FALSE(nine->Default());
    // TRUE asks for the position instead of the command, and "10" was added first, so it is at 0.
    EXPECT_EQ(GetMenuDefaultItem(EntryOf(*stones).Submenu, TRUE, 0), 0u);
    EXPECT_FALSE(stones->Enabled());
    EXPECT_TRUE(StateOf(*stones) & MF_GRAYED);
    // Greying the entry leaves its submenu attached.
    EXPECT_EQ(GetSubMenu(EntryOf(*game).Submenu, 0), EntryOf(*stones).Submenu);
    EXPECT_EQ(clicks, 0);

    // A new default takes the mark from the item that had it.
    nine->SetDefault(true);
    EXPECT_FALSE(ten->Default());
    EXPECT_TRUE(nine->Default());
}

} // namespace

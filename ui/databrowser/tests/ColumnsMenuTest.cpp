// The menu bar's Columns menu as the framework's menu update fills it from the target browser
// (items 6301 and up, check marks of shown columns, greyed columns the user may not hide, the
// menu emptied when the target changes), and the header's columns popup.

#include "ui/databrowser/tests/BrowserTestSupport.h"

#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "framework/shell/LApplication.h"
#include "platform/win32/WinMenu.h"

#include <ostream>
#include "ui/databrowser/TColumnHeaderControl.h"

using namespace browsertest;

namespace {

constexpr int16_t kColumnsMenuOfBar130 = 2;

struct Item {
    CommandT command;
    std::string text;
    bool checked;
    bool greyed;
    bool operator==(const Item&) const = default;
    friend void PrintTo(const Item& item, std::ostream* out)
    {
        *out << item.command << " " << item.text << (item.checked ? " checked" : "") << (item.greyed ? " greyed" : "");
    }
};

std::vector<Item> Items(LMenu& menu)
{
    std::vector<Item> items;
    for (int16_t position = 1; position <= menu.CountItems(); ++position) {
        LStr255 text;
        menu.GetItemText(position, text);
        const UINT state = GetMenuState(menu.GetHandle(), UINT(position - 1), MF_BYPOSITION);
        items.push_back({menu.GetItemCommand(position), text.ToStdString(), (state & MF_CHECKED) != 0,
                         (state & MF_GRAYED) != 0});
    }
    return items;
}

class ColumnsMenu : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        LMenu::ResetMenuIDCounterForTesting();
        bar = std::make_unique<LMenuBar>(130);
        MenuRoleIDs[MenuRole::Columns] = kColumnsMenuOfBar130;
        menu = bar->FindMenu(kColumnsMenuOfBar130);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        LCommander::SwitchTarget(application);
        bar.reset();
        MenuRoleIDs.Clear();
        BrowserFixture::TearDown();
    }
    // Three columns with a header: the second hidden, the third one the user may not hide.
    TDataBrowser* MakeThreeColumns(const char* name, int32_t top)
    {
        TDataBrowser* made = MakeBrowser(300, 120, name, 0, top);
        made->AddColumn(Column(kName, 100), true);
        made->AddColumn(Column(kSize, 60), true);
        made->AddColumn(Column(kKind, 60), true);
        made->FindColumn(kSize)->SetShown(false);
        made->FindColumn(kKind)->mUserMayHide = false;
        return made;
    }
    void UpdateMenus() { static_cast<LApplication*>(application)->UpdateMenus(); }

    std::unique_ptr<LMenuBar> bar;
    LMenu* menu = nullptr;
};

} // namespace

TEST_F(ColumnsMenu, TheTargetBrowserFillsItWithItsColumns)
{
    TDataBrowser* first = MakeThreeColumns("First", 0);
    ASSERT_TRUE(LCommander::SwitchTarget(first));
    EXPECT_EQ(menu->CountItems(), 0) << "becoming the target empties the menu";
    UpdateMenus();
    const std::vector<Item> three{{6301, "Name", true, false}, {6302, "Size", false, false}, {6303, "Kind", true, true}};
    EXPECT_EQ(Items(*menu), three);

    // Choosing a shown column hides it; the next update unchecks it. Again shows it.
    first->DispatchCommand(6301, nullptr);
    EXPECT_FALSE(first->FindColumn(kName)->mShown);
    EXPECT_EQ(first->GetColumnsWidth(), 60) << "out of the layout";
    UpdateMenus();
    EXPECT_FALSE(Items(*menu)[0].checked);
    first->DispatchCommand(6301, nullptr);
    UpdateMenus();
    EXPECT_EQ(Items(*menu), three);

    // Another browser takes the menu over; a commander that is no browser leaves it empty.
    TDataBrowser* second = MakeBrowser(300, 120, "Second", 0, 200);
    second->AddColumn(Column(kDone, 40), true);
    ASSERT_TRUE(LCommander::SwitchTarget(second));
    UpdateMenus();
    EXPECT_EQ(Items(*menu), (std::vector<Item>{{6301, "Done", true, false}}));
    ASSERT_TRUE(LCommander::SwitchTarget(application));
    UpdateMenus();
    EXPECT_EQ(menu->CountItems(), 0);
}

TEST_F(ColumnsMenu, ABrowserWithoutHeaderLeavesItEmpty)
{
    MakeListBrowser(300, 120);
    ASSERT_TRUE(LCommander::SwitchTarget(browser));
    UpdateMenus();
    EXPECT_EQ(menu->CountItems(), 0);
    bool enabled = true, usesMark = false;
    uint16_t mark = 0;
    browser->FindBrowserCommandStatus(cmd_FillRuntimeMenus, enabled, usesMark, mark, nullptr);
    EXPECT_FALSE(enabled);
}

TEST_F(ColumnsMenu, TheHeaderPopupShowsAndHidesColumns)
{
    TDataBrowser* made = MakeThreeColumns("Popup", 0);
    TColumnPopupHelper helper(made);
    LMenu popup(CreatePopupMenu(), nullptr, 0);
    helper.BuildMenu(&popup);
    EXPECT_EQ(Items(popup), (std::vector<Item>{{1001, "Name", true, false}, {1002, "Size", false, false},
                                               {1003, "Kind", true, true}}));
    EXPECT_TRUE(helper.HandleChoice(1002));
    EXPECT_TRUE(made->FindColumn(kSize)->mShown);
    EXPECT_EQ(made->GetColumnsWidth(), 220);
    EXPECT_TRUE(helper.HandleChoice(1099)) << "no column there: handled, nothing done";
    EXPECT_FALSE(helper.HandleChoice(1100));
    EXPECT_FALSE(helper.HandleChoice(999));
}

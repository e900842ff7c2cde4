// The program's menu bar on its windows: a window made from a template that asks for the bar
// carries the installed bar, the bar outlives the window, and the Window menu finds real windows
// by their titles.

#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "framework/menus/TWindowMenu.h"
#include "foundation/strings/LString.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "platform/win32/WinMenu.h"

#include <memory>

namespace {

using namespace windowtest;

class SharedMenuBar : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        LMenu::ResetMenuIDCounterForTesting();
        bar = std::make_unique<LMenuBar>(130);
        MenuRoleIDs[MenuRole::Window] = 26;
        InstallWindowManager();
    }
    void TearDown() override
    {
        MenuRoleIDs.Clear();
        bar.reset();
        WindowFixture::TearDown();
    }
    std::unique_ptr<LMenuBar> bar;
};

TEST_F(SharedMenuBar, AWindowCarriesTheBarAndGivesItBackWhenDestroyed)
{
    const HMENU shared = LMenuBar::GetCurrentBarHandle();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(GetSharedMenuBar(), shared);

    LWindow* window = Make(2980);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetMenu(window->GetOwnHWND()), shared);

    delete window;
    Drain();
    EXPECT_GT(GetMenuItemCount(shared), 0) << "the bar was destroyed with the window";

    LWindow* second = Make(2980);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetMenu(second->GetOwnHWND()), shared);
    delete second;

    bar.reset();
    EXPECT_EQ(GetSharedMenuBar(), nullptr);
}

TEST_F(SharedMenuBar, TheWindowMenuFindsOpenWindowsByTheirLiteralTitles)
{
    TWindowMenu menu;
    menu.RecordFixedItems();
    LWindow* research = Make(2980);
    LWindow* sky = Make(2980);
    ASSERT_NE(research, nullptr);
    ASSERT_NE(sky, nullptr);
    research->SetText(LStr255("R&D -(1)"));
    sky->SetText(LStr255("Sky"));
    menu.AddWindowToWindowMenu(research->GetWindowMenuEntry());
    menu.AddWindowToWindowMenu(sky->GetWindowMenuEntry());

    const CommandT first = TWindowMenu::kFirstWindowCommand;
    EXPECT_EQ(menu.FindWindowForCommand(first), research->GetWindowMenuEntry());
    EXPECT_EQ(menu.FindWindowForCommand(first + 1), sky->GetWindowMenuEntry());

    // A window that is gone leaves a stale command that finds nothing.
    menu.RemoveWindowFromWindowMenu(sky->GetWindowMenuEntry());
    delete sky;
    Drain();
    EXPECT_EQ(menu.FindWindowForCommand(first + 1), nullptr);
    EXPECT_EQ(menu.FindWindowForCommand(first), research->GetWindowMenuEntry());
    menu.RemoveWindowFromWindowMenu(research->GetWindowMenuEntry());
    delete research;
}

} // namespace

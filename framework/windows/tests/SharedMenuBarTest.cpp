// The program's menu bar on its windows: a window made from a template that asks for the bar
// carries the installed bar, and the bar outlives the window.

#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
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
    }
    void TearDown() override
    {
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

    LWindow* window = Make(2000);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetMenu(window->GetOwnHWND()), shared);

    delete window;
    Drain();
    EXPECT_GT(GetMenuItemCount(shared), 0) << "the bar was destroyed with the window";

    LWindow* second = Make(2000);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetMenu(second->GetOwnHWND()), shared);
    delete second;

    bar.reset();
    EXPECT_EQ(GetSharedMenuBar(), nullptr);
}

} // namespace

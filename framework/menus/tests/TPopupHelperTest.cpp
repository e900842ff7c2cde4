// A popup menu at a pane point, driven inside its menu loop: the choice reaches HandleChoice and
// never the window; a dismissing click is swallowed; Escape removes nothing; timers go on.

#include "framework/menus/TPopupHelper.h"
#include "framework/menus/tests/MenusTestSupport.h"
#include "framework/panes/tests/PaneTestSupport.h"

#include "foundation/strings/LString.h"
#include "math/Points.h"

#include <memory>

using namespace menutest;

namespace {

class ThreeItems : public TPopupHelper {
public:
    explicit ThreeItems(bool dropDown = true, LMenu* menu = nullptr) : TPopupHelper(131, dropDown, menu) {}
    bool HandleChoice(int32_t command) override
    {
        choices.push_back(command);
        return TPopupHelper::HandleChoice(command);
    }
    void BuildMenu(LMenu* menu) override
    {
        ++builds;
        menu->InsertItem(LStr255("Zero"), 0, 32760);
        menu->InsertItem(LStr255("One"), 501, 32760);
        menu->InsertItem(LStr255("Two"), 502, 32760);
    }
    int builds = 0;
    std::vector<int32_t> choices;
};

class Popups : public ::testing::Test {
protected:
    void SetUp() override
    {
        mRoot = std::make_unique<panetest::TestRootView>(300, 200);
        mWindow = mRoot->GetHWND();
        SetWindowLongPtrA(mWindow, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc));
        SetTimer(mWindow, 7, 10, nullptr);
        HeardMessages().clear();
        TimerTicks() = 0;
        OnNextTimer() = nullptr;
    }
    void TearDown() override
    {
        KillTimer(mWindow, 7);
        DrainQueue();
        mRoot.reset();
    }
    // Keys the host would post to the window holding the focus, once the menu is open.
    static void KeysWhenOpen(std::vector<WPARAM> keys)
    {
        OnNextTimer() = [keys](HWND window) {
            for (WPARAM key : keys)
                PostMessageA(window, WM_KEYDOWN, key, 0);
        };
    }
    std::vector<UINT> HeardOfWindow()
    {
        std::vector<UINT> out;
        for (const Heard& h : HeardMessages())
            if (h.hwnd == mWindow && h.message != WM_INITMENU)
                out.push_back(h.message);
        return out;
    }
    std::unique_ptr<panetest::TestRootView> mRoot;
    HWND mWindow = nullptr;
};

TEST_F(Popups, TheChoiceReachesHandleChoiceAndNeverTheWindow)
{
    ThreeItems helper;
    KeysWhenOpen({VK_DOWN, VK_DOWN, VK_RETURN});
    helper.Popup(mRoot.get(), TPoint16{20, 30});
    EXPECT_EQ(helper.builds, 1);
    EXPECT_EQ(helper.choices, (std::vector<int32_t>{501}));
    EXPECT_EQ(helper.GetChosenCommand(), 501);
    EXPECT_GE(TimerTicks(), 1); // the window's timer ran inside the loop
    DrainQueue();
    EXPECT_TRUE(HeardOfWindow().empty());

    // Shown again: built once, the same items; an item of command 0 still reaches the choice.
    KeysWhenOpen({VK_DOWN, VK_RETURN});
    helper.Popup(mRoot.get(), TPoint16{20, 30});
    EXPECT_EQ(helper.builds, 1);
    EXPECT_EQ(helper.GetMenu()->CountItems(), 3);
    EXPECT_EQ(helper.choices, (std::vector<int32_t>{501, 0}));
}

TEST_F(Popups, ADismissingClickIsSwallowedAndEscapeRemovesNothing)
{
    ThreeItems helper;
    // A press on the window outside the menu: the menu closes and the press goes nowhere.
    OnNextTimer() = [](HWND window) { PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250, 150)); };
    helper.Popup(mRoot.get(), TPoint16{20, 30});
    EXPECT_TRUE(helper.choices.empty());
    DrainQueue();
    EXPECT_TRUE(HeardOfWindow().empty());

    // Escape: nothing chosen; a press meant for another window is left for it.
    HWND other = MakeWindow("Other");
    OnNextTimer() = [other](HWND window) {
        PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(other, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    };
    helper.Popup(mRoot.get(), TPoint16{20, 30});
    EXPECT_TRUE(helper.choices.empty());
    HeardMessages().clear();
    DrainQueue();
    ASSERT_EQ(HeardMessages().size(), 1u);
    EXPECT_EQ(HeardMessages()[0].hwnd, other);
    EXPECT_EQ(HeardMessages()[0].message, UINT(WM_LBUTTONDOWN));
    DestroyWindow(other);
}

TEST_F(Popups, SynthesisedKeysAndClicksWorkInsideTheLoop)
{
    SetActiveWindow(mWindow);
    SetFocus(mWindow);
    ThreeItems helper;
    OnNextTimer() = [](HWND) {
        INPUT keys[4] = {win32::KeyInput(VK_DOWN), win32::KeyInput(VK_DOWN, true), win32::KeyInput(VK_RETURN),
                         win32::KeyInput(VK_RETURN, true)};
        SendInput(4, keys, sizeof(INPUT));
    };
    helper.Popup(mRoot.get(), TPoint16{30, 20});
    EXPECT_EQ(helper.choices, (std::vector<int32_t>{0}));

    // A click on the window beside the menu closes it and is swallowed.
    OnNextTimer() = [](HWND) {
        INPUT click[2] = {win32::MouseInputAt(250, 170, MOUSEEVENTF_LEFTDOWN),
                          win32::MouseInputAt(250, 170, MOUSEEVENTF_LEFTUP)};
        SendInput(2, click, sizeof(INPUT));
    };
    helper.Popup(mRoot.get(), TPoint16{30, 20});
    EXPECT_EQ(helper.choices, (std::vector<int32_t>{0}));
    DrainQueue();
    for (const Heard& h : HeardMessages())
        EXPECT_NE(h.message, UINT(WM_LBUTTONDOWN));
}

TEST_F(Popups, TheMenuOpensBelowOrAboveThePoint)
{
    for (bool dropDown : {true, false}) {
        ThreeItems helper(dropDown);
        RECT shown{};
        OnNextTimer() = [&shown](HWND) {
            HWND open[1];
            ASSERT_EQ(win32::GetOpenMenuWindows(open, 1), 1);
            GetWindowRect(open[0], &shown);
            EndMenu();
        };
        // The test root stands where the window will be: its port is the screen.
        helper.Popup(mRoot.get(), TPoint16{150, 20}); // v 150, h 20
        POINT screen{20, 150};
        EXPECT_EQ(shown.left, screen.x) << dropDown;
        if (dropDown)
            EXPECT_EQ(shown.top, screen.y);
        else
            EXPECT_EQ(shown.bottom, screen.y);
    }
}

TEST_F(Popups, ABorrowedMenuOutlivesItsHelperAndIsNeverBuilt)
{
    LMenu menu(CreatePopupMenu(), nullptr, 0);
    menu.InsertItem(LStr255("Kept"), 600, 32760);
    {
        auto helper = std::make_unique<ThreeItems>(true, &menu);
        KeysWhenOpen({VK_DOWN, VK_RETURN});
        helper->Popup(mRoot.get(), TPoint16{10, 10});
        EXPECT_EQ(helper->builds, 0);
        EXPECT_EQ(helper->choices, (std::vector<int32_t>{600}));
    }
    EXPECT_TRUE(IsMenu(menu.GetHandle()));
    EXPECT_EQ(menu.CountItems(), 1);
}

TEST_F(Popups, SubmenuWrappersGoWithTheHelper)
{
    auto helper = std::make_unique<ThreeItems>();
    LMenu* sub = new LMenu(CreatePopupMenu(), helper->GetMenu()->GetHandle(), 0);
    sub->InsertItem(LStr255("Deep"), 700, 32760);
    helper->GetMenu()->InsertSubmenu(LStr255("More"), 0, 0, sub);
    helper->Submenus().push_back(sub);
    HMENU subHandle = sub->GetHandle();
    // Right opens the submenu; Return chooses its first item.
    KeysWhenOpen({VK_DOWN, VK_RIGHT, VK_RETURN});
    helper->Popup(mRoot.get(), TPoint16{10, 10});
    EXPECT_EQ(helper->choices, (std::vector<int32_t>{700}));
    EXPECT_EQ(helper->builds, 0); // it had an item already
    helper.reset();
    EXPECT_FALSE(IsMenu(subHandle));
}

TEST(PopupWithoutWindow, NothingIsHandledWhenTheMenuCannotTrack)
{
    class Loose : public LPane {
    public:
        Loose() : LPane(panetest::Pane(5, 20, 20, 0, 0, {}, 0)) {}
    } pane;
    ThreeItems helper;
    helper.Popup(&pane, TPoint16{1, 1});
    EXPECT_TRUE(helper.choices.empty());
    EXPECT_EQ(helper.builds, 1);
}

} // namespace

// The Window menu over bar 130 (Window is menu 26): entries by title, commands from 10000, lookups
// in the literal form, and windows that close or change their titles.

#include "framework/menus/TWindowMenu.h"
#include "framework/menus/tests/MenusTestSupport.h"

#include "foundation/strings/LString.h"

#include <memory>
#include <string>
#include <vector>

using namespace menutest;

namespace {

class FakeWindow : public WindowMenuWindow {
public:
    explicit FakeWindow(const std::string& title) : title(title), native(MakeWindow(title.c_str())) {}
    ~FakeWindow() override { DestroyWindow(native); }
    void GetText(LString& outTitle) const override { outTitle.AssignBytes(title.data(), uint8_t(title.size())); }
    void Select() override { ++selected; }
    HWND GetNativeWindow() const override { return native; }
    std::string title;
    HWND native;
    int selected = 0;
    bool open = true;
};

std::vector<FakeWindow*> sOpen;

WindowMenuWindow* FindOpen(const LString& menuText)
{
    for (FakeWindow* w : sOpen) {
        LStr255 title, text;
        w->GetText(title);
        LMenu::MakeLiteralMenuText(title, text);
        if (w->open && LString::CompareBytes(text.Chars(), menuText.Chars(), text.Length(), menuText.Length()) == 0)
            return w;
    }
    return nullptr;
}

class WindowMenu : public Bar130 {
protected:
    void SetUp() override
    {
        Bar130::SetUp();
        TWindowMenu::SetWindowFinder(FindOpen);
        mMenu.RecordFixedItems();
    }
    void TearDown() override
    {
        TWindowMenu::SetWindowFinder(nullptr);
        sOpen.clear();
        Bar130::TearDown();
    }
    FakeWindow* Open(const std::string& title)
    {
        mWindows.push_back(std::make_unique<FakeWindow>(title));
        sOpen.push_back(mWindows.back().get());
        return mWindows.back().get();
    }
    std::vector<std::string> Items()
    {
        std::vector<std::string> out;
        LMenu* menu = TWindowMenu::GetWindowMenu();
        for (int16_t i = 1; i <= menu->CountItems(); ++i) {
            LStr255 text;
            menu->GetItemText(i, text);
            out.emplace_back(text.Chars(), text.Length());
        }
        return out;
    }
    TWindowMenu mMenu;
    std::vector<std::unique_ptr<FakeWindow>> mWindows;
};

TEST_F(WindowMenu, TitlesGoInLiterallyAndAreFoundAndRemoved)
{
    EXPECT_EQ(mMenu.GetFirstWindowItem(), 2);
    FakeWindow* odd = Open("a-(b");
    FakeWindow* amp = Open("R&D");
    mMenu.AddWindowToWindowMenu(odd);
    mMenu.AddWindowToWindowMenu(amp);
    EXPECT_EQ(Items(), (std::vector<std::string>{"<placeholder>", "", "a-(b", "R&&D"}));
    EXPECT_EQ(mMenu.FindWindowMenuItem(odd), 3);
    EXPECT_EQ(mMenu.FindWindowMenuItem(amp), 4);
    EXPECT_EQ(mMenu.FindWindowForCommand(10000), odd);
    EXPECT_EQ(mMenu.FindWindowForCommand(10001), amp);
    EXPECT_TRUE(mMenu.IsWindowCommand(10001));
    EXPECT_FALSE(mMenu.IsWindowCommand(10002));
    mMenu.RemoveWindowFromWindowMenu(odd);
    mMenu.RemoveWindowFromWindowMenu(amp);
    EXPECT_EQ(Items(), (std::vector<std::string>{"<placeholder>", ""}));
    EXPECT_EQ(mMenu.GetNextWindowCommand(), 10002);
}

TEST_F(WindowMenu, StaleCommandsAndFixedItemsFindNothing)
{
    FakeWindow* doc = Open("Chart");
    mMenu.AddWindowToWindowMenu(doc);
    EXPECT_EQ(mMenu.FindWindowForCommand(10007), nullptr); // no item carries it
    Open(""); // a window with an empty title is not what a stale command finds
    EXPECT_EQ(mMenu.FindWindowForCommand(10007), nullptr);
    doc->open = false; // closed without taking its entry out
    EXPECT_EQ(mMenu.FindWindowForCommand(10000), nullptr);
    doc->open = true;
    // A window titled like the fixed item is neither matched nor removed by it.
    FakeWindow* same = Open("<placeholder>");
    EXPECT_EQ(mMenu.FindWindowMenuItem(same), 0);
    mMenu.RemoveWindowFromWindowMenu(same);
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(mMenu.FindWindowForCommand(101), nullptr);
    EXPECT_EQ(mMenu.FindWindowMenuItem(nullptr), 0);
}

TEST_F(WindowMenu, ARetitledWindowGetsANewEntryAtTheEnd)
{
    FakeWindow* a = Open("First");
    FakeWindow* b = Open("Second");
    mMenu.AddWindowToWindowMenu(a);
    mMenu.AddWindowToWindowMenu(b);
    mMenu.RemoveWindowFromWindowMenu(a);
    a->title = "Renamed";
    mMenu.AddWindowToWindowMenu(a);
    EXPECT_EQ(Items(), (std::vector<std::string>{"<placeholder>", "", "Second", "Renamed"}));
    EXPECT_EQ(mMenu.FindWindowForCommand(10000), nullptr);
    EXPECT_EQ(mMenu.FindWindowForCommand(10002), a);
}

TEST_F(WindowMenu, TwoWindowsOfOneTitleShareTheFirstEntry)
{
    FakeWindow* a = Open("Same");
    FakeWindow* b = Open("Same");
    mMenu.AddWindowToWindowMenu(a);
    mMenu.AddWindowToWindowMenu(b);
    mMenu.RemoveWindowFromWindowMenu(b); // removes the first entry with that text
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(mMenu.FindWindowForCommand(10001), a); // the first window found with the title
    EXPECT_EQ(mMenu.FindWindowForCommand(10000), nullptr);
}

TEST_F(WindowMenu, ChoosingAMinimisedWindowsEntryRestoresIt)
{
    FakeWindow* a = Open("Low");
    mMenu.AddWindowToWindowMenu(a);
    ShowWindow(a->native, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(a->native));
    mMenu.SelectWindowForCommand(10000);
    EXPECT_EQ(a->selected, 1);
    EXPECT_FALSE(IsIconic(a->native));
    mMenu.SelectWindowForCommand(10005); // none: nothing
    EXPECT_EQ(a->selected, 1);
}

TEST_F(WindowMenu, WithoutAWindowMenuTheCounterStays)
{
    MenuRoleIDs[MenuRole::Window] = kNoMenu;
    TWindowMenu menu;
    menu.RecordFixedItems();
    FakeWindow* a = Open("Any");
    menu.AddWindowToWindowMenu(a);
    EXPECT_EQ(menu.GetNextWindowCommand(), 10000);
    EXPECT_EQ(menu.FindWindowMenuItem(a), 0);
    EXPECT_EQ(menu.FindWindowForCommand(10000), nullptr);
}

} // namespace

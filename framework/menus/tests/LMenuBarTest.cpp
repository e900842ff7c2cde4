// Bar 130 from the program's resources: its numbering, commands, the menu refresh over it, its
// accelerators and its life beside the windows that carry it.

#include "framework/menus/tests/MenusTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/shell/LApplication.h"

#include <cstring>
#include <map>
#include <string>

using namespace menutest;

namespace {

std::string Text(const LMenu& menu, int16_t position)
{
    LStr255 text;
    menu.GetItemText(position, text);
    return std::string(text.Chars(), text.Length());
}

TEST_F(Bar130, NumbersItsTwentyNineMenusDepthFirst)
{
    struct Expect {
        int16_t id;
        const char* firstItem; // text of item 1
        int16_t count;
    };
    const Expect expected[] = {
        {0, "&New File\tCtrl+N", 33},     // File
        {1, "&Undo\tCtrl+Z", 18},         // Edit
        {2, "", 1},                        // Columns
        {3, "Show Scrollbars", 30},      // View
        {6, "Boundaries", 9},            // View > Constellations
        {13, "Equator", 8},              // View > Extra-galactic Guides
        {14, "Viewing Location...\tCtrl+L", 24},
        {19, "&Default\tCtrl+Shift+J", 1}, // Presets
        {22, "", 1},                       // Theme
        {23, "Show Labels\tCtrl+Shift+D", 2},
        {26, "<placeholder>", 2},          // Window
        {27, "&About Nocturo Falcon...", 9},
        {28, "", 1},                       // About Plug-in
    };
    EXPECT_EQ(mBar->CountMenus(), 29);
    EXPECT_EQ(LMenu::NextMenuID(), 29);
    for (const Expect& e : expected) {
        LMenu* menu = mBar->FindMenu(e.id);
        ASSERT_NE(menu, nullptr) << e.id;
        EXPECT_EQ(menu->CountItems(), e.count) << e.id;
        EXPECT_EQ(Text(*menu, 1), e.firstItem) << e.id;
    }
    EXPECT_EQ(mBar->FindMenu(29), nullptr);
    EXPECT_EQ(mBar->FindMenu(kNoMenu), nullptr);
    // The list holds the last made first.
    LMenu* walk = nullptr;
    ASSERT_TRUE(mBar->NextMenu(walk));
    EXPECT_EQ(walk->GetMenuID(), 28);
    EXPECT_NE(LMenuBar::GetCurrentBarHandle(), nullptr);
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), mBar.get());
}

TEST_F(Bar130, SyntheticCommandsDecodeExceptForMenuZero)
{
    LMenu* file = mBar->FindMenu(0);
    LMenu* edit = mBar->FindMenu(1);
    EXPECT_EQ(file->SyntheticCommand(3), -3);
    EXPECT_EQ(file->IndexOfCommand(-3), 0);
    EXPECT_EQ(edit->SyntheticCommand(5), -65541);
    EXPECT_EQ(edit->IndexOfCommand(-65541), 5);
    EXPECT_EQ(edit->IndexOfCommand(113), 5);  // Copy by its id
    EXPECT_EQ(edit->IndexOfCommand(9999), 0);
    EXPECT_EQ(file->GetItemCommand(3), 0);     // a separator
    EXPECT_EQ(edit->GetItemCommand(12), edit->SyntheticCommand(12)); // the Columns item
    EXPECT_EQ(file->GetItemCommand(1), 102);
}

// Answers every status: 105 greyed, 4490 renamed, 6008 marked, the rest enabled.
class EveryStatus : public LApplication {
public:
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override
    {
        ++asked;
        outEnabled = command != 105;
        if (command == 4490) {
            const char* name = "Show &Toolbar";
            outName[0] = uint8_t(std::strlen(name));
            std::memcpy(outName + 1, name, outName[0]);
        }
        if (command == 6008) {
            outUsesMark = true;
            outMark = 0x12;
        }
    }
    int asked = 0;
};

TEST_F(Bar130, TheRefreshGreysMarksRenamesAndLeavesSubmenuItemsEnabled)
{
    EveryStatus application;
    ASSERT_TRUE(LCommander::SwitchTarget(&application));
    // Grey the View menu's submenu items first: the refresh must enable them again.
    LMenu* view = mBar->FindMenu(3);
    for (int16_t i = 1; i <= view->CountItems(); ++i)
        view->DisableItem(i);
    application.UpdateMenus();

    LMenu* file = mBar->FindMenu(0);
    EXPECT_FALSE(file->IsItemPlain(file->IndexOfCommand(105)));      // Save greyed
    EXPECT_TRUE(file->IsItemPlain(file->IndexOfCommand(102)));
    EXPECT_EQ(Text(*view, view->IndexOfCommand(4490)), "Show &Toolbar");
    LMenu* constellations = mBar->FindMenu(6);
    EXPECT_EQ(GetMenuState(constellations->GetHandle(), 0, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    int submenuItems = 0;
    for (int16_t i = 1; i <= view->CountItems(); ++i) {
        HMENU sub = nullptr;
        if (view->GetSubmenuHandle(i, sub)) {
            ++submenuItems;
            EXPECT_TRUE(view->IsItemPlain(i)) << "item " << i;
        }
    }
    EXPECT_EQ(submenuItems, 10);
    // Separators are greyed (command 0).
    EXPECT_FALSE(file->IsItemPlain(3));
    // A menu whose items are all separators (Columns) has nothing enabled: its items are greyed,
    // while its item in Edit stays enabled.
    LMenu* edit = mBar->FindMenu(1);
    EXPECT_TRUE(edit->IsItemPlain(12));

    // The walk reaches every item of every menu but those that open submenus: 207 - 20.
    LMenuBar::WalkState state;
    LMenu* menu = nullptr;
    int16_t position = 0;
    CommandT command = 0;
    int produced = 0;
    while (mBar->NextCommand(position, state, menu, command))
        ++produced;
    EXPECT_EQ(produced, 187);
    LCommander::SwitchTarget(nullptr);
}

// Enables nothing at all.
class NothingEnabled : public LApplication {
public:
    void GetCommandStatus(CommandT, bool& outEnabled, bool&, uint16_t&, unsigned char*) override { outEnabled = false; }
};

TEST_F(Bar130, SubmenuItemsStayEnabledWhenNothingElseIs)
{
    NothingEnabled application;
    ASSERT_TRUE(LCommander::SwitchTarget(&application));
    application.UpdateMenus();
    LMenu* view = mBar->FindMenu(3);
    int enabled = 0;
    for (int16_t i = 1; i <= view->CountItems(); ++i) {
        HMENU sub = nullptr;
        if (view->GetSubmenuHandle(i, sub)) {
            EXPECT_TRUE(view->IsItemPlain(i)) << "item " << i;
            ++enabled;
        } else {
            EXPECT_FALSE(view->IsItemPlain(i)) << "item " << i;
        }
    }
    EXPECT_EQ(enabled, 10);
    LMenu* file = mBar->FindMenu(0);
    for (int16_t i = 1; i <= file->CountItems(); ++i)
        EXPECT_FALSE(file->IsItemPlain(i)) << "item " << i;
    LCommander::SwitchTarget(nullptr);
}

struct KeyCase {
    std::vector<int> held;
    WPARAM key;
    UINT message;
    WORD command; // 0: nothing arrives
};

TEST_F(Bar130, AcceleratorsArriveAsCommandsWithHighWordOne)
{
    HWND window = MakeWindow("Sky", LMenuBar::GetCurrentBarHandle());
    ASSERT_NE(window, nullptr);
    HWND child = CreateWindowExA(0, "MenuTestWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, window, nullptr,
                                 nullptr, nullptr);
    const KeyCase cases[] = {
        {{VK_CONTROL, VK_SHIFT}, 'Z', WM_KEYDOWN, 128},
        {{}, VK_F3, WM_KEYDOWN, 4004},
        {{VK_MENU}, VK_F4, WM_SYSKEYDOWN, 104},
        {{VK_CONTROL}, 'Z', WM_KEYDOWN, 111},
        {{VK_CONTROL}, 'J', WM_KEYDOWN, 4500},
        {{VK_CONTROL, VK_SHIFT}, 'J', WM_KEYDOWN, 4501},
        {{}, VK_F10, WM_SYSKEYDOWN, 4493},
        {{}, 'Z', WM_KEYDOWN, 0},
    };
    for (const KeyCase& c : cases) {
        win32::ResetKeyStates();
        for (int vk : c.held)
            win32::SetKeyDown(vk, true);
        HeardMessages().clear();
        MSG message{child, c.message, c.key, 0, 0, {}, 0};
        EXPECT_EQ(LMenuBar::TranslateKey(child, message), c.command != 0) << c.key;
        std::vector<WPARAM> commands;
        for (const Heard& h : HeardMessages())
            if (h.message == WM_COMMAND) {
                EXPECT_EQ(h.hwnd, window); // the top level gets it
                commands.push_back(h.wParam);
            }
        if (c.command != 0)
            EXPECT_EQ(commands, std::vector<WPARAM>{MAKEWPARAM(c.command, 1)}) << c.key;
        else
            EXPECT_TRUE(commands.empty());
    }
    // A greyed item: the key is taken and nothing is sent.
    LMenu* edit = mBar->FindMenu(1);
    edit->DisableItem(edit->IndexOfCommand(128));
    win32::ResetKeyStates();
    win32::SetKeyDown(VK_CONTROL, true);
    win32::SetKeyDown(VK_SHIFT, true);
    HeardMessages().clear();
    MSG redo{window, WM_KEYDOWN, 'Z', 0, 0, {}, 0};
    EXPECT_TRUE(LMenuBar::TranslateKey(window, redo));
    ASSERT_EQ(HeardMessages().size(), 1u);
    EXPECT_EQ(HeardMessages()[0].message, WM_INITMENU);
    DestroyWindow(window);
}

TEST_F(Bar130, ShortcutsRestWhileSuspendedAndWorkAgainAfter)
{
    HWND window = MakeWindow("Sky", LMenuBar::GetCurrentBarHandle());
    ASSERT_NE(window, nullptr);
    win32::ResetKeyStates();
    win32::SetKeyDown(VK_CONTROL, true);
    MSG undo{window, WM_KEYDOWN, 'Z', 0, 0, {}, 0};
    LMenuBar::SuspendShortcuts(true);
    HeardMessages().clear();
    EXPECT_FALSE(LMenuBar::TranslateKey(window, undo));
    EXPECT_TRUE(HeardMessages().empty());
    LMenuBar::SuspendShortcuts(false);
    EXPECT_TRUE(LMenuBar::TranslateKey(window, undo));
    win32::ResetKeyStates();
    DestroyWindow(window);
}

TEST_F(Bar130, TheSharedBarSurvivesAWindowsDestruction)
{
    HMENU bar = LMenuBar::GetCurrentBarHandle();
    HWND first = MakeWindow("One", bar);
    HWND second = MakeWindow("Two", bar);
    ASSERT_EQ(GetMenu(first), bar);
    DestroyWindow(first);
    EXPECT_TRUE(IsMenu(bar));
    EXPECT_EQ(GetMenu(second), bar);
    EXPECT_EQ(mBar->FindMenu(26)->CountItems(), 2);
    DestroyWindow(second);
    EXPECT_TRUE(IsMenu(bar));
}

TEST_F(Bar130, DetachingFindsTheItemByItsSubmenuAfterEarlierRemovals)
{
    LMenu* view = mBar->FindMenu(3);
    LMenu* stars = mBar->FindMenu(5);
    LMenu* deepSpace = mBar->FindMenu(7);
    const int16_t count = view->CountItems();
    mBar->DetachMenu(stars);
    delete stars;
    // Deep Space's stored position is now one too far; its own item goes, nothing else.
    mBar->DetachMenu(deepSpace);
    EXPECT_EQ(view->CountItems(), count - 2);
    HMENU other = nullptr;
    ASSERT_TRUE(view->GetSubmenuHandle(deepSpace->GetPosition() - 1 + 1, other));
    EXPECT_EQ(other, mBar->FindMenu(8)->GetHandle()); // Other moved up into the place
    EXPECT_EQ(mBar->FindMenu(7), nullptr);
    EXPECT_EQ(mBar->CountMenus(), 27);
    mBar->DetachMenu(deepSpace); // not in the list: nothing
    EXPECT_EQ(view->CountItems(), count - 2);
    delete deepSpace; // its handle died with the item: nothing else is touched
    EXPECT_TRUE(IsMenu(view->GetHandle()));
}

TEST(MenuBarWithoutResource, AMissingBarIsEmpty)
{
    UseProgramResources();
    LMenuBar bar(31000);
    EXPECT_EQ(bar.CountMenus(), 0);
    EXPECT_EQ(bar.GetBarHandle(), nullptr);
    EXPECT_EQ(LMenuBar::GetAcceleratorTable(), nullptr);
}

} // namespace

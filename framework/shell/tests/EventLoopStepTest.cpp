// The event loop step: the refresh of menus and tool bar buttons from the target's command status, and
// which key messages the dialog handling sees.

#include "framework/shell/LApplication.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FakeItem {
    CommandT command;
    bool enabled = true;
    uint16_t mark = 0;
    std::string text = "item";
};

class FakeMenuBar : public MenuBarStatus {
public:
    struct Menu {
        int16_t id;
        std::vector<FakeItem> items;
        bool enabled = true;
    };
    std::vector<Menu> menus;

    int16_t CountMenus() const override { return int16_t(menus.size()); }
    int16_t GetMenuID(int16_t menu) const override { return menus[size_t(menu)].id; }
    int16_t CountItems(int16_t menu) const override { return int16_t(menus[size_t(menu)].items.size()); }
    CommandT GetItemCommand(int16_t menu, int16_t item) const override { return Item(menu, item).command; }
    bool IsItemPlain(int16_t menu, int16_t item) const override
    {
        return Item(menu, item).enabled && Item(menu, item).mark == 0;
    }
    void EnableItem(int16_t menu, int16_t item, bool enable) override
    {
        if (item == 0)
            menus[size_t(menu)].enabled = enable;
        else
            Item(menu, item).enabled = enable;
    }
    void SetItemMark(int16_t menu, int16_t item, uint16_t mark) override { Item(menu, item).mark = mark; }
    void SetItemText(int16_t menu, int16_t item, const unsigned char* text) override
    {
        Item(menu, item).text.assign(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    FakeItem& Item(int16_t menu, int16_t item) { return menus[size_t(menu)].items[size_t(item - 1)]; }
    const FakeItem& Item(int16_t menu, int16_t item) const { return menus[size_t(menu)].items[size_t(item - 1)]; }
};

class FakeToolbar : public ToolbarStatus {
public:
    std::vector<CommandT> buttons;
    std::map<CommandT, std::pair<bool, bool>> state; // enabled, pressed
    int16_t CountButtons() const override { return int16_t(buttons.size()); }
    CommandT GetButtonCommand(int16_t index) const override { return buttons[size_t(index)]; }
    void EnableButton(CommandT command, bool enable) override { state[command].first = enable; }
    void CheckButton(CommandT command, bool pressed) override { state[command].second = pressed; }
};

FakeToolbar* gToolbar = nullptr;

// Enables 500 (with a mark and a new text), 502 (marked with 0, unchanged text), item 4 of menu
// 128 through its synthetic command and menu 128 itself; everything else is disabled.
class StatusApplication : public LApplication {
public:
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override
    {
        asked.push_back(command);
        if (command == 500) {
            outEnabled = outUsesMark = true;
            outMark = '*';
            outName[0] = 7;
            std::copy_n("Renamed", 7, outName + 1);
        } else if (command == 502) {
            outEnabled = outUsesMark = true;
            outMark = 0;
        } else if (command == SyntheticCommand(128, 4) || command == SyntheticCommand(128, 0)) {
            outEnabled = true;
        } else {
            LApplication::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        }
    }
    std::vector<CommandT> asked;
};

TEST(MenuRefresh, ItemsAndMenusFollowTheTargetsStatus)
{
    StatusApplication application;
    ASSERT_TRUE(LCommander::SwitchTarget(&application));
    FakeMenuBar bar;
    bar.menus = {
        {128, {{500}, {501}, {0}, {-1}, {-(300 * 65536 + 2)}}},
        {129, {{501}, {0}, {502}}},                 // 502 is enabled: the menu stays
        {130, {{501}, {0}, {-(300 * 65536 + 2), false}}}, // nothing enabled anywhere: greyed
    };
    LApplication::SetMenuBarStatus(&bar);
    application.UpdateMenus();
    LApplication::SetMenuBarStatus(nullptr);

    ASSERT_FALSE(application.asked.empty());
    EXPECT_EQ(application.asked.front(), cmd_FillRuntimeMenus) << "asked before the walk";
    EXPECT_TRUE(bar.Item(0, 1).enabled);
    EXPECT_EQ(bar.Item(0, 1).mark, '*');
    EXPECT_EQ(bar.Item(0, 1).text, "Renamed");
    EXPECT_FALSE(bar.Item(0, 2).enabled);
    EXPECT_EQ(bar.Item(0, 2).text, "item") << "an empty name keeps the text";
    EXPECT_FALSE(bar.Item(0, 3).enabled) << "no command: greyed";
    EXPECT_TRUE(bar.Item(0, 4).enabled) << "asked by its synthetic command";
    EXPECT_TRUE(bar.Item(0, 5).enabled) << "another negative command keeps its state";
    EXPECT_TRUE(bar.menus[0].enabled);
    EXPECT_TRUE(bar.menus[1].enabled);
    EXPECT_FALSE(bar.menus[2].enabled);
    EXPECT_FALSE(bar.Item(2, 1).enabled);
}

TEST(MenuRefresh, ToolbarButtonsFollowTheStatusAndSeparatorsAreLeftAlone)
{
    StatusApplication application;
    ASSERT_TRUE(LCommander::SwitchTarget(&application));
    FakeToolbar toolbar;
    toolbar.buttons = {500, 0, 501, 502};
    gToolbar = &toolbar;
    LApplication::SetToolbarFinder([]() -> ToolbarStatus* { return gToolbar; });
    FakeMenuBar bar; // an empty bar: the refresh runs and ends with the buttons
    LApplication::SetMenuBarStatus(&bar);
    application.UpdateMenus();
    LApplication::SetMenuBarStatus(nullptr);
    LApplication::SetToolbarFinder(nullptr);
    gToolbar = nullptr;

    EXPECT_EQ(toolbar.state.count(0), 0u);
    EXPECT_EQ(toolbar.state[500], std::make_pair(true, true));
    EXPECT_EQ(toolbar.state[501], std::make_pair(false, false));
    EXPECT_EQ(toolbar.state[502], std::make_pair(true, false)) << "pressed only with a mark";
}

} // namespace


#include "framework/shell/tests/ShellTestSupport.h"

namespace {

std::vector<WPARAM> gOffered;
HWND gDialog = nullptr;
bool gTargetTakesAll = false;

TEST(DialogKeys, TabDownAndRightAndATargetThatTakesAllKeysBypassTheDialogHandling)
{
    HWND main = EnsureMainWindow();
    LApplication application;
    ASSERT_TRUE(LCommander::SwitchTarget(&application));
    LApplication::SetDialogWindowFinder([] { return gDialog; });
    LApplication::SetDialogMessageHandler([](HWND, MSG& message) {
        if (message.message == WM_KEYDOWN)
            gOffered.push_back(message.wParam);
        return message.message == WM_KEYDOWN; // consumed
    });
    LApplication::SetTargetTakesAllKeys([](LCommander*) { return gTargetTakesAll; });

    auto step = [&](WPARAM key) {
        PostMessageA(main, WM_KEYDOWN, key, 0);
        application.ProcessNextEvent();
        MSG waiting;
        while (PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE)) // the translated characters
            application.ProcessNextEvent();
    };
    gDialog = main;
    for (WPARAM key : {WPARAM(VK_TAB), WPARAM(VK_DOWN), WPARAM(VK_RIGHT), WPARAM(VK_LEFT), WPARAM(VK_UP), WPARAM('A')})
        step(key);
    EXPECT_EQ((std::vector<WPARAM>{VK_LEFT, VK_UP, 'A'}), gOffered);

    gOffered.clear();
    gTargetTakesAll = true; // a data browser is the target
    step(VK_LEFT);
    gTargetTakesAll = false;
    gDialog = nullptr; // a sky window in front and no modal window
    step(VK_LEFT);
    EXPECT_TRUE(gOffered.empty());

    LApplication::SetDialogWindowFinder(nullptr);
    LApplication::SetDialogMessageHandler(nullptr);
    LApplication::SetTargetTakesAllKeys(nullptr);
}

} // namespace

namespace {

// A target that keeps the character codes of the keys it is handed.
class KeyRecorder : public LCommander {
public:
    std::vector<int> codes;
    bool HandleKey(const FrameworkEvent& event) override
    {
        codes.push_back(int(event.message & 0xFF));
        return true;
    }
};

TEST(DialogKeys, TheForwardDeleteKeyReachesTheTargetAsTheDeleteCharacter)
{
    EnsureMainWindow();
    HWND window = CreateWindowExA(0, kWindowClass, "keys", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    LApplication application;
    KeyRecorder target;
    target.SetSuperCommander(&application);
    ASSERT_TRUE(LCommander::SwitchTarget(&target));
    // The delete key types no character: without its own code the target never saw it, while
    // Backspace came as the character 8.
    for (WPARAM key : {WPARAM(VK_DELETE), WPARAM(VK_BACK)}) {
        PostMessageA(window, WM_KEYDOWN, key, 0);
        application.ProcessNextEvent();
        MSG waiting;
        while (PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE))
            application.ProcessNextEvent();
    }
    EXPECT_EQ((std::vector<int>{0x7F, 0x08}), target.codes);
    LCommander::SwitchTarget(&application);
    DestroyWindow(window);
}

} // namespace

// Bevel buttons: the native menu built from the 'MENU' resource, a choice made with keys inside
// the menu's own loop, a menu closed without a choice, and the current item.

#include "framework/controls/LBevelButton.h"
#include "framework/controls/tests/ControlTestSupport.h"
#include "platform/quicktime/Menus.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace controltest;

std::vector<uint8_t> MenuData(int16_t id, const std::vector<std::string>& items)
{
    std::vector<uint8_t> d{uint8_t(uint16_t(id) >> 8), uint8_t(id), 0, uint8_t(items.size() >> 8), uint8_t(items.size())};
    for (const std::string& item : items) {
        d.push_back(uint8_t(item.size()));
        d.insert(d.end(), item.begin(), item.end());
    }
    return d;
}

std::string ItemText(HMENU menu, int position)
{
    char buffer[64] = {};
    GetMenuStringA(menu, UINT(position), buffer, int(sizeof buffer), MF_BYPOSITION);
    return buffer;
}

class BevelButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(BuildResourceFile({{kMenuResourceType, 310, MenuData(310, {"Hours", "Days", "Years"})}}, bytes, error))
            << error;
        ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size(), &mFile), noErr);
        SetFocus(root.GetOwnHWND()); // keys reach the menu through its owner
    }
    void TearDown() override
    {
        win32::ResetKeyStates();
        CloseResFile(mFile);
    }

    // A bbut record: the low word of the control record's value is the menu id.
    LBevelButton* Make(int32_t value)
    {
        StreamWriter w;
        w.PaneRecord(7, 40, 20, 50, 120).ControlRecord(700, value, 0, 0);
        w.Put16(0).Put16(0);
        PutString(w, "Step");
        for (int i = 0; i < 7; ++i)
            w.Put16(0);
        w.Put8(0);
        auto stream = StreamOf(w.bytes());
        auto* button = new LBevelButton(stream.get());
        button->AddListener(&heard);
        return button;
    }
    static void Keys(std::initializer_list<int> keys)
    {
        std::vector<INPUT> inputs;
        for (int vk : keys) {
            inputs.push_back(win32::KeyInput(vk));
            inputs.push_back(win32::KeyInput(vk, true));
        }
        ASSERT_EQ(SendInput(UINT(inputs.size()), inputs.data(), int(sizeof(INPUT))), UINT(inputs.size()));
    }

    HostView root;
    Recorder heard;
    int16_t mFile = 0;
};

TEST_F(BevelButtons, TheMenuResourceBecomesANativeMenuOfNumberedItems)
{
    LBevelButton* button = Make(310);
    HMENU menu = button->GetNativeMenu();
    ASSERT_TRUE(IsMenu(menu));
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetMenuItemID(menu, i), UINT(i + 1));
    EXPECT_EQ(ItemText(menu, 2), "Years");
    EXPECT_EQ(button->GetValue(), 310); // the control record's value stays the value
    delete button;
    EXPECT_FALSE(IsMenu(menu)); // released with the button
}

TEST_F(BevelButtons, EitherClickChoosesAnItemWithKeysAndBroadcastsItsNumber)
{
    LBevelButton* button = Make(310);
    MouseDownRecord record{};
    Keys({VK_DOWN, VK_DOWN, VK_RETURN});
    button->ClickSelf(record);
    EXPECT_EQ(button->GetValue(), 2);
    ASSERT_EQ(heard.heard.size(), 1u);
    EXPECT_EQ(heard.heard[0].message, MessageT(700));
    EXPECT_EQ(heard.heard[0].data1, 2);

    Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    button->RightClickSelf(record);
    EXPECT_EQ(button->GetValue(), 3);
    EXPECT_EQ(heard.heard.size(), 2u);
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, root.GetOwnHWND(), WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
    delete button;
}

TEST_F(BevelButtons, AMenuClosedWithoutAChoiceChangesNothingAndSwallowsTheClosingPress)
{
    LBevelButton* button = Make(310);
    button->SetCurrentItem(2);
    MouseDownRecord record{};
    Keys({VK_ESCAPE});
    button->ClickSelf(record);
    EXPECT_EQ(button->GetValue(), 2);

    // A press on the window outside the menu closes it and does not reach the window.
    PostMessageA(root.GetOwnHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    button->ClickSelf(record);
    EXPECT_EQ(button->GetValue(), 2);
    EXPECT_TRUE(heard.heard.empty());
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, root.GetOwnHWND(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
    delete button;
}

TEST_F(BevelButtons, AMissingMenuGivesAnEmptyMenuAndAClickDoesNothing)
{
    LBevelButton* button = Make(399);
    EXPECT_EQ(GetMenuItemCount(button->GetNativeMenu()), 0);
    MouseDownRecord record{};
    button->ClickSelf(record);
    EXPECT_EQ(button->GetValue(), 399);
    EXPECT_TRUE(heard.heard.empty());
    delete button;
}

TEST_F(BevelButtons, TheCurrentItemIsTheValuesLowWordWithoutABroadcast)
{
    // A value above 32767 reads back as its low 16 bits (here the menu id as well).
    LBevelButton* button = Make(0x20136);
    EXPECT_EQ(button->GetMenuResourceID(), 310);
    EXPECT_EQ(GetMenuItemCount(button->GetNativeMenu()), 3);
    EXPECT_EQ(button->GetCurrentItem(), 310);
    button->SetCurrentItem(5);
    EXPECT_EQ(button->GetCurrentItem(), 5);
    button->SetCurrentItem(-2);
    EXPECT_EQ(button->GetValue(), -2);
    EXPECT_TRUE(heard.heard.empty());
    delete button;
}

} // namespace

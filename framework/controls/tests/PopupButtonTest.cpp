// Popups and combo boxes built from 'MENU' resources and by their owners, the separator picks,
// the owner drawing of their items and the legacy popup record.

#include "framework/controls/LPopupButton.h"
#include "framework/controls/LStaticText.h"
#include "framework/controls/LegacyPaneConverters.h"
#include "framework/controls/tests/ControlTestSupport.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <gtest/gtest.h>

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

class Popups : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(BuildResourceFile({{kMenuResourceType, 300, MenuData(300, {"Mercury", "Venus", "Earth", "Mars", "Jupiter"})},
                                       {kMenuResourceType, 301, MenuData(301, {"A", "-", "B"})},
                                       {kMenuResourceType, 302, MenuData(302, {"A", "B", "-", "C"})}},
                                      bytes, error))
            << error;
        ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size(), &mFile), noErr);
    }
    void TearDown() override { CloseResFile(mFile); }

    // A popb record: the menu id in the minimum, the title width in the maximum.
    LPopupButton* Make(int16_t menuID, int16_t initial, int16_t height = 20, int32_t userValue = 0,
                       const std::string& title = "", int16_t titleWidth = -1, bool combo = false)
    {
        StreamWriter w;
        w.PaneRecord(5, 200, height, 10, 20);
        // The user value is the pane record's int32 after the location.
        auto& b = w.bytes();
        for (int i = 0; i < 4; ++i)
            b[22 + size_t(i)] = uint8_t(uint32_t(userValue) >> (24 - 8 * i));
        w.ControlRecord(500, 0, menuID, titleWidth);
        w.Put16(0).Put16(0);
        PutString(w, title);
        w.Put32(0).Put16(uint16_t(initial));
        auto stream = StreamOf(w.bytes());
        LPopupButton* popup = combo ? new TComboBox(stream.get()) : new LPopupButton(stream.get());
        popup->AddListener(&heard);
        return popup;
    }
    void Pick(LPopupButton* popup, int item)
    {
        SendMessageA(popup->GetOwnHWND(), CB_SETCURSEL, WPARAM(item - 1), 0);
        SendMessageA(root.GetOwnHWND(), WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(popup->GetOwnHWND())), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(popup->GetOwnHWND()));
    }

    HostView root;
    Recorder heard;
    int16_t mFile = 0;
};

TEST_F(Popups, AMenuResourceBuildsTheComboBoxAtOnce)
{
    LPopupButton* popup = Make(300, 3);
    HWND box = popup->GetOwnHWND();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(popup->CountItems(), 5);
    EXPECT_EQ(popup->GetValue(), 3);
    EXPECT_EQ(popup->GetMinValue(), 1);
    EXPECT_EQ(popup->GetMaxValue(), 5);
    EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(heard.heard.empty());
    LStr255 text;
    popup->GetItemText(4, text);
    EXPECT_EQ(std::string(text.Chars(), text.Length()), "Mars");
    EXPECT_EQ(popup->GetItemText(9, text).Length(), 0);
    // Without fixed width the box is narrowed to its items.
    RECT r{};
    GetWindowRect(box, &r);
    EXPECT_LT(r.right - r.left, 200);
    EXPECT_EQ(GetDlgCtrlID(box), 4400);
}

TEST_F(Popups, WithoutAMenuThePopupWaitsForItsOwner)
{
    LPopupButton* popup = Make(kPopupWithoutMenu, 0);
    EXPECT_EQ(popup->GetOwnHWND(), nullptr);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(popup->CountItems(), 0);
    MenuHandle menu = GetMenu(300);
    popup->BuildFromMenu(menu);
    DisposeMenu(menu);
    ASSERT_NE(popup->GetOwnHWND(), nullptr);
    EXPECT_EQ(SendMessageA(popup->GetOwnHWND(), CB_GETCURSEL, 0, 0), 0);
}

TEST_F(Popups, HeightsDecideTheIdentifierAndUserValue100MakesItEditable)
{
    LPopupButton* small = Make(300, 1, 15);
    EXPECT_EQ(GetDlgCtrlID(small->GetOwnHWND()), 4401);
    EXPECT_EQ(SendMessageA(small->GetOwnHWND(), CB_GETITEMHEIGHT, 0, 0), 12);
    LPopupButton* large = Make(300, 1, 17);
    EXPECT_EQ(GetDlgCtrlID(large->GetOwnHWND()), 4400);
    EXPECT_EQ(SendMessageA(large->GetOwnHWND(), CB_GETITEMHEIGHT, 0, 0), 16);
    LPopupButton* editable = Make(300, 1, 20, 100);
    RECT plain{}, edit{};
    GetWindowRect(large->GetOwnHWND(), &plain);
    GetWindowRect(editable->GetOwnHWND(), &edit);
    EXPECT_EQ(plain.top, 19); // one pixel above the frame
    EXPECT_EQ(edit.top, 22);  // two below
    EXPECT_EQ(DWORD(GetWindowLongA(editable->GetOwnHWND(), GWL_STYLE)) & 3, CBS_DROPDOWN);
    EXPECT_EQ(DWORD(GetWindowLongA(large->GetOwnHWND(), GWL_STYLE)) & 3, CBS_DROPDOWNLIST);
}

TEST_F(Popups, PicksOfTheSeparatorMoveToANeighbour)
{
    struct Case {
        int16_t menu;
        int16_t value;
        int picked;
        int32_t expected;
    };
    for (const Case& c : {Case{301, 1, 2, 3}, Case{301, 3, 2, 3}, Case{302, 4, 3, 2}, Case{302, 1, 2, 2}}) {
        LPopupButton* popup = Make(c.menu, c.value);
        heard.heard.clear();
        Pick(popup, c.picked);
        EXPECT_EQ(popup->GetValue(), c.expected) << c.menu << " " << c.value;
        EXPECT_EQ(SendMessageA(popup->GetOwnHWND(), CB_GETCURSEL, 0, 0), c.expected - 1);
        EXPECT_EQ(heard.Count(500), c.expected != c.value ? 1 : 0);
        popup->Hide();
    }
}

TEST_F(Popups, OwnersAddAndRemoveItems)
{
    LPopupButton* popup = Make(kPopupWithoutMenu, 1);
    popup->BuildFromMenu(nullptr);
    RECT before{};
    GetWindowRect(popup->GetOwnHWND(), &before);
    EXPECT_EQ(popup->AppendItem(LStr255("A")), 1);
    EXPECT_EQ(popup->AppendItem(LStr255("A much longer item than before")), 2);
    RECT after{};
    GetWindowRect(popup->GetOwnHWND(), &after);
    EXPECT_GT(after.right - after.left, before.right - before.left);
    EXPECT_LE(after.right - after.left, 200);
    popup->SetValue(0);
    EXPECT_EQ(popup->GetValue(), 1);
    popup->RemoveItem(1);
    EXPECT_EQ(popup->GetMaxValue(), 1);
    popup->RemoveAllItems();
    EXPECT_EQ(popup->GetMinValue(), 1);
    EXPECT_EQ(popup->GetMaxValue(), 0);
    // An item longer than a string list entry is read back cut to 255 characters.
    const std::string longItem(300, 'x');
    SendMessageA(popup->GetOwnHWND(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(longItem.c_str()));
    LStr255 text;
    EXPECT_EQ(popup->GetItemText(1, text).Length(), 255);
}

TEST_F(Popups, ATitlePaneAndTheComboBoxText)
{
    LPopupButton* popup = Make(300, 2, 20, 0, "Planet:");
    ASSERT_NE(popup->GetTitlePane(), nullptr);
    EXPECT_GT(popup->GetTitleWidth(), 8);
    LStr255 title;
    popup->GetTitlePane()->GetText(title);
    EXPECT_EQ(std::string(title.Chars(), title.Length()), "Planet:");
    EXPECT_EQ(Make(300, 1, 20, 0, "", -1)->GetTitlePane(), nullptr);

    auto* combo = static_cast<TComboBox*>(Make(300, 1, 20, 100, "", -1, true));
    Pick(combo, 4);
    EXPECT_EQ(combo->GetValue(), 4);
    EXPECT_EQ(TextOf(combo->GetOwnHWND()), "Mars");
    combo->SelectAllText();
    DWORD start = 9, end = 9;
    SendMessageA(combo->GetOwnHWND(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
}

// A popup made outside any view (a stored view resource can make one) owns its title pane
// and frees it with itself; inside a view the view frees both.
TEST_F(Popups, APopupWithoutASuperviewFreesItsTitlePane)
{
    LView::SetDefaultView(nullptr);
    LPopupButton* popup = Make(300, 2, 20, 0, "Planet:");
    LView::SetDefaultView(&root);
    ASSERT_EQ(popup->GetSuperView(), nullptr);
    ASSERT_NE(popup->GetTitlePane(), nullptr);
    ASSERT_EQ(popup->GetTitlePane()->GetSuperView(), nullptr);
    LPane::SetLastClickedPane(popup->GetTitlePane()); // cleared when the pane is freed
    delete popup;
    EXPECT_EQ(LPane::GetLastClickedPane(), nullptr);

    LPopupButton* inView = Make(300, 2, 20, 0, "Planet:");
    ASSERT_EQ(inView->GetTitlePane()->GetSuperView(), inView->GetSuperView());
    delete inView; // the title stays the view's
    EXPECT_NE(root.FindPaneByID(int32_t(FourCC("CoTi"))), nullptr);
}

TEST_F(Popups, ItemsAreDrawnAsTextUnlessExactlyADash)
{
    LPopupButton* popup = Make(kPopupWithoutMenu, 1);
    popup->BuildFromMenu(nullptr);
    popup->AppendItem(LStr255("-"));
    popup->AppendItem(LStr255("-5"));
    HDC dc = GetDC(root.GetOwnHWND());
    auto draw = [&](UINT item, int top) {
        DRAWITEMSTRUCT d{ODT_COMBOBOX, 4400, item, ODA_DRAWENTIRE, 0, popup->GetOwnHWND(), dc, RECT{0, top, 60, top + 16}, 0};
        LRESULT result = 0;
        EXPECT_TRUE(HandleNativeControlMessage(root.GetOwnHWND(), WM_DRAWITEM, 4400, reinterpret_cast<LPARAM>(&d), result));
    };
    draw(0, 100);
    draw(1, 130);
    auto inkAt = [&](int top) {
        int rows = 0;
        for (int y = top; y < top + 16; ++y) {
            bool any = false;
            for (int x = 0; x < 60; ++x)
                any = any || (GetPixel(dc, x, y) & 0xFFFFFF) != RGB(255, 255, 255);
            rows += any;
        }
        return rows;
    };
    EXPECT_EQ(inkAt(100), 1); // one line across
    EXPECT_GT(inkAt(130), 3); // glyphs
    ReleaseDC(root.GetOwnHWND(), dc);
}

TEST_F(Popups, AnOldPopupRecordBecomesAPopupOnItsFirstItem)
{
    StreamWriter w;
    w.PaneRecord(6, 150, 20, 10, 60).ControlRecord(510, 99, 300, -1);
    w.Put16(0).Put16(0);
    PutString(w, "");
    w.Put32(7).Put16(4);
    auto stream = StreamOf(w.bytes());
    auto* popup = dynamic_cast<LPopupButton*>(ConvertPopupMenu(stream.get()));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(popup->CountItems(), 5);
    EXPECT_EQ(popup->GetValueMessage(), 510);
}

} // namespace

namespace {

using namespace controltest;

class NativeMenuPopups : public ::testing::Test {
protected:
    ~NativeMenuPopups() override
    {
        for (HMENU menu : mMenus)
            DestroyMenu(menu);
    }
    LPopupButton* Make(int16_t initial)
    {
        PaneSettings s;
        s.paneID = 9;
        s.width = 200;
        s.height = 20;
        s.visible = true;
        s.enabled = true;
        s.left = 10;
        s.top = 20;
        s.superView = -1; // the default view
        auto* popup = new LPopupButton(s, 510, kPopupWithoutMenu, -1, 0, 0, LStr255(""), initial);
        popup->AddListener(&heard);
        return popup;
    }
    // Items of a Win32 popup menu; "-" is a separator.
    HMENU Menu(const std::vector<std::string>& items)
    {
        HMENU menu = CreatePopupMenu();
        UINT id = 100;
        for (const std::string& item : items)
            AppendMenuA(menu, item == "-" ? MF_SEPARATOR : MF_STRING, id++, item == "-" ? nullptr : item.c_str());
        mMenus.push_back(menu);
        return menu;
    }
    static std::vector<std::string> Items(LPopupButton* popup)
    {
        std::vector<std::string> texts;
        for (int16_t i = 1; i <= popup->CountItems(); ++i) {
            LStr255 text;
            popup->GetItemText(i, text);
            texts.emplace_back(text.Chars(), text.Length());
        }
        return texts;
    }
    static LRESULT Selection(LPopupButton* popup) { return SendMessageA(popup->GetOwnHWND(), CB_GETCURSEL, 0, 0); }

    HostView root;
    Recorder heard;
    std::vector<HMENU> mMenus;
};

TEST_F(NativeMenuPopups, AWin32MenuBuildsTheItemsAndStaysTheCallers)
{
    LPopupButton* popup = Make(3);
    EXPECT_EQ(popup->GetOwnHWND(), nullptr);
    HMENU menu = Menu({"&Sun", "-", "Moon\tCtrl+M", "R&&D", "Stars&"});
    popup->BuildFromNativeMenu(menu);
    ASSERT_NE(popup->GetOwnHWND(), nullptr);
    // Mnemonic marks and shortcut texts are not item text; a separator reads as the popup's "-".
    EXPECT_EQ(Items(popup), (std::vector<std::string>{"Sun", "-", "Moon", "R&D", "Stars"}));
    EXPECT_EQ(popup->GetValue(), 3);
    EXPECT_EQ(popup->GetMinValue(), 1);
    EXPECT_EQ(popup->GetMaxValue(), 5);
    EXPECT_EQ(Selection(popup), 2);
    EXPECT_TRUE(heard.heard.empty());
    EXPECT_TRUE(IsMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    // Built once: a second build changes nothing.
    popup->BuildFromNativeMenu(Menu({"Other"}));
    EXPECT_EQ(popup->CountItems(), 5);
    delete popup;
}

TEST_F(NativeMenuPopups, ANullMenuBuildsAnEmptyPopup)
{
    LPopupButton* popup = Make(0);
    popup->BuildFromNativeMenu(nullptr);
    ASSERT_NE(popup->GetOwnHWND(), nullptr);
    EXPECT_EQ(popup->CountItems(), 0);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(popup->GetMaxValue(), 0);
    EXPECT_EQ(Selection(popup), -1);
    delete popup;
}

TEST_F(NativeMenuPopups, ReplacingTheItemsKeepsTheValueAndBroadcastsNothing)
{
    struct Case {
        int16_t value;
        std::vector<std::string> items;
        LRESULT selection;
    };
    const Case cases[] = {
        {2, {"North", "East", "South", "West"}, 1},
        {3, {"Up", "Down"}, -1}, // the value is outside the new items: nothing is selected
        {1, {}, -1},
    };
    for (const Case& c : cases) {
        LPopupButton* popup = Make(c.value);
        popup->BuildFromNativeMenu(Menu({"A", "B", "C"}));
        heard.heard.clear();
        popup->SetItemsFromNativeMenu(Menu(c.items));
        EXPECT_EQ(Items(popup), c.items);
        EXPECT_EQ(popup->GetValue(), c.value);
        EXPECT_EQ(popup->GetMinValue(), 1);
        EXPECT_EQ(popup->GetMaxValue(), int32_t(c.items.size()));
        EXPECT_EQ(Selection(popup), c.selection);
        EXPECT_TRUE(heard.heard.empty());
        delete popup;
    }
}

TEST_F(NativeMenuPopups, ReplacingTheItemsOfAnUnbuiltPopupDoesNothing)
{
    LPopupButton* popup = Make(1);
    popup->SetItemsFromNativeMenu(Menu({"A"}));
    EXPECT_EQ(popup->GetOwnHWND(), nullptr);
    EXPECT_EQ(popup->CountItems(), 0);
    delete popup;
}

} // namespace

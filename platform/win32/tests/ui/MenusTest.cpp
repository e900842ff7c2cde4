// Menus of the layer: handles, items, templates from the program's provider, accelerators, the
// menu bar in the non-client strip and the menu loop with its popup windows. Input reaches the
// loop as the host would post it: keys to the owner, mouse messages to the window under the point.

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinMenu.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Heard> sHeard;
std::function<void(HWND)> sOnTimer;
int sTimerTicks = 0;

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_COMMAND:
    case WM_LBUTTONDOWN:
        sHeard.push_back({message, wParam, lParam});
        return 0;
    case WM_TIMER:
        ++sTimerTicks;
        if (sOnTimer) {
            auto step = sOnTimer;
            sOnTimer = nullptr;
            step(hwnd);
        }
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// Template bytes as the resource compiler writes them.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& u8(int v)
    {
        data.push_back(uint8_t(v));
        return *this;
    }
    Bytes& u16(int v) { return u8(v >> 8).u8(v & 0xFF); }
    Bytes& item(int kind, int state, int id, const std::string& text)
    {
        u8(kind).u8(state).u16(id).u8(int(text.size()));
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
};

std::vector<uint8_t> sMenuTemplate;
std::vector<uint8_t> sAccelTemplate;

bool ServeTemplate(win32::MenuTemplateKind kind, LPCSTR name, const void*& outBytes, size_t& outCount)
{
    if (!IS_INTRESOURCE(name) || reinterpret_cast<uintptr_t>(name) != 130)
        return false;
    const std::vector<uint8_t>& t = kind == win32::MenuTemplateKind::Menu ? sMenuTemplate : sAccelTemplate;
    outBytes = t.data();
    outCount = t.size();
    return true;
}

// A bar: "&File" (New 102, separator, Close 104 greyed), "&Edit" (Undo 111, Redo 128,
// submenu "Columns" (Name 900)).
std::vector<uint8_t> SmallBar()
{
    Bytes b;
    b.u16(1).u16(2);
    b.item(2, 0, 0, "&File").u16(3);
    b.item(0, 0, 102, "&New\tCtrl+N").item(1, 0, 0, "").item(0, 1, 104, "&Close\tAlt+F4");
    b.item(2, 0, 0, "&Edit").u16(3);
    b.item(0, 0, 111, "&Undo").item(0, 0, 128, "&Redo").item(2, 0, 0, "C&olumns").u16(1);
    b.item(0, 0, 900, "&Name");
    return b.data;
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "MenuOwner";
        WNDCLASSEXA existing;
        if (!GetClassInfoExA(nullptr, wc.lpszClassName, &existing)) {
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
        sMenuTemplate = SmallBar();
        sAccelTemplate = Bytes().u16(3)
                             .u8(FVIRTKEY | FCONTROL | FSHIFT).u8(0).u16('Z').u16(128)
                             .u8(FVIRTKEY).u8(0).u16(VK_F3).u16(4004)
                             .u8(FVIRTKEY | FALT).u8(0).u16(VK_F4).u16(104)
                             .data;
        win32::SetMenuTemplateProvider(ServeTemplate);
        mOwner = CreateWindowExA(0, "MenuOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                                 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(mOwner, nullptr);
        sHeard.clear();
        sTimerTicks = 0;
        sOnTimer = nullptr;
    }
    void TearDown() override
    {
        win32::ResetKeyStates();
        DestroyWindow(mOwner);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
        win32::SetMenuTemplateProvider(nullptr);
    }
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> out;
        for (const Heard& h : sHeard)
            out.push_back(h.message);
        return out;
    }
    // Commands waiting in the queue for the owner.
    std::vector<WPARAM> PendingCommands()
    {
        std::vector<WPARAM> out;
        MSG m;
        while (PeekMessageA(&m, mOwner, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            out.push_back(m.wParam);
        return out;
    }
    HMENU Popup(int items)
    {
        HMENU menu = CreatePopupMenu();
        for (int i = 1; i <= items; ++i)
            AppendMenuA(menu, MF_STRING, UINT_PTR(1000 + i), ("Item " + std::to_string(i)).c_str());
        return menu;
    }
    HWND mOwner = nullptr;
};

std::string ItemText(HMENU menu, int position)
{
    char buffer[256] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE;
    info.dwTypeData = buffer;
    info.cch = sizeof buffer;
    if (!GetMenuItemInfoA(menu, UINT(position), TRUE, &info))
        return "<none>";
    return std::string(buffer, info.cch);
}

TEST_F(Menus, ItemsAreAddressedByPositionAndSubmenusAnswerMinusOne)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 10, "Ten"));
    ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub"));
    ASSERT_TRUE(InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, 5, "Five"));
    ASSERT_TRUE(InsertMenuA(menu, 999, MF_BYPOSITION | MF_STRING, 20, "Twenty")); // past the end: appended
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    EXPECT_EQ(GetMenuItemID(menu, 0), 5u);
    EXPECT_EQ(GetMenuItemID(menu, 1), 10u);
    EXPECT_EQ(GetMenuItemID(menu, 3), UINT(-1));
    EXPECT_EQ(GetSubMenu(menu, 3), sub);
    EXPECT_EQ(GetMenuItemID(menu, 4), 20u);
    EXPECT_EQ(GetMenuItemID(menu, 9), UINT(-1));
    EXPECT_EQ(ItemText(menu, 2), ""); // a separator has no text
    EXPECT_EQ(ItemText(menu, 3), "Sub");

    // Text length: cch is the buffer's size going in, the length coming out.
    char small[4] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE;
    info.dwTypeData = small;
    info.cch = sizeof small;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 4, TRUE, &info));
    EXPECT_STREQ(small, "Twe");
    EXPECT_EQ(info.cch, 3u);
    info.dwTypeData = nullptr;
    info.cch = 0;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 4, TRUE, &info));
    EXPECT_EQ(info.cch, 6u);

    // State: a mark written with MIIM_STATE replaces greying; EnableMenuItem by position.
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED), 0);
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
    MENUITEMINFOA state{};
    state.cbSize = sizeof state;
    state.fMask = MIIM_STATE;
    state.fState = MFS_CHECKED;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 1, TRUE, &state));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), MF_CHECKED);
    // A struct of another size is refused.
    state.cbSize = 48;
    EXPECT_FALSE(SetMenuItemInfoA(menu, 1, TRUE, &state));

    // RemoveMenu keeps the submenu, DeleteMenu destroys it.
    ASSERT_TRUE(RemoveMenu(menu, 3, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(sub));
    ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Sub"));
    ASSERT_TRUE(DeleteMenu(menu, UINT(GetMenuItemCount(menu) - 1), MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_FALSE(DestroyMenu(sub)); // a second destroy touches nothing
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

TEST_F(Menus, HandlesAreNeverReused)
{
    HMENU parent = CreatePopupMenu();
    HMENU child = CreatePopupMenu();
    AppendMenuA(parent, MF_POPUP, reinterpret_cast<UINT_PTR>(child), "Child");
    ASSERT_TRUE(DestroyMenu(parent)); // takes the child with it
    HMENU next[8];
    for (HMENU& h : next) {
        h = CreatePopupMenu();
        EXPECT_NE(h, parent);
        EXPECT_NE(h, child);
    }
    EXPECT_FALSE(DestroyMenu(child));
    for (HMENU h : next)
        EXPECT_TRUE(IsMenu(h));
    for (HMENU h : next)
        DestroyMenu(h);
}

TEST_F(Menus, TemplatesLoadThroughTheProviderAndShortOnesLoadNothing)
{
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(130));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    HMENU file = GetSubMenu(bar, 0);
    HMENU edit = GetSubMenu(bar, 1);
    EXPECT_EQ(ItemText(bar, 0), "&File");
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(ItemText(file, 0), "&New\tCtrl+N");
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(edit, 2), 0), 900u);
    DestroyMenu(bar);
    EXPECT_FALSE(IsMenu(edit));

    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(131)), nullptr); // the provider has none

    const std::vector<uint8_t> whole = SmallBar();
    for (size_t cut : {size_t(0), size_t(1), size_t(3), size_t(8), whole.size() / 2, whole.size() - 1}) {
        sMenuTemplate.assign(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(130)), nullptr) << "cut at " << cut;
    }
    sMenuTemplate = whole;
    sMenuTemplate.push_back(0); // trailing bytes are inconsistent too
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(130)), nullptr);
    sMenuTemplate = whole;
    sMenuTemplate[0] = 2; // an unknown version
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(130)), nullptr);

    // Nesting deeper than the limit.
    Bytes deep;
    deep.u16(1);
    for (int i = 0; i < win32::kMenuTemplateDepth + 2; ++i)
        deep.u16(1).item(2, 0, 0, "x");
    deep.u16(0);
    sMenuTemplate = deep.data;
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(130)), nullptr);

    sAccelTemplate.pop_back();
    EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(130)), nullptr);
}

TEST_F(Menus, AcceleratorsSendCommandsWithHighWordOneAndNoneForAGreyedItem)
{
    HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(130));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 3);
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(130));
    ASSERT_TRUE(SetMenu(mOwner, bar));

    struct Case {
        std::vector<int> held;
        WPARAM key;
        UINT message;
        bool translated;
        WORD command; // 0: nothing sent
    };
    const Case cases[] = {
        {{VK_CONTROL, VK_SHIFT}, 'Z', WM_KEYDOWN, true, 128},
        {{}, VK_F3, WM_KEYDOWN, true, 4004},
        {{VK_MENU}, VK_F4, WM_SYSKEYDOWN, true, 0}, // Close is greyed in the bar: taken, not sent
        {{VK_CONTROL}, 'Z', WM_KEYDOWN, false, 0},  // modifiers must match exactly
        {{}, 'Z', WM_KEYDOWN, false, 0},            // a plain Z types
        {{VK_CONTROL, VK_SHIFT}, 'Z', WM_KEYUP, false, 0},
    };
    for (const Case& c : cases) {
        win32::ResetKeyStates();
        for (int vk : c.held)
            win32::SetKeyDown(vk, true);
        sHeard.clear();
        MSG msg{mOwner, c.message, c.key, 0, 0, {}, 0};
        EXPECT_EQ(TranslateAcceleratorA(mOwner, table, &msg) != 0, c.translated) << c.key;
        std::vector<Heard> commands;
        for (const Heard& h : sHeard)
            if (h.message == WM_COMMAND)
                commands.push_back(h);
        if (c.command == 0) {
            EXPECT_TRUE(commands.empty()) << c.key;
        } else {
            ASSERT_EQ(commands.size(), 1u) << c.key;
            EXPECT_EQ(commands[0].wParam, MAKEWPARAM(c.command, 1));
        }
    }
    // A command of the bar gets WM_INITMENU first, so a pending refresh runs.
    win32::ResetKeyStates();
    win32::SetKeyDown(VK_CONTROL, true);
    win32::SetKeyDown(VK_SHIFT, true);
    sHeard.clear();
    MSG redo{mOwner, WM_KEYDOWN, 'Z', 0, 0, {}, 0};
    TranslateAcceleratorA(mOwner, table, &redo);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_INITMENU, WM_COMMAND}));
    EXPECT_EQ(sHeard[0].wParam, reinterpret_cast<WPARAM>(bar));
    // A disabled window gets nothing.
    EnableWindow(mOwner, FALSE);
    sHeard.clear();
    TranslateAcceleratorA(mOwner, table, &redo);
    EXPECT_TRUE(sHeard.empty());
    EnableWindow(mOwner, TRUE);
    DestroyAcceleratorTable(table);
}

// The host may hand over a whole key burst before the loop takes its first message: the
// translator must judge each key by the modifiers held when it was pressed, not by the live table.
TEST_F(Menus, AKeyBurstTakenLaterStillTranslatesOnceWithItsModifiers)
{
    HACCEL table = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(130));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(SetMenu(mOwner, LoadMenuA(nullptr, MAKEINTRESOURCEA(130))));
    SetActiveWindow(mOwner);
    SetFocus(mOwner);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
    win32::ResetKeyStates();
    sHeard.clear();
    INPUT burst[] = {win32::KeyInput(VK_CONTROL), win32::KeyInput(VK_SHIFT),      win32::KeyInput('Z'),
                     win32::KeyInput('Z', true),  win32::KeyInput(VK_SHIFT, true), win32::KeyInput(VK_CONTROL, true)};
    ASSERT_EQ(SendInput(6, burst, sizeof(INPUT)), 6u);
    EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000); // the live table has moved on already
    int translated = 0;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (TranslateAcceleratorA(mOwner, table, &m) != 0) {
            ++translated;
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    EXPECT_EQ(translated, 1);
    int commands = 0;
    for (const Heard& h : sHeard)
        commands += h.message == WM_COMMAND && h.wParam == MAKEWPARAM(128, 1) ? 1 : 0;
    EXPECT_EQ(commands, 1);
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000); // as of the last message: Control released
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    DestroyAcceleratorTable(table);
}

TEST_F(Menus, TheBarTakesAStripOfTheWindowAndDiesWithItUnlessDetached)
{
    RECT before;
    GetClientRect(mOwner, &before);
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(130));
    ASSERT_TRUE(SetMenu(mOwner, bar));
    EXPECT_EQ(GetMenu(mOwner), bar);
    RECT after;
    GetClientRect(mOwner, &after);
    EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYMENU));
    RECT title;
    ASSERT_TRUE(GetMenuItemRect(mOwner, bar, 1, &title));
    POINT client{0, 0};
    ClientToScreen(mOwner, &client);
    EXPECT_EQ(title.bottom, client.y);
    POINT middle{(title.left + title.right) / 2, (title.top + title.bottom) / 2};
    EXPECT_EQ(SendMessageA(mOwner, WM_NCHITTEST, 0, MAKELPARAM(WORD(middle.x), WORD(middle.y))), HTMENU);

    // One bar on two windows: the second window's destruction after detaching leaves it.
    HWND second = CreateWindowExA(0, "MenuOwner", "Second", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, bar,
                                  nullptr, nullptr);
    ASSERT_EQ(GetMenu(second), bar);
    SetMenu(second, nullptr);
    DestroyWindow(second);
    EXPECT_TRUE(IsMenu(bar));
    DestroyWindow(mOwner);
    mOwner = nullptr;
    EXPECT_FALSE(IsMenu(bar)); // still attached: destroyed with its window
}

TEST_F(Menus, APopupChosenByKeysInsideItsLoopPostsTheCommandAfterTheMenuMessages)
{
    HMENU menu = Popup(3);
    EnableMenuItem(menu, 1, MF_BYPOSITION | MF_GRAYED);
    SetTimer(mOwner, 7, 10, nullptr);
    // Keys arrive at the owner, as the host posts them; the greyed item is passed over by Down,
    // yet highlighted items still get WM_MENUSELECT.
    sOnTimer = [](HWND owner) {
        HWND open[4];
        EXPECT_EQ(win32::GetOpenMenuWindows(open, 4), 1);
        EXPECT_TRUE(IsWindowVisible(open[0]));
        EXPECT_NE(GetActiveWindow(), open[0]); // never activated
        PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(owner, WM_KEYDOWN, VK_RETURN, 0);
    };
    ASSERT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, 150, 150, 0, mOwner, nullptr));
    KillTimer(mOwner, 7);
    EXPECT_GE(sTimerTicks, 1);
    EXPECT_FALSE(win32::IsInMenuLoop());
    EXPECT_EQ(win32::GetOpenMenuWindows(nullptr, 0), 0);
    std::vector<UINT> order = Messages();
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], WM_ENTERMENULOOP);
    EXPECT_EQ(order[1], WM_INITMENU);
    EXPECT_EQ(order[2], WM_INITMENUPOPUP);
    EXPECT_EQ(order[order.size() - 2], WM_MENUSELECT);
    EXPECT_EQ(sHeard[order.size() - 2].wParam, MAKEWPARAM(0, 0xFFFF));
    EXPECT_EQ(order.back(), WM_EXITMENULOOP);
    // Greyed items are highlighted but not chosen: 1001, 1002, 1003, and Return chose 1003.
    std::vector<WPARAM> selected;
    for (const Heard& h : sHeard)
        if (h.message == WM_MENUSELECT && HIWORD(h.wParam) != 0xFFFF)
            selected.push_back(LOWORD(h.wParam));
    EXPECT_EQ(selected, (std::vector<WPARAM>{1001, 1002, 1003}));
    EXPECT_EQ(PendingCommands(), (std::vector<WPARAM>{MAKEWPARAM(1003, 0)}));
    DestroyMenu(menu);
}

TEST_F(Menus, AClickOnAnItemChoosesItAndAGreyedItemCannotBeChosen)
{
    HMENU menu = Popup(3);
    EnableMenuItem(menu, 0, MF_BYPOSITION | MF_GRAYED);
    SetTimer(mOwner, 7, 10, nullptr);
    sOnTimer = [menu](HWND owner) {
        HWND open[1];
        ASSERT_EQ(win32::GetOpenMenuWindows(open, 1), 1);
        RECT greyed, second;
        ASSERT_TRUE(GetMenuItemRect(owner, menu, 0, &greyed));
        ASSERT_TRUE(GetMenuItemRect(owner, menu, 1, &second));
        POINT a{greyed.left + 5, greyed.top + 2}, b{second.left + 5, second.top + 2};
        ScreenToClient(open[0], &a);
        ScreenToClient(open[0], &b);
        PostMessageA(open[0], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(a.x), WORD(a.y)));
        PostMessageA(open[0], WM_LBUTTONUP, 0, MAKELPARAM(WORD(a.x), WORD(a.y)));
        PostMessageA(open[0], WM_MOUSEMOVE, 0, MAKELPARAM(WORD(b.x), WORD(b.y)));
        PostMessageA(open[0], WM_LBUTTONUP, 0, MAKELPARAM(WORD(b.x), WORD(b.y)));
    };
    ASSERT_TRUE(TrackPopupMenu(menu, 0, 150, 150, 0, mOwner, nullptr));
    KillTimer(mOwner, 7);
    EXPECT_EQ(PendingCommands(), (std::vector<WPARAM>{MAKEWPARAM(1002, 0)}));
    DestroyMenu(menu);
}

TEST_F(Menus, EscapeAndAClickOutsideDismissAndTheClickGoesOn)
{
    HMENU menu = Popup(2);
    // Escape: nothing chosen, nothing left in the queue.
    PostMessageA(mOwner, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(TrackPopupMenu(menu, 0, 150, 150, 0, mOwner, nullptr));
    EXPECT_TRUE(PendingCommands().empty());
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, mOwner, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));

    // A press on the owner (outside the menu) ends the loop and stays queued for the owner.
    PostMessageA(mOwner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    ASSERT_TRUE(TrackPopupMenu(menu, TPM_BOTTOMALIGN, 150, 150, 0, mOwner, nullptr));
    EXPECT_TRUE(PendingCommands().empty());
    ASSERT_TRUE(PeekMessageA(&m, mOwner, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(m.lParam, MAKELPARAM(3, 4));

    // EndMenu from inside the loop, and no owner at all.
    SetTimer(mOwner, 7, 10, nullptr);
    sOnTimer = [](HWND) { EXPECT_TRUE(EndMenu()); };
    ASSERT_TRUE(TrackPopupMenu(menu, 0, 150, 150, 0, mOwner, nullptr));
    KillTimer(mOwner, 7);
    EXPECT_FALSE(EndMenu());
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 150, 150, 0, nullptr, nullptr));

    // The owner's destruction ends the loop; nothing is posted to the dead window.
    SetTimer(mOwner, 7, 10, nullptr);
    sOnTimer = [](HWND owner) { DestroyWindow(owner); };
    ASSERT_TRUE(TrackPopupMenu(menu, 0, 150, 150, 0, mOwner, nullptr));
    EXPECT_FALSE(IsWindow(mOwner));
    EXPECT_FALSE(win32::IsInMenuLoop());
    EXPECT_EQ(win32::GetOpenMenuWindows(nullptr, 0), 0);
    mOwner = nullptr;
    DestroyMenu(menu);
}

TEST_F(Menus, PopupsOpenOnTheOtherSideNearTheScreenEdges)
{
    HMENU menu = Popup(4);
    struct Case {
        UINT flags;
        POINT at;
        bool expectBelow; // top at the point (true) or bottom at the point
        bool expectRight;
    };
    const Case cases[] = {
        {TPM_TOPALIGN, {300, 300}, true, true},
        {TPM_BOTTOMALIGN, {300, 300}, false, true},
        {TPM_TOPALIGN, {300, 1075}, false, true}, // no room below: opens above
        {TPM_BOTTOMALIGN, {300, 5}, true, true},  // no room above: opens below
        {TPM_TOPALIGN, {1915, 300}, true, false}, // no room to the right
    };
    for (const Case& c : cases) {
        RECT r{};
        SetTimer(mOwner, 7, 10, nullptr);
        sOnTimer = [&r](HWND) {
            HWND open[1];
            ASSERT_EQ(win32::GetOpenMenuWindows(open, 1), 1);
            GetWindowRect(open[0], &r);
            EndMenu();
        };
        ASSERT_TRUE(TrackPopupMenu(menu, c.flags, c.at.x, c.at.y, 0, mOwner, nullptr));
        KillTimer(mOwner, 7);
        if (c.expectBelow)
            EXPECT_EQ(r.top, c.at.y) << c.at.y;
        else
            EXPECT_EQ(r.bottom, c.at.y) << c.at.y;
        if (c.expectRight)
            EXPECT_EQ(r.left, c.at.x);
        else
            EXPECT_EQ(r.right, c.at.x);
    }
    DestroyMenu(menu);
}

TEST_F(Menus, TheBarOpensByClickAndMnemonicAndWalksIntoSubmenus)
{
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(130));
    ASSERT_TRUE(SetMenu(mOwner, bar));
    // Alt+E opens Edit; O opens Columns; N chooses Name.
    PostMessageA(mOwner, WM_CHAR, 'o', 0);
    PostMessageA(mOwner, WM_CHAR, 'n', 0);
    SendMessageA(mOwner, WM_SYSCHAR, 'e', LPARAM(1) << 29);
    EXPECT_EQ(PendingCommands(), (std::vector<WPARAM>{MAKEWPARAM(900, 0)}));
    std::vector<UINT> popups;
    for (const Heard& h : sHeard)
        if (h.message == WM_INITMENUPOPUP)
            popups.push_back(UINT(LOWORD(h.lParam)));
    EXPECT_EQ(popups, (std::vector<UINT>{1, 2})); // Edit is title 1, Columns item 2
    EXPECT_EQ(Messages().front(), WM_ENTERMENULOOP);
    EXPECT_EQ(sHeard.front().wParam, WPARAM(FALSE)); // the bar's loop, not a popup's
    EXPECT_EQ(sHeard[1].wParam, reinterpret_cast<WPARAM>(bar));

    // A click on File's title, Right to Edit, Return on Undo.
    RECT file;
    ASSERT_TRUE(GetMenuItemRect(mOwner, bar, 0, &file));
    PostMessageA(mOwner, WM_KEYDOWN, VK_RIGHT, 0);
    PostMessageA(mOwner, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageA(mOwner, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(WORD(file.left + 3), WORD(file.top + 3)));
    EXPECT_EQ(PendingCommands(), (std::vector<WPARAM>{MAKEWPARAM(111, 0)}));

    // Alt alone, then Escape twice.
    PostMessageA(mOwner, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(mOwner, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(mOwner, WM_SYSKEYUP, VK_MENU, LPARAM(0xC0000001));
    EXPECT_TRUE(PendingCommands().empty());
    EXPECT_FALSE(win32::IsInMenuLoop());
}

} // namespace

namespace {

int CountPixels(HDC dc, RECT r, COLORREF colour, bool other = false)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += ((GetPixel(dc, x, y) & 0xFFFFFF) == colour) != other;
    return n;
}

TEST_F(Menus, TheLayerDrawsTheBarStripAndThePopupItems)
{
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(130));
    ASSERT_TRUE(SetMenu(mOwner, bar));
    RECT title;
    ASSERT_TRUE(GetMenuItemRect(mOwner, bar, 0, &title));
    RECT window;
    GetWindowRect(mOwner, &window);
    OffsetRect(&title, -window.left, -window.top); // in the window's own image
    HDC dc = GetWindowDC(mOwner);
    const COLORREF menu = GetSysColor(COLOR_MENU) & 0xFFFFFF;
    EXPECT_GT(CountPixels(dc, title, menu), 0);
    EXPECT_GT(CountPixels(dc, title, menu, true), 5) << "the title's letters";
    ReleaseDC(mOwner, dc);

    HMENU popup = Popup(3);
    SetTimer(mOwner, 7, 10, nullptr);
    int highlighted = 0, letters = 0;
    sOnTimer = [&](HWND owner) {
        // Paints come before timers: the popup has drawn itself with Item 2 highlighted.
        HWND open[1];
        ASSERT_EQ(win32::GetOpenMenuWindows(open, 1), 1);
        RECT item;
        ASSERT_TRUE(GetMenuItemRect(owner, popup, 1, &item));
        POINT a{item.left, item.top}, b{item.right, item.bottom};
        ScreenToClient(open[0], &a);
        ScreenToClient(open[0], &b);
        RECT r{a.x, a.y, b.x, b.y};
        HDC pdc = GetDC(open[0]);
        highlighted = CountPixels(pdc, r, GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF);
        letters = CountPixels(pdc, r, GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF, true);
        ReleaseDC(open[0], pdc);
        EndMenu();
    };
    PostMessageA(mOwner, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(mOwner, WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_TRUE(TrackPopupMenu(popup, 0, 150, 150, 0, mOwner, nullptr));
    KillTimer(mOwner, 7);
    EXPECT_GT(highlighted, 100);
    EXPECT_GT(letters, 5);
    DestroyMenu(popup);
}

} // namespace

namespace {

void Click(int x, int y)
{
    INPUT in[2] = {win32::MouseInputAt(x, y, MOUSEEVENTF_LEFTDOWN), win32::MouseInputAt(x, y, MOUSEEVENTF_LEFTUP)};
    SendInput(2, in, sizeof(INPUT));
}

TEST_F(Menus, SynthesisedInputOpensTheBarAndChoosesFromItsPopup)
{
    HMENU bar = LoadMenuA(nullptr, MAKEINTRESOURCEA(130));
    ASSERT_TRUE(SetMenu(mOwner, bar));
    SetActiveWindow(mOwner);
    RECT edit;
    ASSERT_TRUE(GetMenuItemRect(mOwner, bar, 1, &edit));
    SetTimer(mOwner, 7, 10, nullptr);
    HMENU editMenu = GetSubMenu(bar, 1);
    sOnTimer = [editMenu](HWND owner) {
        RECT redo;
        ASSERT_TRUE(GetMenuItemRect(owner, editMenu, 1, &redo));
        Click((redo.left + redo.right) / 2, (redo.top + redo.bottom) / 2);
    };
    // A press on the Edit title in the strip reaches the bar as a non-client press.
    Click((edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
        if (m.message == WM_COMMAND)
            break;
    }
    KillTimer(mOwner, 7);
    std::vector<WPARAM> commands;
    for (const Heard& h : sHeard)
        if (h.message == WM_COMMAND)
            commands.push_back(h.wParam);
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(128, 0)}));
    EXPECT_FALSE(win32::IsInMenuLoop());
}

} // namespace

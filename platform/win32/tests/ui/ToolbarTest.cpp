// The toolbar control and its image lists: placing itself along the parent's top, commands on a
// release inside an enabled button, the enabled and checked states, the hot list, and the tool
// tips that ask the parent for their text.

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinToolbar.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

LPARAM At(int x, int y) { return MAKELPARAM(WORD(x), WORD(y)); }

std::vector<WPARAM> sCommands;
UINT_PTR sAskedId = 0;

LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        sCommands.push_back(wParam);
        return 0;
    }
    if (message == WM_NOTIFY) {
        auto* request = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        if (request != nullptr && request->hdr.code == TTN_GETDISPINFOA) {
            sAskedId = request->hdr.idFrom;
            if (request->hdr.idFrom == 111)
                std::strcpy(request->szText, "Undo Zoom");
            else
                request->lpszText = const_cast<LPSTR>(MAKEINTRESOURCEA(9001));
        }
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A strip of count images, image i filled with the colour RGB(i, 2, 3), the greys of the
// three-dimensional look included where asked.
HBITMAP Strip(int count, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16 * count;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 16 * count; ++x)
            pixels[y * 16 * count + x] = uint32_t(x / 16) << 16 | 0x0203;
    return bitmap;
}

class Toolbar : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = HostProc;
        wc.lpszClassName = "ToolbarHost";
        WNDCLASSEXA existing;
        if (!GetClassInfoExA(nullptr, wc.lpszClassName, &existing)) {
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
        win32::RegisterProgramString(9001, "Find... (Ctrl+F)");
        sCommands.clear();
        sAskedId = 0;
        mHost = CreateWindowExA(0, "ToolbarHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
        mTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        mBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | CCS_TOP, 0,
                               40, 100, 10, mHost, nullptr, nullptr, nullptr);
        ASSERT_NE(mBar, nullptr);
        mImages = ImageList_Create(16, 16, ILC_COLOR8, 2, 4);
        mHot = ImageList_Create(16, 16, ILC_COLOR8, 2, 4);
        HBITMAP strip = Strip(3, 16);
        ASSERT_EQ(ImageList_Add(mImages, strip, nullptr), 0);
        ASSERT_EQ(ImageList_Add(mHot, strip, nullptr), 0);
        DeleteObject(strip);
        SendMessageA(mBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessageA(mBar, TB_SETTOOLTIPS, reinterpret_cast<WPARAM>(mTip), 0);
        SendMessageA(mBar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(mImages));
        SendMessageA(mBar, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(mHot));
        const TBBUTTON buttons[] = {{0, 111, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 1003},
                                    {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 1000},
                                    {2, 4004, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 9001}};
        SendMessageA(mBar, TB_ADDBUTTONSA, 3, reinterpret_cast<LPARAM>(buttons));
        SendMessageA(mBar, TB_AUTOSIZE, 0, 0);
    }
    void TearDown() override
    {
        DestroyWindow(mBar);
        DestroyWindow(mTip);
        DestroyWindow(mHost);
        ImageList_Destroy(mImages);
        ImageList_Destroy(mHot);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
    }
    // The centre of the button at a position of the bar.
    POINT Centre(int index)
    {
        RECT r{};
        EXPECT_TRUE(SendMessageA(mBar, TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Click(int index)
    {
        const POINT c = Centre(index);
        SendMessageA(mBar, WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
        SendMessageA(mBar, WM_LBUTTONUP, 0, At(c.x, c.y));
    }
    std::string TipText()
    {
        char text[128] = {};
        GetWindowTextA(mTip, text, int(sizeof text));
        return text;
    }

    HWND mHost = nullptr;
    HWND mTip = nullptr;
    HWND mBar = nullptr;
    HIMAGELIST mImages = nullptr;
    HIMAGELIST mHot = nullptr;
};

TEST_F(Toolbar, ItLiesAlongTheParentsTopAndSendsTheCommandOfAReleaseInside)
{
    RECT client{};
    GetClientRect(mHost, &client);
    RECT bar{};
    GetWindowRect(mBar, &bar);
    POINT origin{0, 0};
    ClientToScreen(mHost, &origin);
    EXPECT_EQ(bar.top, origin.y);
    EXPECT_EQ(bar.left, origin.x);
    EXPECT_EQ(bar.right - bar.left, client.right);
    EXPECT_EQ(bar.bottom - bar.top, win32::kToolbarHeight);
    EXPECT_EQ(SendMessageA(mBar, TB_BUTTONCOUNT, 0, 0), 3);

    Click(2);
    ASSERT_EQ(sCommands.size(), 1u);
    EXPECT_EQ(LOWORD(sCommands[0]), 4004);
    EXPECT_EQ(HIWORD(sCommands[0]), 0);
    // A press that leaves the button before the release sends nothing; nor does a separator.
    const POINT c = Centre(0);
    SendMessageA(mBar, WM_LBUTTONDOWN, MK_LBUTTON, At(c.x, c.y));
    SendMessageA(mBar, WM_LBUTTONUP, 0, At(c.x + 100, c.y));
    Click(1);
    EXPECT_EQ(sCommands.size(), 1u);

    EXPECT_TRUE(SendMessageA(mBar, TB_ENABLEBUTTON, 4004, MAKELPARAM(FALSE, 0)));
    EXPECT_FALSE(SendMessageA(mBar, TB_ISBUTTONENABLED, 4004, 0));
    Click(2);
    EXPECT_EQ(sCommands.size(), 1u) << "a disabled button sends nothing";
    EXPECT_TRUE(SendMessageA(mBar, TB_CHECKBUTTON, 111, MAKELPARAM(TRUE, 0)));
    EXPECT_TRUE(SendMessageA(mBar, TB_ISBUTTONCHECKED, 111, 0));
    EXPECT_FALSE(SendMessageA(mBar, TB_CHECKBUTTON, 5, MAKELPARAM(TRUE, 0))) << "no such command";
}

TEST_F(Toolbar, TheHotButtonFollowsTheCursorAndTipsAskTheParent)
{
    const POINT find = Centre(2);
    SendMessageA(mBar, WM_MOUSEMOVE, 0, At(find.x, find.y));
    EXPECT_EQ(SendMessageA(mBar, TB_GETHOTITEM, 0, 0), 2);
    SendMessageA(mTip, WM_TIMER, win32::kTooltipShowTimer, 0);
    ASSERT_TRUE(IsWindowVisible(mTip));
    EXPECT_EQ(sAskedId, 4004u);
    EXPECT_EQ(TipText(), "Find... (Ctrl+F)") << "a string of the program's table";

    const POINT undo = Centre(0);
    SendMessageA(mBar, WM_MOUSEMOVE, 0, At(undo.x, undo.y));
    SendMessageA(mTip, WM_TIMER, win32::kTooltipShowTimer, 0);
    EXPECT_EQ(sAskedId, 111u);
    EXPECT_EQ(TipText(), "Undo Zoom") << "the text the parent wrote";
}

TEST(ImageList, StripsAreCutIntoImagesOfTheListsSize)
{
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR8, 46, 4);
    ASSERT_NE(list, nullptr);
    HBITMAP strip = Strip(47, 16);
    EXPECT_EQ(ImageList_Add(list, strip, nullptr), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 47) << "room for 46 grows to hold the 47th";
    HBITMAP tall = Strip(2, 20);
    EXPECT_EQ(ImageList_Add(list, tall, nullptr), -1) << "a strip of another height adds nothing";
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(list), 47);
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR8, 1, 1), nullptr);
    DeleteObject(strip);
    DeleteObject(tall);
    ImageList_Destroy(list);
}

} // namespace

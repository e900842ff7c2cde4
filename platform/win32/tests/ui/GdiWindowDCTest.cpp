// DCs of windows: the client origin, the client area as the visible region, private DCs keeping
// their objects, and the paint region of BeginPaint.
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

LRESULT PaintBlueProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT all{0, 0, 1000, 1000};
        HBRUSH blue = CreateSolidBrush(kBlue);
        FillRect(dc, &all, blue);
        DeleteObject(blue);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void Register(const char* name, UINT style)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = PaintBlueProc;
    wc.lpszClassName = name;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassExA(&wc);
}

void Fill(HDC dc, RECT r, COLORREF colour)
{
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

class WindowDC : public ::testing::Test {
protected:
    void SetUp() override
    {
        Register("GdiTestCommon", 0);
        Register("GdiTestOwnDC", CS_OWNDC);
    }
    HWND Make(const char* cls, DWORD style, HWND parent = nullptr, int x = 0, int y = 0, int w = 120, int h = 90)
    {
        HWND hwnd = CreateWindowExA(0, cls, "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }
};

} // namespace

TEST_F(WindowDC, DrawsAtTheClientOriginAndStaysInTheClientArea)
{
    HWND top = Make("GdiTestCommon", WS_OVERLAPPEDWINDOW);
    HDC dc = GetDC(top);
    ASSERT_NE(dc, nullptr);
    Fill(dc, RECT{0, 0, 1000, 1000}, kWhite);
    // Pixels before the client origin do not reach the frame: (-5, -5)..(3, 3) leaves 3 x 3.
    Fill(dc, RECT{-5, -5, 3, 3}, kRed);
    EXPECT_EQ(GetPixel(dc, 2, 2), kRed);
    EXPECT_EQ(GetPixel(dc, 3, 3), kWhite);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID); // outside the client area
    ReleaseDC(top, dc);
    EXPECT_EQ(win32::GetComposedPixel(top, 0, 0), kRed);
    EXPECT_EQ(win32::GetComposedPixel(top, 2, 2), kRed);
    EXPECT_EQ(win32::GetComposedPixel(top, 3, 2), kWhite);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    ReleaseDC(nullptr, screen);
    DestroyWindow(top);
}

TEST_F(WindowDC, ChildDrawsAtItsPlaceInTheTopLevel)
{
    HWND top = Make("GdiTestCommon", WS_POPUP | WS_VISIBLE);
    HWND child = Make("GdiTestCommon", WS_CHILD | WS_VISIBLE, top, 30, 20, 40, 30);
    HDC topDC = GetDC(top);
    Fill(topDC, RECT{0, 0, 120, 90}, kWhite);
    ReleaseDC(top, topDC);
    HDC dc = GetDC(child);
    Fill(dc, RECT{0, 0, 1, 1}, kRed);
    Fill(dc, RECT{39, 29, 100, 100}, kRed); // only the child's last pixel is inside it
    ReleaseDC(child, dc);
    EXPECT_EQ(win32::GetComposedPixel(top, 30, 20), kRed);
    EXPECT_EQ(win32::GetComposedPixel(top, 69, 49), kRed);
    EXPECT_NE(win32::GetComposedPixel(top, 70, 50), kRed);
    DestroyWindow(top);
}

TEST_F(WindowDC, PrivateDCKeepsItsObjectsAndCommonDCsStartFresh)
{
    HWND own = Make("GdiTestOwnDC", WS_POPUP);
    HDC first = GetDC(own);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(first, pen);
    SetBkMode(first, TRANSPARENT);
    ReleaseDC(own, first);
    HDC again = GetDC(own);
    EXPECT_EQ(again, first);
    EXPECT_EQ(GetCurrentObject(again, OBJ_PEN), pen);
    EXPECT_EQ(GetBkMode(again), TRANSPARENT);
    SelectObject(again, GetStockObject(BLACK_PEN));
    ReleaseDC(own, again);
    DeleteObject(pen);
    DestroyWindow(own);

    HWND common = Make("GdiTestCommon", WS_POPUP);
    HDC dc = GetDC(common);
    SetBkMode(dc, TRANSPARENT);
    ReleaseDC(common, dc);
    dc = GetDC(common);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    ReleaseDC(common, dc);
    DestroyWindow(common);
}

TEST_F(WindowDC, BeginPaintConfinesDrawingToTheInvalidArea)
{
    HWND top = Make("GdiTestCommon", WS_POPUP | WS_VISIBLE);
    UpdateWindow(top); // the first paint covers everything
    EXPECT_EQ(win32::GetComposedPixel(top, 60, 60), kBlue);
    HDC dc = GetDC(top);
    Fill(dc, RECT{0, 0, 120, 90}, kWhite);
    ReleaseDC(top, dc);
    RECT part{10, 10, 20, 20};
    InvalidateRect(top, &part, FALSE);
    UpdateWindow(top);
    EXPECT_EQ(win32::GetComposedPixel(top, 10, 10), kBlue);
    EXPECT_EQ(win32::GetComposedPixel(top, 19, 19), kBlue);
    EXPECT_EQ(win32::GetComposedPixel(top, 20, 20), kWhite);
    EXPECT_EQ(win32::GetComposedPixel(top, 60, 60), kWhite);
    DestroyWindow(top);
}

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

// The composed pixel of every point of a captioned window over a small tree of children: one
// clipped by its parent, a transparent one (drawn below its opaque siblings) and a hidden one,
// against what the tree should show, with the identity ramp and with one that halves red.
TEST_F(WindowDC, EveryComposedPixelShowsTheTopmostWindowThere)
{
    HWND top = Make("GdiTestCommon", WS_OVERLAPPEDWINDOW);
    const struct {
        HWND parent;
        DWORD style, exStyle;
        RECT rect; // in the parent's client area
        COLORREF colour;
    } tree[] = {
        {top, WS_CHILD | WS_VISIBLE, 0, {10, 10, 70, 50}, kRed},
        {nullptr, WS_CHILD | WS_VISIBLE, 0, {40, 20, 80, 60}, kBlue}, // inside the red one, cut by it
        {top, WS_CHILD | WS_VISIBLE, WS_EX_TRANSPARENT, {50, 30, 110, 80}, RGB(0, 255, 0)},
        {top, WS_CHILD, 0, {0, 0, 120, 90}, RGB(0, 0, 0)},
    };
    HWND made[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto& w = tree[i];
        HWND parent = w.parent != nullptr ? w.parent : made[0];
        made[i] = CreateWindowExA(w.exStyle, "GdiTestCommon", "", w.style, int(w.rect.left), int(w.rect.top),
                                  int(w.rect.right - w.rect.left), int(w.rect.bottom - w.rect.top), parent,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(made[i], nullptr);
        HDC dc = GetDC(made[i]);
        Fill(dc, RECT{0, 0, 1000, 1000}, w.colour);
        ReleaseDC(made[i], dc);
    }
    HDC dc = GetDC(top);
    Fill(dc, RECT{0, 0, 1000, 1000}, kWhite);
    ReleaseDC(top, dc);
    RECT client{};
    GetClientRect(top, &client);
    auto expected = [](int x, int y) {
        auto in = [x, y](RECT r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
        COLORREF c = kWhite;
        if (in(RECT{50, 30, 110, 80}))
            c = RGB(0, 255, 0);
        if (in(RECT{10, 10, 70, 50}))
            c = in(RECT{50, 30, 90, 70}) ? kBlue : kRed;
        return c;
    };
    WORD identity[3][256], halfRed[3][256];
    for (int i = 0; i < 256; ++i) {
        identity[0][i] = identity[1][i] = identity[2][i] = WORD(i * 257);
        halfRed[0][i] = WORD(i / 2 * 257);
        halfRed[1][i] = halfRed[2][i] = WORD(i * 257);
    }
    HDC screen = GetDC(nullptr);
    for (bool ramp : {false, true}) {
        SetDeviceGammaRamp(screen, ramp ? halfRed : identity);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x) {
                COLORREF want = expected(x, y);
                if (ramp)
                    want = RGB(GetRValue(want) / 2, GetGValue(want), GetBValue(want));
                ASSERT_EQ(win32::GetComposedPixel(top, x, y), want) << x << "," << y << " ramp " << ramp;
            }
    }
    SetDeviceGammaRamp(screen, identity);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(win32::GetComposedPixel(top, -1, 0), CLR_INVALID);
    EXPECT_EQ(win32::GetComposedPixel(top, int(client.right), 0), CLR_INVALID);
    DestroyWindow(top);
}

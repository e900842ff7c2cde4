// DIB sections, bitmaps and the pixel copies between DCs.
#include "platform/win32/WinGdi.h"
#include "platform/win32/tests/ui/GdiTestCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace gditest;

namespace {

uint32_t Word(const void* bits, int bytesPerLine, int row, int x)
{
    uint32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(bits) + size_t(row) * bytesPerLine + 4 * x, 4);
    return v;
}

} // namespace

TEST(GdiDib, PixelLayoutOfTopDownAndBottomUpSections)
{
    for (bool topDown : {true, false}) {
        Canvas canvas(3, 4, kWhite, topDown);
        SetPixel(canvas.dc(), 0, 0, RGB(0x11, 0x22, 0x33));
        SetPixel(canvas.dc(), 2, 3, RGB(0x44, 0x55, 0x66));
        // Memory holds blue, green, red, then a zero byte; row 0 of memory is the top row of a
        // top-down section and the bottom row of a bottom-up one.
        const int first = topDown ? 0 : 3, last = topDown ? 3 : 0;
        EXPECT_EQ(Word(canvas.bits(), 12, first, 0), 0x00112233u) << topDown;
        EXPECT_EQ(Word(canvas.bits(), 12, last, 2), 0x00445566u) << topDown;

        DIBSECTION ds{};
        ASSERT_EQ(GetObjectA(canvas.bitmap(), sizeof ds, &ds), int(sizeof ds));
        EXPECT_EQ(ds.dsBm.bmWidth, 3);
        EXPECT_EQ(ds.dsBm.bmHeight, 4);
        EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
        EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
        EXPECT_EQ(ds.dsBm.bmBits, canvas.bits());
        EXPECT_EQ(ds.dsBmih.biHeight, topDown ? -4 : 4);
        BITMAP bm{};
        EXPECT_EQ(GetObjectA(canvas.bitmap(), sizeof bm, &bm), int(sizeof bm));
    }
}

TEST(GdiDib, TwentyFourBitSectionsPadRows)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 5, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetPixel(dc, 4, 1, RGB(1, 2, 3));
    const auto* b = static_cast<const uint8_t*>(bits);
    EXPECT_EQ(b[16 + 12], 3); // rows of 15 bytes padded to 16; blue first
    EXPECT_EQ(b[16 + 13], 2);
    EXPECT_EQ(b[16 + 14], 1);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);

    // Unsupported forms are refused (16-bit sections are made, as 555 or 565).
    info.bmiHeader.biBitCount = 4;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biWidth = -1;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(GdiDib, SetDIBitsCountsScanLinesFromTheBottomOfABottomUpDib)
{
    Canvas screen(1, 1);
    HBITMAP target = CreateCompatibleBitmap(screen.dc(), 2, 3);
    ASSERT_NE(target, nullptr);
    BITMAP bm{};
    GetObjectA(target, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, nullptr); // not a DIB section

    // Three bottom-up rows of two pixels: row k of memory is scan line k, counted from the bottom.
    const uint32_t rows[3][2] = {{0x000000FF, 0x000000FF}, {0x0000FF00, 0x0000FF00}, {0x00FF0000, 0x00FF0000}};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    EXPECT_EQ(SetDIBits(screen.dc(), target, 0, 3, rows, &info, DIB_RGB_COLORS), 3);
    HDC dc = CreateCompatibleDC(screen.dc());
    HGDIOBJ old = SelectObject(dc, target);
    EXPECT_EQ(GetPixel(dc, 0, 2), kBlue);            // scan line 0 is the bottom row
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    SelectObject(dc, old);
    DeleteDC(dc);

    // Reading back gives the same rows.
    uint32_t back[3][2] = {};
    EXPECT_EQ(GetDIBits(screen.dc(), target, 0, 3, back, &info, DIB_RGB_COLORS), 3);
    EXPECT_EQ(back[0][0] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(back[2][1] & 0xFFFFFF, 0xFF0000u);
    DeleteObject(target);
}

TEST(GdiBlit, CopiesAndRasterOperations)
{
    const COLORREF S = RGB(0xF0, 0x0F, 0xCC), D = RGB(0xAA, 0x55, 0x0F);
    auto v = [](COLORREF c) { return c & 0xFFFFFF; };
    auto c = [](uint32_t x) { return COLORREF(x & 0xFFFFFF); };
    const struct {
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {SRCCOPY, S},
        {SRCPAINT, c(v(S) | v(D))},
        {SRCAND, c(v(S) & v(D))},
        {SRCINVERT, c(v(S) ^ v(D))},
        {NOTSRCCOPY, c(~v(S))},
        {DSTINVERT, c(~v(D))},
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
        {SRCERASE, c(v(S) & ~v(D))},
        {PATCOPY, kRed},
        {PATINVERT, c(v(kRed) ^ v(D))},
    };
    Canvas source(4, 4, S);
    for (const auto& k : cases) {
        Canvas dest(6, 6, D);
        HBRUSH red = CreateSolidBrush(kRed);
        SelectObject(dest.dc(), red);
        EXPECT_TRUE(BitBlt(dest.dc(), 1, 1, 2, 2, source.dc(), 0, 0, k.rop)) << std::hex << k.rop;
        EXPECT_EQ(dest.At(1, 1), k.expected) << std::hex << k.rop;
        EXPECT_EQ(dest.At(2, 2), k.expected) << std::hex << k.rop;
        EXPECT_EQ(dest.At(3, 3), D);
        SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(red);
    }
}

TEST(GdiBlit, OffsetsClippingAndOverlap)
{
    Canvas source(8, 8, kWhite);
    SetPixel(source.dc(), 1, 1, kRed);
    SetPixel(source.dc(), 7, 7, kBlue);
    Canvas dest(8, 8, kBlack);
    // Source pixels outside the source leave the destination alone.
    BitBlt(dest.dc(), 0, 0, 8, 8, source.dc(), 1, 1, SRCCOPY);
    EXPECT_EQ(dest.At(0, 0), kRed);
    EXPECT_EQ(dest.At(6, 6), kBlue);
    EXPECT_EQ(dest.At(7, 7), kBlack);
    // Copying onto itself shifted reads the pixels from before the copy.
    BitBlt(dest.dc(), 1, 0, 7, 8, dest.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(dest.At(1, 0), kRed);
    EXPECT_EQ(dest.At(0, 0), kRed);
    EXPECT_EQ(dest.At(7, 6), kBlue);
    // A clip on the destination confines the copy.
    Canvas clipped(8, 8, kBlack);
    IntersectClipRect(clipped.dc(), 0, 0, 1, 8);
    BitBlt(clipped.dc(), 0, 0, 8, 8, source.dc(), 0, 0, SRCCOPY);
    SelectClipRgn(clipped.dc(), nullptr);
    EXPECT_EQ(clipped.At(0, 0), kWhite);
    EXPECT_EQ(clipped.At(1, 1), kBlack);
    EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
}

TEST(GdiBlit, MonochromeConversions)
{
    // 1-bit to colour: 0 bits take the destination's text colour, 1 bits its background colour.
    const WORD rows[2] = {0x80, 0x40};
    HBITMAP mono = CreateBitmap(2, 2, 1, 1, rows);
    HDC monoDC = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(monoDC, mono);
    Canvas dest(2, 2);
    SetTextColor(dest.dc(), kRed);
    SetBkColor(dest.dc(), kBlue);
    BitBlt(dest.dc(), 0, 0, 2, 2, monoDC, 0, 0, SRCCOPY);
    EXPECT_EQ(dest.At(0, 0), kBlue);
    EXPECT_EQ(dest.At(1, 0), kRed);
    EXPECT_EQ(dest.At(1, 1), kBlue);

    // Colour to 1-bit: the source's background colour becomes 1, everything else 0.
    SetBkColor(dest.dc(), kRed);
    BitBlt(monoDC, 0, 0, 2, 2, dest.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDC, 1, 0), kWhite);
    EXPECT_EQ(GetPixel(monoDC, 0, 0), kBlack);

    // A memory DC's own 1x1 bitmap makes compatible bitmaps 1-bit, as on Win32.
    HDC fresh = CreateCompatibleDC(nullptr);
    HBITMAP compat = CreateCompatibleBitmap(fresh, 4, 4);
    BITMAP bm{};
    GetObjectA(compat, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(compat);
    DeleteDC(fresh);
    SelectObject(monoDC, old);
    DeleteDC(monoDC);
    DeleteObject(mono);
}

TEST(GdiBlit, StretchAndMirror)
{
    Canvas source(2, 1);
    SetPixel(source.dc(), 0, 0, kRed);
    SetPixel(source.dc(), 1, 0, kBlue);
    Canvas dest(8, 2);
    SetStretchBltMode(dest.dc(), HALFTONE);
    EXPECT_TRUE(StretchBlt(dest.dc(), 0, 0, 4, 2, source.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dest.Picture(kRed, 0, 0, 5, 2), "##...\n##...\n");
    EXPECT_EQ(dest.Picture(kBlue, 0, 0, 5, 2), "..##.\n..##.\n");
    // A negative destination width mirrors.
    EXPECT_TRUE(StretchBlt(dest.dc(), 8, 0, -2, 1, source.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dest.At(6, 0), kBlue);
    EXPECT_EQ(dest.At(7, 0), kRed);

    // Shrinking in HALFTONE mode averages; COLORONCOLOR picks one source pixel.
    Canvas stripes(4, 1, kBlack);
    SetPixel(stripes.dc(), 1, 0, kWhite);
    SetPixel(stripes.dc(), 3, 0, kWhite);
    Canvas small(2, 1);
    SetStretchBltMode(small.dc(), HALFTONE);
    StretchBlt(small.dc(), 0, 0, 2, 1, stripes.dc(), 0, 0, 4, 1, SRCCOPY);
    EXPECT_NEAR(GetRValue(small.At(0, 0)), 128, 1);
    SetStretchBltMode(small.dc(), COLORONCOLOR);
    StretchBlt(small.dc(), 0, 0, 2, 1, stripes.dc(), 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(small.At(1, 0), kBlack);
}

TEST(GdiBlit, AlphaBlendPremultipliedAndConstant)
{
    Canvas source(2, 1, kBlack);
    // Premultiplied half-transparent red, then a fully transparent pixel.
    auto* px = static_cast<uint32_t*>(source.bits());
    px[0] = 0x80800000;
    px[1] = 0x00000000;
    Canvas dest(2, 1, kWhite);
    const BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    EXPECT_TRUE(AlphaBlend(dest.dc(), 0, 0, 2, 1, source.dc(), 0, 0, 2, 1, perPixel));
    const COLORREF mixed = dest.At(0, 0);
    EXPECT_NEAR(GetRValue(mixed), 255, 1);
    EXPECT_NEAR(GetGValue(mixed), 127, 1);
    EXPECT_NEAR(GetBValue(mixed), 127, 1);
    EXPECT_EQ(dest.At(1, 0), kWhite);

    Canvas constant(1, 1, kWhite);
    const BLENDFUNCTION quarter{AC_SRC_OVER, 0, 64, 0};
    EXPECT_TRUE(AlphaBlend(constant.dc(), 0, 0, 1, 1, source.dc(), 1, 0, 1, 1, quarter));
    EXPECT_NEAR(GetRValue(constant.At(0, 0)), 191, 1);
    // The source rectangle must lie inside the source.
    EXPECT_FALSE(AlphaBlend(constant.dc(), 0, 0, 1, 1, source.dc(), 1, 0, 2, 1, quarter));
}

TEST(GdiBlit, ScrollDCMovesPixelsAndReportsTheUncoveredArea)
{
    Canvas canvas(10, 10);
    SetPixel(canvas.dc(), 2, 2, kRed);
    const RECT area{0, 0, 10, 10};
    RECT update{};
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_TRUE(ScrollDC(canvas.dc(), 3, 0, &area, &area, region, &update));
    EXPECT_EQ(canvas.At(5, 2), kRed);
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.right, 3);
    EXPECT_EQ(update.bottom, 10);
    EXPECT_TRUE(PtInRegion(region, 1, 5));
    EXPECT_FALSE(PtInRegion(region, 5, 5));
    DeleteObject(region);
}

TEST(GdiDevice, CapsAndMapMode)
{
    Canvas canvas(2, 2);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), 96);
    EXPECT_GE(GetDeviceCaps(canvas.dc(), HORZRES), 1024);
    EXPECT_GE(GetDeviceCaps(canvas.dc(), VERTRES), 768);
    EXPECT_EQ(GetMapMode(canvas.dc()), MM_TEXT);
    POINT p{5, 7};
    EXPECT_TRUE(DPtoLP(canvas.dc(), &p, 1));
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(GetDeviceCaps(nullptr, BITSPIXEL), 0);
    EXPECT_TRUE(GdiFlush());
}

TEST(GdiDib, EightBitSectionsMapThroughTheirColourTable)
{
    // A grey ramp of 256 entries.
    std::vector<uint8_t> storage(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -2, 1, 8, BI_RGB, 0, 0, 0, 0, 0};
    for (int i = 0; i < 256; ++i)
        (&info->bmiColors[0])[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    void* bits = nullptr;
    HBITMAP grey = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(grey, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, grey);
    EXPECT_EQ(SetPixel(dc, 1, 0, RGB(100, 100, 100)), RGB(100, 100, 100));
    EXPECT_EQ(static_cast<uint8_t*>(bits)[1], 100); // the index of that grey
    EXPECT_EQ(SetPixel(dc, 2, 0, RGB(255, 0, 0)), RGB(85, 85, 85)); // the nearest grey

    // Copies to and from a 32-bit section go through the table.
    Canvas colour(4, 2, kBlack);
    BitBlt(colour.dc(), 0, 0, 4, 2, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(colour.At(1, 0), RGB(100, 100, 100));
    SetPixel(colour.dc(), 3, 1, RGB(200, 200, 200));
    BitBlt(dc, 0, 0, 4, 2, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(static_cast<uint8_t*>(bits)[4 + 3], 200);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(grey);
}

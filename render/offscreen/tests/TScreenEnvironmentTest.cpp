#include "render/offscreen/TScreenEnvironment.h"

#include "framework/draw/TCorvaneGDI.h"
#include "platform/win32/WinGdi.h"
#include "render/offscreen/PixelFormats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

PixMap Template(uint32_t format, int16_t size)
{
    PixMap map;
    map.pixelFormat = format;
    map.pixelSize = size;
    return map;
}

// An environment of the format over (0, 0)-(rows, columns), its pixels locked.
struct Env {
    Env(uint32_t format, int16_t size, int16_t columns = 8, int16_t rows = 4, Point origin = {0, 0})
    {
        const PixMap map = Template(format, size);
        ok = environment.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, rows, columns},
                                   origin, &map);
        environment.GetPixelBase();
    }
    TScreenEnvironment environment;
    bool ok = false;
};

HBITMAP sClipboardBitmap = nullptr;
bool CaptureBitmap(HBITMAP bitmap)
{
    sClipboardBitmap = bitmap;
    return true;
}

} // namespace

TEST(ScreenEnvironment, ConfigureMakesAndReleasesWorlds)
{
    TScreenEnvironment environment;
    EXPECT_FALSE(environment.HasOffscreen());
    EXPECT_EQ(environment.GetDepth(), 32u);
    EXPECT_EQ(environment.GetPixelFormat(), kBGRAPixelFormat);
    EXPECT_EQ(environment.GetPixelBase(), nullptr);
    EXPECT_EQ(environment.MakePicture(), nullptr);

    // A world that cannot be made: false, kind 0, drawing does nothing.
    EXPECT_FALSE(environment.Configure(2, Rect{0, 0, 0, 10}, Point{0, 0}, nullptr));
    EXPECT_FALSE(environment.HasOffscreen());
    environment.BeginDraw();
    EXPECT_FALSE(environment.IsDrawing());

    ASSERT_TRUE(environment.Configure(2, Rect{0, 0, 20, 30}, Point{0, 0}, nullptr));
    EXPECT_TRUE(environment.HasOffscreen());
    EXPECT_EQ(environment.GetDepth(), 32u);
    EXPECT_EQ(environment.GetPixelFormat(), kBGRAPixelFormat);
    EXPECT_NE(environment.GetDC(), nullptr);
    EXPECT_NE(environment.GetBitmap(), nullptr);
    EXPECT_EQ(environment.GetRowBytes(), 120);

    environment.BeginDraw();
    EXPECT_TRUE(environment.IsDrawing());
    EXPECT_EQ(TCorvaneGDI::Instance().GetDC(), environment.GetDC());
    EXPECT_EQ(environment.MakePicture(), nullptr);
    EXPECT_TRUE(environment.IsDrawing()) << "a picture taken while drawing leaves drawing on";
    environment.EndDraw();
    EXPECT_FALSE(environment.IsDrawing());
    EXPECT_EQ(environment.MakePicture(), nullptr);
    EXPECT_FALSE(environment.IsDrawing());
    EXPECT_EQ(environment.AddFrameToMovie(nullptr, Rect{0, 0, 20, 30}, 100), 0);

    EXPECT_TRUE(environment.Configure(0, Rect{0, 0, 20, 30}, Point{0, 0}, nullptr));
    EXPECT_FALSE(environment.HasOffscreen());
    EXPECT_EQ(environment.GetWorld(), nullptr);
    EXPECT_EQ(environment.GetDC(), nullptr);
    EXPECT_EQ(TCorvaneGDI::Instance().GetDC(), nullptr) << "the drawing port leaves the released context";
}

TEST(ScreenEnvironment, TheOriginMovesLocalCoordinates)
{
    for (const Point origin : {Point{0, 0}, Point{10, 20}}) {
        Env e(kBGRAPixelFormat, 32, 8, 4, origin);
        ASSERT_TRUE(e.ok);
        EXPECT_EQ(e.environment.GetTop(), -origin.v);
        EXPECT_EQ(e.environment.GetLeft(), -origin.h);
        e.environment.SetPixel(int16_t(-origin.h), int16_t(-origin.v), 0x11223344);
        const auto* base = reinterpret_cast<const uint32_t*>(e.environment.GetPixelBase());
        EXPECT_EQ(base[0], 0x11223344u);
        e.environment.SetPixel(int16_t(7 - origin.h), int16_t(3 - origin.v), 0x55);
        EXPECT_EQ(base[3 * 8 + 7], 0x55u);
    }
}

TEST(ScreenEnvironment, PixelColoursAdditionAndDarkening)
{
    struct Case {
        uint32_t format;
        int16_t size;
        uint32_t stored;
        RGBColor colour;
    } colours[] = {{kL555PixelFormat, 16, 0x7FFF, {0xF800, 0xF800, 0xF800}},
                   {kL565PixelFormat, 16, 0xF800, {0xF800, 0, 0}},
                   {kBGRAPixelFormat, 32, 0x00FFFFFF, {0xFF00, 0xFF00, 0xFF00}}};
    for (const Case& c : colours) {
        Env e(c.format, c.size);
        ASSERT_TRUE(e.ok);
        e.environment.SetPixel(2, 1, c.stored);
        RGBColor out;
        e.environment.GetPixelColour(2, 1, out);
        EXPECT_EQ(out, c.colour) << c.format;
    }

    struct Add {
        uint32_t format;
        int16_t size;
        uint32_t old, added, result;
    } adds[] = {{kL565PixelFormat, 16, 0xF800, 0x0800, 0xF800},
                {kL555PixelFormat, 16, 0xFC00, 0x0421, 0x7C21},
                {kBGRAPixelFormat, 32, 0xFF808080, 0x00808080, 0x00FFFFFF}};
    for (const Add& a : adds) {
        Env e(a.format, a.size);
        e.environment.SetPixel(3, 2, a.old);
        e.environment.AddPixel(3, 2, a.added);
        EXPECT_EQ(e.environment.GetPixel(3, 2, nullptr), a.result) << a.format;
    }

    struct Darken {
        uint32_t format;
        int16_t size;
        uint32_t old, result;
    } darks[] = {{kL555PixelFormat, 16, 0xFFFF, 0x7FFF},
                 {kL565PixelFormat, 16, 0xFFFF, 0xFFFF},
                 {kBGRAPixelFormat, 32, 0xFF804005, 0x00783800}};
    for (const Darken& d : darks) {
        Env e(d.format, d.size);
        for (int16_t y = 0; y < 4; ++y)
            for (int16_t x = 0; x < 8; ++x)
                e.environment.SetPixel(x, y, d.old);
        e.environment.SubtractColour(RGBColor{0x0800, 0x0800, 0x0800});
        EXPECT_EQ(e.environment.GetPixel(0, 0, nullptr), d.result) << d.format;
        EXPECT_EQ(e.environment.GetPixel(7, 3, nullptr), d.result) << d.format;
    }
}

TEST(ScreenEnvironment, PixelsOutsideTheImage)
{
    Env e(kBGRAPixelFormat, 32);
    e.environment.SetPixel(0, 0, 0x10);
    // Above the image and left of its first pixel: neither SetPixel nor AddPixel writes.
    for (const Point p : {Point{-1, 0}, Point{0, -1}, Point{4, 0}}) {
        e.environment.SetPixel(p.h, p.v, 0x99);
        e.environment.AddPixel(p.h, p.v, 0x99);
    }
    const auto* base = reinterpret_cast<const uint32_t*>(e.environment.GetPixelBase());
    EXPECT_EQ(base[0], 0x10u);
    uint8_t* address = nullptr;
    EXPECT_EQ(e.environment.GetPixel(0, -1, &address), 0x10u) << "reads the first pixel instead";
    EXPECT_EQ(address, reinterpret_cast<const uint8_t*>(base));
    // Left of a later row: the last pixel of the row above (only the offset is checked).
    e.environment.SetPixel(-1, 2, 0x77);
    EXPECT_EQ(base[1 * 8 + 7], 0x77u);
}

TEST(ScreenEnvironment, WideWorldsAddressTheirLastColumn)
{
    Env e(kBGRAPixelFormat, 32, 10000, 3);
    ASSERT_TRUE(e.ok);
    e.environment.SetPixel(9999, 2, 0xABCDEF);
    e.environment.AddPixel(9998, 2, 0x010101);
    const auto* base = reinterpret_cast<const uint32_t*>(e.environment.GetPixelBase());
    EXPECT_EQ(base[2 * 10000 + 9999], 0xABCDEFu);
    EXPECT_EQ(base[2 * 10000 + 9998], 0x00FFFFFFu) << "white saturates";
    EXPECT_EQ(e.environment.GetPixel(9999, 2, nullptr), 0xABCDEFu);
}

TEST(ScreenEnvironment, RowTableOfAHundredRows)
{
    Env e(kBGRAPixelFormat, 32, 10, 100);
    e.environment.BuildRowTable();
    uint8_t* const* table = e.environment.GetRowTable();
    ASSERT_NE(table, nullptr);
    auto* base = reinterpret_cast<uint8_t*>(e.environment.GetPixelBase());
    EXPECT_EQ(e.environment.GetRowCount(), 100u);
    EXPECT_EQ(table[-1], base);
    EXPECT_EQ(table[0], base);
    EXPECT_EQ(table[99], base + 99 * 40);
    EXPECT_EQ(table[100], base + 100 * 40);
    EXPECT_EQ(table[101], base + 100 * 40);
    e.environment.BuildRowTable();
    EXPECT_EQ(e.environment.GetRowTable(), table) << "an unchanged image keeps its table";
    e.environment.EndDraw();
    EXPECT_EQ(e.environment.GetRowTable(), nullptr);
}

TEST(ScreenEnvironment, FillBlackBlitAndClipboard)
{
    Env e(kL565PixelFormat, 16, 6, 4);
    e.environment.FillBlack();
    EXPECT_EQ(e.environment.GetPixel(5, 3, nullptr), 0u);
    e.environment.SetPixel(1, 1, 0xF800);

    // Without a clipboard writer the copy fails (a beep) and leaks nothing.
    SetClipboardBitmapWriter(nullptr);
    e.environment.CopyToClipboard();

    SetClipboardBitmapWriter(&CaptureBitmap);
    e.environment.CopyToClipboard();
    SetClipboardBitmapWriter(nullptr);
    ASSERT_NE(sClipboardBitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, sClipboardBitmap);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 0, 0));

    // The blit lands in the drawing port's device context, moved by the offset.
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPort(nullptr, dc);
    port.SetQuickTimePort(nullptr);
    const Point offset{-2, -3};
    e.environment.BlitToPort(&offset);
    EXPECT_EQ(GetPixel(dc, 4, 3), RGB(255, 0, 0));
    port.SetPort(nullptr, nullptr);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(sClipboardBitmap);
    sClipboardBitmap = nullptr;
}

TEST(ScreenEnvironment, BitmapHeadersForEveryFormat)
{
    uint32_t size = 0;
    BITMAPINFO* info = NewBitmapInfoForFormat(Rect{0, 0, 10, 20}, kL565PixelFormat, size);
    EXPECT_EQ(size, 56u);
    EXPECT_EQ(info->bmiHeader.biWidth, 20);
    EXPECT_EQ(info->bmiHeader.biHeight, -10);
    EXPECT_EQ(info->bmiHeader.biBitCount, 16);
    EXPECT_EQ(info->bmiHeader.biCompression, BI_BITFIELDS);
    uint32_t masks[3];
    std::memcpy(masks, reinterpret_cast<uint8_t*>(info) + 40, sizeof masks);
    EXPECT_EQ(masks[0], 0xF800u);
    EXPECT_EQ(masks[1], 0x07E0u);
    EXPECT_EQ(masks[2], 0x001Fu);
    delete[] reinterpret_cast<uint8_t*>(info);

    // Indexed: no palette yet gives 0 colours; a palette hook fills them.
    info = NewBitmapInfoForFormat(Rect{0, 0, 10, 20}, 8, size);
    EXPECT_EQ(size, 1068u);
    EXPECT_EQ(info->bmiHeader.biBitCount, 8);
    EXPECT_EQ(info->bmiHeader.biClrUsed, 0u);
    delete[] reinterpret_cast<uint8_t*>(info);
    SetAppPaletteEntriesHook([](uint8_t (*entries)[4], uint32_t) -> uint32_t {
        entries[1][0] = 0x30; // blue of entry 1
        return 2;
    });
    info = NewBitmapInfoForFormat(Rect{0, 0, 10, 20}, 8, size);
    SetAppPaletteEntriesHook(nullptr);
    EXPECT_EQ(info->bmiHeader.biClrUsed, 2u);
    EXPECT_EQ((reinterpret_cast<uint8_t*>(info) + 40)[4], 0x30);
    delete[] reinterpret_cast<uint8_t*>(info);
}

// The frame read-back takes whole 32-bit rows; every pixel must be what GetPixelColour reads
// there, also where a wider read runs past a row (into the next row) or past the image (the
// first pixel), in every format and with the local origin moved.
TEST(ScreenEnvironment, OpaquePixelsAreThePixelColoursRowByRow)
{
    struct Case {
        uint32_t format;
        int16_t size;
        Point origin;
        int32_t width, height; // of the read; the image is 8 x 4
    } cases[] = {{kBGRAPixelFormat, 32, {0, 0}, 8, 4},  {kBGRAPixelFormat, 32, {0, 0}, 11, 6},
                 {kBGRAPixelFormat, 32, {2, 3}, 8, 4},  {kBGRAPixelFormat, 32, {-2, -1}, 8, 4},
                 {kL565PixelFormat, 16, {0, 0}, 9, 5}, {kL555PixelFormat, 16, {1, 1}, 8, 4}};
    for (const Case& c : cases) {
        Env e(c.format, c.size, 8, 4, c.origin);
        ASSERT_TRUE(e.ok);
        uint32_t n = 0;
        for (int16_t y = 0; y < 4; ++y)
            for (int16_t x = 0; x < 8; ++x)
                e.environment.SetPixel(int16_t(x - c.origin.h), int16_t(y - c.origin.v), 0xA1B2C3D4u * ++n);
        std::vector<uint32_t> read(size_t(c.width) * size_t(c.height), 0);
        e.environment.ReadOpaquePixels(c.width, c.height, read.data());
        for (int32_t v = 0; v < c.height; ++v)
            for (int32_t h = 0; h < c.width; ++h) {
                RGBColor colour;
                e.environment.GetPixelColour(int16_t(h), int16_t(v), colour);
                const uint32_t want = 0xFF000000u | (uint32_t(colour.red >> 8) << 16) |
                                      (uint32_t(colour.green >> 8) << 8) | uint32_t(colour.blue >> 8);
                ASSERT_EQ(read[size_t(v) * size_t(c.width) + size_t(h)], want)
                    << c.format << " origin " << c.origin.h << "," << c.origin.v << " at " << h << "," << v;
            }
    }
}

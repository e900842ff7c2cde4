// Icons and bitmaps of the resource file drawn into a device context.
#include "framework/draw/ProgramImages.h"

#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"

#include <cstring>

namespace {

constexpr int kMaxIconSide = 256;
constexpr int kMaxBitmapSide = 1024;

// The decoded image as a 32-bit DIB section in a memory DC, alpha premultiplied when asked.
struct ImageDC {
    ImageDC(const uint32_t* pixels, int width, int height, bool premultiply)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap == nullptr || bits == nullptr)
            return;
        auto* out = static_cast<uint32_t*>(bits);
        for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
            const uint32_t p = pixels[i];
            if (!premultiply) {
                out[i] = p & 0x00FFFFFFu;
                continue;
            }
            const uint32_t a = p >> 24;
            const uint32_t r = ((p >> 16) & 0xFF) * a / 255;
            const uint32_t g = ((p >> 8) & 0xFF) * a / 255;
            const uint32_t b = (p & 0xFF) * a / 255;
            out[i] = a << 24 | r << 16 | g << 8 | b;
        }
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~ImageDC()
    {
        if (dc != nullptr) {
            SelectObject(dc, old);
            DeleteDC(dc);
        }
        if (bitmap != nullptr)
            DeleteObject(bitmap);
    }
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
};

bool Decode(ResType type, int16_t id, int maxSide, int& width, int& height, uint32_t*& pixels)
{
    Handle resource = GetResource(type, id);
    if (resource == nullptr)
        return false;
    return DecodePNGImage(*resource, size_t(GetHandleSize(resource)), maxSide, width, height,
                          pixels);
}

} // namespace

bool DrawProgramIcon(HDC dc, int16_t id, int x, int y, int width, int height, uint8_t opacity)
{
    if (dc == nullptr || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return false;
    int w = 0;
    int h = 0;
    uint32_t* pixels = nullptr;
    if (!Decode(FourCC("ICON"), id, kMaxIconSide, w, h, pixels))
        return false;
    bool drew = false;
    {
        ImageDC image(pixels, w, h, true);
        if (image.dc != nullptr) {
            SetStretchBltMode(dc, HALFTONE);
            drew = AlphaBlend(dc, x, y, width, height, image.dc, 0, 0, w, h,
                              BLENDFUNCTION{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA}) != FALSE;
        }
    }
    FreeDecodedImage(pixels);
    return drew;
}

bool DrawProgramBitmap(HDC dc, int16_t id, int x, int y)
{
    if (dc == nullptr)
        return false;
    int w = 0;
    int h = 0;
    uint32_t* pixels = nullptr;
    if (!Decode(FourCC("BMP "), id, kMaxBitmapSide, w, h, pixels))
        return false;
    bool drew = false;
    {
        ImageDC image(pixels, w, h, false);
        if (image.dc != nullptr)
            drew = BitBlt(dc, x, y, w, h, image.dc, 0, 0, SRCCOPY) != FALSE;
    }
    FreeDecodedImage(pixels);
    return drew;
}

// Icons, bitmaps and cursors of the program's own resources, decoded from PNG with Qt.
#include "platform/win32/WinGdi.h"
#include "platform/win32/FilledSlots.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/ui/QtHost.h"

#include <QImage>

#include <cstring>
#include <new>

namespace {

win32::ProgramImageProvider sProvider = nullptr;

struct IconObject {
    QImage image; // ARGB32, the size it was loaded at
};

bool Decode(const char* type, uintptr_t id, int maxSide, QImage& outImage, int* outHotV = nullptr,
            int* outHotH = nullptr)
{
    if (sProvider == nullptr || id > 0xFFFF)
        return false;
    const void* bytes = nullptr;
    size_t count = 0;
    if (!sProvider(type, int(int16_t(uint16_t(id))), bytes, count) || bytes == nullptr)
        return false;
    const auto* b = static_cast<const uint8_t*>(bytes);
    if (outHotV != nullptr) {
        if (count < 4)
            return false;
        *outHotV = int16_t(uint16_t(b[0] << 8 | b[1]));
        *outHotH = int16_t(uint16_t(b[2] << 8 | b[3]));
        b += 4;
        count -= 4;
    }
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    if (count < 24 || std::memcmp(b, kSignature, 8) != 0 || count > size_t(64) << 20)
        return false;
    const uint32_t w = uint32_t(b[16]) << 24 | uint32_t(b[17]) << 16 | uint32_t(b[18]) << 8 | b[19];
    const uint32_t h = uint32_t(b[20]) << 24 | uint32_t(b[21]) << 16 | uint32_t(b[22]) << 8 | b[23];
    if (w == 0 || h == 0 || w > uint32_t(maxSide) || h > uint32_t(maxSide))
        return false;
    win32::EnsureQtApplication();
    QImage image;
    if (!image.loadFromData(b, int(count), "PNG") || image.width() > maxSide ||
        image.height() > maxSide || image.isNull())
        return false;
    outImage = image.convertToFormat(QImage::Format_ARGB32);
    return true;
}

// The three greys of a bitmap drawn for the system's colours become those colours: dark grey
// the 3-D shadow, light grey the face, the pale grey the light.
void MapThreeDimensionalGreys(QImage& image)
{
    const struct {
        QRgb grey;
        int colour;
    } kMap[] = {{qRgb(128, 128, 128), COLOR_3DSHADOW}, {qRgb(192, 192, 192), COLOR_3DFACE},
                {qRgb(223, 223, 223), COLOR_3DLIGHT}};
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            for (const auto& entry : kMap)
                if ((row[x] & 0x00FFFFFFu) == (entry.grey & 0x00FFFFFFu)) {
                    const COLORREF c = GetSysColor(entry.colour);
                    row[x] = qRgba(GetRValue(c), GetGValue(c), GetBValue(c), qAlpha(row[x]));
                    break;
                }
    }
}

} // namespace

void win32::SetProgramImageProvider(ProgramImageProvider provider) { sProvider = provider; }
bool win32::IsProgramImageProviderFilled() { return sProvider != nullptr; }


HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (instance == nullptr || name == nullptr || !IS_INTRESOURCE(name) || cx < 0 || cy < 0 ||
        cx > 4096 || cy > 4096)
        return nullptr;
    const uintptr_t id = reinterpret_cast<uintptr_t>(name);
    QImage image;
    if (type == IMAGE_ICON) {
        if (!Decode("ICON", id, 256, image))
            return nullptr;
        if ((cx != 0 || cy != 0) && (cx != image.width() || cy != image.height()))
            image = image.scaled(cx != 0 ? cx : image.width(), cy != 0 ? cy : image.height(),
                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        auto* icon = new (std::nothrow) IconObject{image};
        return reinterpret_cast<HANDLE>(icon);
    }
    if (type == IMAGE_BITMAP) {
        if (!Decode("BMP ", id, 1024, image) || (flags & LR_CREATEDIBSECTION) == 0)
            return nullptr;
        if (flags & LR_LOADMAP3DCOLORS)
            MapThreeDimensionalGreys(image);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = image.width();
        info.bmiHeader.biHeight = -image.height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap == nullptr || bits == nullptr)
            return nullptr;
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(static_cast<uint8_t*>(bits) + size_t(y) * size_t(image.width()) * 4,
                        image.constScanLine(y), size_t(image.width()) * 4);
        return reinterpret_cast<HANDLE>(bitmap);
    }
    if (type == IMAGE_CURSOR) {
        int hotV = 0;
        int hotH = 0;
        if (!Decode("CURS", id, 256, image, &hotV, &hotH) || hotV < 0 || hotH < 0 ||
            hotV >= image.height() || hotH >= image.width())
            return nullptr;
        return reinterpret_cast<HANDLE>(win32::CreateImageCursor(
            image.width(), image.height(), reinterpret_cast<const uint32_t*>(image.constBits()),
            hotH, hotV));
    }
    return nullptr;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    return reinterpret_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, 0, 0, 0));
}

BOOL win32::DrawIconWithOpacity(HDC dc, int x, int y, HICON icon, int cx, int cy, BYTE opacity)
{
    auto* object = reinterpret_cast<IconObject*>(icon);
    if (dc == nullptr || object == nullptr || object->image.isNull())
        return FALSE;
    const QImage& image = object->image;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image.width();
    info.bmiHeader.biHeight = -image.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr)
        return FALSE;
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < image.height(); ++row)
        std::memcpy(static_cast<uint8_t*>(bits) + size_t(row) * size_t(image.width()) * 4,
                    premultiplied.constScanLine(row), size_t(image.width()) * 4);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, bitmap);
    const BOOL drawn = AlphaBlend(dc, x, y, cx > 0 ? cx : image.width(), cy > 0 ? cy : image.height(),
                                  source, 0, 0, image.width(), image.height(),
                                  BLENDFUNCTION{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA});
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
    return drawn;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT)
{
    return win32::DrawIconWithOpacity(dc, x, y, icon, cx, cy, 255);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL DestroyIcon(HICON icon)
{
    auto* object = reinterpret_cast<IconObject*>(icon);
    if (object == nullptr)
        return FALSE;
    delete object;
    return TRUE;
}

// Pictures ('PICT' holds PNG bytes), cursors ('CURS': hot spot and PNG bytes) and the PNG
// decoding they share, over Qt's image codecs.
#include "platform/quicktime/draw/QDDrawing.h"

#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <QImage>

#include <cstring>
#include <new>
#include <utility>

struct Cursor {
    int16_t hotV = 0;
    int16_t hotH = 0;
    int width = 0;
    int height = 0;
    uint32_t* pixels = nullptr;
};

namespace {

constexpr int kMaxPictureSide = 1024;
constexpr int kMaxCursorSide = 256;
const uint8_t kPNGSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool HasPNGSignature(const void* bytes, size_t count)
{
    return bytes != nullptr && count >= 8 && std::memcmp(bytes, kPNGSignature, 8) == 0;
}

} // namespace

bool DecodePNGImage(const void* bytes, size_t count, int maxSide, int& outWidth, int& outHeight,
                    uint32_t*& outPixels)
{
    outWidth = 0;
    outHeight = 0;
    outPixels = nullptr;
    if (!HasPNGSignature(bytes, count) || count > size_t(64) * 1024 * 1024)
        return false;
    // The header's size first, so that an oversized image is refused before it is decoded.
    if (count < 24)
        return false;
    const auto* b = static_cast<const uint8_t*>(bytes);
    const uint32_t width = uint32_t(b[16]) << 24 | uint32_t(b[17]) << 16 | uint32_t(b[18]) << 8 | b[19];
    const uint32_t height = uint32_t(b[20]) << 24 | uint32_t(b[21]) << 16 | uint32_t(b[22]) << 8 | b[23];
    if (width == 0 || height == 0 || width > uint32_t(maxSide) || height > uint32_t(maxSide))
        return false;
    QImage image;
    if (!image.loadFromData(static_cast<const uchar*>(bytes), int(count), "PNG"))
        return false;
    if (image.width() <= 0 || image.height() <= 0 || image.width() > maxSide ||
        image.height() > maxSide)
        return false;
    image = image.convertToFormat(QImage::Format_ARGB32);
    auto* pixels = new (std::nothrow) uint32_t[size_t(image.width()) * size_t(image.height())];
    if (pixels == nullptr)
        return false;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels + size_t(y) * size_t(image.width()), image.constScanLine(y),
                    size_t(image.width()) * 4);
    outWidth = image.width();
    outHeight = image.height();
    outPixels = pixels;
    return true;
}

void FreeDecodedImage(uint32_t* pixels) { delete[] pixels; }

PicHandle GetPicture(int16_t id)
{
    Handle picture = GetResource(FourCC("PICT"), id);
    if (picture == nullptr)
        return nullptr;
    int width = 0;
    int height = 0;
    uint32_t* pixels = nullptr;
    if (!DecodePNGImage(*picture, size_t(GetHandleSize(picture)), kMaxPictureSide, width, height,
                        pixels))
        return nullptr;
    FreeDecodedImage(pixels);
    return picture;
}

Rect GetPictureFrame(PicHandle picture)
{
    int width = 0;
    int height = 0;
    uint32_t* pixels = nullptr;
    if (picture == nullptr || *picture == nullptr ||
        !DecodePNGImage(*picture, size_t(GetHandleSize(picture)), kMaxPictureSide, width, height,
                        pixels))
        return Rect{0, 0, 0, 0};
    FreeDecodedImage(pixels);
    return Rect{0, 0, int16_t(height), int16_t(width)};
}

void DrawPicture(PicHandle picture, const Rect* destination)
{
    if (picture == nullptr || *picture == nullptr || destination == nullptr)
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    if (port->dc == nullptr)
        return;
    int width = 0;
    int height = 0;
    uint32_t* pixels = nullptr;
    if (!DecodePNGImage(*picture, size_t(GetHandleSize(picture)), kMaxPictureSide, width, height,
                        pixels))
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        std::memcpy(bits, pixels, size_t(width) * size_t(height) * 4);
        HDC source = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(source, bitmap);
        StretchBlt(port->dc, destination->left - port->portRect.left,
                   destination->top - port->portRect.top, destination->right - destination->left,
                   destination->bottom - destination->top, source, 0, 0, width, height, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    FreeDecodedImage(pixels);
}

CursHandle GetCursor(int16_t id)
{
    Handle resource = GetResource(FourCC("CURS"), id);
    if (resource == nullptr || GetHandleSize(resource) < 4)
        return nullptr;
    const auto* b = reinterpret_cast<const uint8_t*>(*resource);
    auto* cursor = new Cursor;
    cursor->hotV = int16_t(uint16_t(b[0] << 8 | b[1]));
    cursor->hotH = int16_t(uint16_t(b[2] << 8 | b[3]));
    if (!DecodePNGImage(b + 4, size_t(GetHandleSize(resource)) - 4, kMaxCursorSide, cursor->width,
                        cursor->height, cursor->pixels) ||
        cursor->hotV < 0 || cursor->hotH < 0 || cursor->hotV >= cursor->height ||
        cursor->hotH >= cursor->width) {
        FreeDecodedImage(cursor->pixels);
        delete cursor;
        return nullptr;
    }
    // Cursors stay for the program's life, as resources do; one record per id.
    static auto* handles = new Cursor* [65536]();
    Cursor*& slot = handles[uint16_t(id)];
    if (slot != nullptr) {
        FreeDecodedImage(cursor->pixels);
        delete cursor;
    } else {
        slot = cursor;
    }
    return &slot;
}



void MacSetCursor(const Cursor* cursor)
{
    if (cursor == nullptr)
        return;
    if (HCURSOR handle = GetCursorHandle(cursor))
        SetCursor(handle);
}

HCURSOR GetCursorHandle(const Cursor* cursor)
{
    if (cursor == nullptr)
        return nullptr;
    static auto* made = new std::pair<const Cursor*, HCURSOR>[256]();
    for (int i = 0; i < 256; ++i)
        if (made[i].first == cursor)
            return made[i].second;
    HCURSOR handle = win32::CreateImageCursor(cursor->width, cursor->height, cursor->pixels,
                                              cursor->hotH, cursor->hotV);
    for (int i = 0; i < 256; ++i)
        if (made[i].first == nullptr) {
            made[i] = {cursor, handle};
            break;
        }
    return handle;
}

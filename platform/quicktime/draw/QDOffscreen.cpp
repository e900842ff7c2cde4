// Off-screen worlds: a 32-bit top-down DIB section selected into a memory DC. The world's pixel
// map points at the DIB section's pixels, so media-layer drawing (through the DC) and GDI drawing
// on the world's DC share them.
#include "platform/quicktime/draw/QDDrawing.h"

#include "platform/win32/WinGdi.h"

#include <new>
#include <unordered_set>

namespace {

struct WorldRecord : GrafPort {
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
};

std::unordered_set<GrafPtr>& Worlds()
{
    static auto* worlds = new std::unordered_set<GrafPtr>;
    return *worlds;
}

GDHandle sCurrentDevice = nullptr;

} // namespace

OSErr NewGWorld(GWorldPtr* outWorld, int16_t, const Rect* bounds, void*, GDHandle, GWorldFlags)
{
    if (outWorld == nullptr || bounds == nullptr)
        return paramErr;
    *outWorld = nullptr;
    const int32_t width = int32_t(bounds->right) - bounds->left;
    const int32_t height = int32_t(bounds->bottom) - bounds->top;
    if (width <= 0 || height <= 0)
        return paramErr;
    if (width > kMaxWorldSide || height > kMaxWorldSide || int64_t(width) * height > kMaxWorldPixels)
        return memFullErr;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr)
        return memFullErr;
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        DeleteObject(bitmap);
        return memFullErr;
    }
    auto* world = new (std::nothrow) WorldRecord;
    if (world == nullptr) {
        DeleteDC(dc);
        DeleteObject(bitmap);
        return memFullErr;
    }
    world->bitmap = bitmap;
    world->oldBitmap = SelectObject(dc, bitmap);
    world->dc = dc;
    world->portRect = *bounds;
    world->portPixMap.baseAddr = static_cast<Ptr>(bits);
    world->portPixMap.rowBytes = uint32_t(width) * 4 | kPixMapFlag;
    world->portPixMap.bounds = *bounds;
    world->portPixMap.pixelSize = 32;
    world->portPixMap.pixelFormat = k32ARGBPixelFormat;
    world->portPixMapPtr = &world->portPixMap;
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Worlds().insert(world);
    *outWorld = world;
    return noErr;
}

void DisposeGWorld(GWorldPtr world)
{
    if (world == nullptr || Worlds().erase(world) == 0)
        return;
    GrafPtr current = nullptr;
    GetPort(&current);
    if (current == world)
        SetPort(nullptr);
    auto* record = static_cast<WorldRecord*>(world);
    SelectObject(record->dc, record->oldBitmap);
    DeleteDC(record->dc);
    DeleteObject(record->bitmap);
    DisposeRgn(record->clipRgn);
    delete record;
}

void GetGWorld(CGrafPtr* outPort, GDHandle* outDevice)
{
    if (outPort != nullptr)
        GetPort(outPort);
    if (outDevice != nullptr)
        *outDevice = sCurrentDevice;
}

void SetGWorld(CGrafPtr port, GDHandle device)
{
    SetPort(port);
    sCurrentDevice = device;
}

PixMapHandle GetGWorldPixMap(GWorldPtr world)
{
    if (world == nullptr)
        return nullptr;
    world->portPixMapPtr = &world->portPixMap;
    return &world->portPixMapPtr;
}

bool LockPixels(PixMapHandle map) { return map != nullptr && *map != nullptr && (*map)->baseAddr; }
void UnlockPixels(PixMapHandle) {}

HDC GetGWorldDC(GWorldPtr world) { return IsGWorld(world) ? world->dc : nullptr; }

bool IsGWorld(GrafPtr port) { return port != nullptr && Worlds().count(port) != 0; }

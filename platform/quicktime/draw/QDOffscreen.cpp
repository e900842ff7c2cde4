// Off-screen worlds: a 32-bit top-down DIB section selected into a memory DC. The world's pixel
// map points at the DIB section's pixels, so media-layer drawing (through the DC) and GDI drawing
// on the world's DC share them.
#include "platform/quicktime/draw/QDDrawing.h"

#include "platform/win32/WinGdi.h"

#include "platform/quicktime/MacMemory.h"

#include <cstring>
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

int32_t EntryCount(CTabHandle table)
{
    return table != nullptr && *table != nullptr ? int32_t((*table)->ctSize) + 1 : 0;
}

// The world's own copy of a colour table (the standard one when there is none).
CTabHandle CopyColourTable(CTabHandle table)
{
    if (EntryCount(table) == 0)
        table = GetStandardColourTable();
    const int32_t count = EntryCount(table);
    RGBColor colours[256];
    const int32_t kept = count < 256 ? count : 256;
    for (int32_t i = 0; i < kept; ++i)
        colours[i] = (*table)->ctTable[i].rgb;
    return NewColourTable(colours, kept);
}

// Describes the pixels of a format: depth, reported code and DIB masks (0 for plain RGB).
struct FormatPlan {
    int bits = 32;
    OSType code = k32ARGBPixelFormat;
    DWORD masks[3] = {0, 0, 0};
};

FormatPlan PlanFor(uint32_t depthOrFormat)
{
    FormatPlan plan;
    if (depthOrFormat == 8) {
        plan.bits = 8;
        plan.code = k8IndexedPixelFormat;
    } else if (depthOrFormat == 16 || depthOrFormat == k16LE555PixelFormat) {
        plan.bits = 16;
        plan.code = k16LE555PixelFormat;
        plan.masks[0] = 0x7C00;
        plan.masks[1] = 0x03E0;
        plan.masks[2] = 0x001F;
    } else if (depthOrFormat == k16LE565PixelFormat) {
        plan.bits = 16;
        plan.code = k16LE565PixelFormat;
        plan.masks[0] = 0xF800;
        plan.masks[1] = 0x07E0;
        plan.masks[2] = 0x001F;
    } else if (depthOrFormat == 24 || depthOrFormat == k24BGRPixelFormat) {
        plan.bits = 24;
        plan.code = k24BGRPixelFormat;
    } else if (depthOrFormat == k32BGRAPixelFormat) {
        plan.code = k32BGRAPixelFormat;
    }
    return plan;
}

} // namespace

OSErr NewGWorld(GWorldPtr* outWorld, uint32_t depthOrFormat, const Rect* bounds, void* colourTable,
                GDHandle, GWorldFlags)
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

    const FormatPlan plan = PlanFor(depthOrFormat);
    CTabHandle table = nullptr;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(plan.bits);
    info.header.biCompression = plan.masks[0] != 0 ? BI_BITFIELDS : BI_RGB;
    if (plan.masks[0] != 0) {
        std::memcpy(info.colours, plan.masks, sizeof plan.masks);
    } else if (plan.bits == 8) {
        table = CopyColourTable(static_cast<CTabHandle>(colourTable));
        if (table == nullptr)
            return memFullErr;
        const int32_t count = EntryCount(table);
        for (int32_t i = 0; i < count; ++i) {
            const RGBColor& c = (*table)->ctTable[i].rgb;
            info.colours[i] = RGBQUAD{BYTE(c.blue >> 8), BYTE(c.green >> 8), BYTE(c.red >> 8), 0};
        }
        info.header.biClrUsed = DWORD(count);
    }
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        DisposeCTable(table);
        return memFullErr;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    auto* world = dc != nullptr ? new (std::nothrow) WorldRecord : nullptr;
    if (world == nullptr) {
        if (dc != nullptr)
            DeleteDC(dc);
        DeleteObject(bitmap);
        DisposeCTable(table);
        return memFullErr;
    }
    world->bitmap = bitmap;
    world->oldBitmap = SelectObject(dc, bitmap);
    world->dc = dc;
    world->portRect = *bounds;
    world->portPixMap.baseAddr = static_cast<Ptr>(bits);
    const uint32_t rowBytes = (uint32_t(width) * uint32_t(plan.bits) + 31) / 32 * 4;
    world->portPixMap.rowBytes = rowBytes | kPixMapFlag;
    world->portPixMap.bounds = *bounds;
    world->portPixMap.pixelSize = int16_t(plan.bits);
    world->portPixMap.pixelFormat = plan.code;
    world->portPixMap.pmTable = table;
    world->portPixMapPtr = &world->portPixMap;
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Worlds().insert(world);
    *outWorld = world;
    return noErr;
}

OSErr NewGWorldFromPtr(GWorldPtr* outWorld, OSType pixelFormat, const Rect* bounds, CTabHandle,
                       GDHandle, GWorldFlags, Ptr buffer, int32_t rowBytes)
{
    if (outWorld == nullptr)
        return paramErr;
    *outWorld = nullptr;
    if (bounds == nullptr || buffer == nullptr)
        return paramErr;
    int bits = 0;
    switch (pixelFormat) {
    case k32BGRAPixelFormat:
    case k32ARGBPixelFormat:
    case k32RGBAPixelFormat: bits = 32; break;
    case k16LE555PixelFormat:
    case k16LE5551PixelFormat:
    case k16LE565PixelFormat: bits = 16; break;
    default: return paramErr;
    }
    const int32_t width = int32_t(bounds->right) - bounds->left;
    const int32_t height = int32_t(bounds->bottom) - bounds->top;
    if (width <= 0 || height <= 0 || rowBytes <= 0 || int64_t(rowBytes) < int64_t(width) * bits / 8)
        return paramErr;
    if (width > kMaxWorldSide || height > kMaxWorldSide || int64_t(width) * height > kMaxWorldPixels)
        return memFullErr;
    auto* world = new (std::nothrow) WorldRecord;
    if (world == nullptr)
        return memFullErr;
    world->portRect = *bounds;
    world->portPixMap.baseAddr = buffer;
    world->portPixMap.rowBytes = uint32_t(rowBytes) | kPixMapFlag;
    world->portPixMap.bounds = *bounds;
    world->portPixMap.pixelSize = int16_t(bits);
    world->portPixMap.pixelFormat = pixelFormat;
    world->portPixMapPtr = &world->portPixMap;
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
    if (record->dc != nullptr) {
        SelectObject(record->dc, record->oldBitmap);
        DeleteDC(record->dc);
    }
    if (record->bitmap != nullptr)
        DeleteObject(record->bitmap);
    DisposeCTable(record->portPixMap.pmTable);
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

CTabHandle NewColourTable(const RGBColor* colours, int32_t count)
{
    if (colours == nullptr || count <= 0 || count > 32768)
        return nullptr;
    Handle handle = NewHandleClear(Size(8 + 8 * count));
    if (handle == nullptr)
        return nullptr;
    auto table = reinterpret_cast<CTabHandle>(handle);
    (*table)->ctSeed = 1;
    (*table)->ctFlags = 0;
    (*table)->ctSize = int16_t(count - 1);
    for (int32_t i = 0; i < count; ++i)
        (*table)->ctTable[i] = ColorSpec{int16_t(i), colours[i]};
    return table;
}

void DisposeCTable(CTabHandle table)
{
    if (table != nullptr && table != GetStandardColourTable())
        DisposeHandle(reinterpret_cast<Handle>(table));
}

CTabHandle GetStandardColourTable()
{
    static CTabHandle table = [] {
        RGBColor colours[256];
        int i = 0;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    colours[i++] = RGBColor{uint16_t(r * 13107), uint16_t(g * 13107),
                                            uint16_t(b * 13107)};
        for (int grey = 0; grey < 40; ++grey) {
            const auto level = uint16_t((grey + 1) * 65535 / 41);
            colours[i++] = RGBColor{level, level, level};
        }
        return NewColourTable(colours, 256);
    }();
    return table;
}

int32_t ColorTableIndex(CTabHandle table, const RGBColor& colour)
{
    if (EntryCount(table) == 0)
        table = GetStandardColourTable();
    const int32_t count = EntryCount(table);
    int32_t best = 0;
    int64_t bestDistance = INT64_MAX;
    for (int32_t i = 0; i < count; ++i) {
        const RGBColor& c = (*table)->ctTable[i].rgb;
        const int64_t dr = int64_t(c.red) - colour.red, dg = int64_t(c.green) - colour.green,
                      db = int64_t(c.blue) - colour.blue;
        const int64_t distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0)
                break;
        }
    }
    return best;
}

namespace {

CTabHandle CurrentTable()
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (IsGWorld(port) && port->portPixMap.pmTable != nullptr)
        return port->portPixMap.pmTable;
    return GetStandardColourTable();
}

} // namespace

int32_t Color2Index(const RGBColor* colour)
{
    return colour != nullptr ? ColorTableIndex(CurrentTable(), *colour) : 0;
}

void Index2Color(int32_t index, RGBColor* outColour)
{
    if (outColour == nullptr)
        return;
    const CTabHandle table = CurrentTable();
    *outColour = index >= 0 && index < EntryCount(table) ? (*table)->ctTable[index].rgb : RGBColor{};
}

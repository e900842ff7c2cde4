#include "render/offscreen/TPalette.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/shell/ShellWindowProcs.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinPalette.h"
#include "platform/win32/WinUser.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <new>

TPalette gAppPalette;

namespace {

constexpr size_t kPaletteHeaderBytes = 16;
constexpr size_t kPaletteEntryBytes = 16;
constexpr uint32_t kMaxPaletteEntries = 256;

uint32_t ProvidePaletteEntries(uint8_t (*outEntries)[4], uint32_t capacity)
{
    const uint32_t count = std::min(gAppPalette.GetEntryCount(), capacity);
    const PALETTEENTRY* entries = gAppPalette.GetEntries();
    for (uint32_t i = 0; i < count; ++i) {
        outEntries[i][0] = entries[i].peBlue;
        outEntries[i][1] = entries[i].peGreen;
        outEntries[i][2] = entries[i].peRed;
        outEntries[i][3] = 0;
    }
    return count;
}

bool RealizeForWindow(HWND window, bool background) { return RealizeAppPalette(window, background); }

void DisplayChanged(HWND window)
{
    ForgetScreenPixelFormat();
    RealizeAppPalette(window, true);
}

} // namespace

TPalette::~TPalette()
{
    // At exit the handles go with the process: the window layer may be gone by now. Release
    // frees them while the program runs.
    mLogicalPalette.clear();
}

void TPalette::Release()
{
    if (mColourTable != nullptr)
        DisposeCTable(mColourTable);
    mColourTable = nullptr;
    mLogicalPalette.clear();
    if (mPalette != nullptr)
        DeleteObject(mPalette);
    mPalette = nullptr;
}

uint32_t TPalette::GetEntryCount() const
{
    if (mLogicalPalette.empty())
        return 0;
    return reinterpret_cast<const LOGPALETTE*>(mLogicalPalette.data())->palNumEntries;
}

const PALETTEENTRY* TPalette::GetEntries() const
{
    if (mLogicalPalette.empty())
        return nullptr;
    return reinterpret_cast<const LOGPALETTE*>(mLogicalPalette.data())->palPalEntry;
}

void TPalette::Build(int16_t resourceID)
{
    Release();
    Handle resource = GetResource(FourCC("pltt"), resourceID);
    if (resource == nullptr || *resource == nullptr)
        return;
    const auto size = size_t(std::max<Size>(0, GetHandleSize(resource)));
    if (size < kPaletteHeaderBytes)
        return;
    if (GetScreenBitsPerPixel() > 8)
        return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(*resource);
    // The count as stored, bounded by the colours present and by 256.
    const uint32_t stored = uint32_t(bytes[0]) << 8 | bytes[1];
    const uint32_t present = uint32_t((size - kPaletteHeaderBytes) / kPaletteEntryBytes);
    const uint32_t colours = std::min({stored, present, kMaxPaletteEntries});

    HDC screen = ::GetDC(nullptr);
    const auto reserved = uint32_t(std::clamp(GetDeviceCaps(screen, NUMRESERVED), 0, 256));
    const uint32_t n = std::min(colours + reserved, kMaxPaletteEntries);
    if (n == 0) {
        ReleaseDC(nullptr, screen);
        return;
    }
    try {
        mLogicalPalette.assign(offsetof(LOGPALETTE, palPalEntry) + n * sizeof(PALETTEENTRY), 0);
    } catch (const std::bad_alloc&) {
        mPalette = CreateHalftonePalette(screen);
        ReleaseDC(nullptr, screen);
        return;
    }
    auto* logical = reinterpret_cast<LOGPALETTE*>(mLogicalPalette.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = WORD(n);
    PALETTEENTRY* entries = logical->palPalEntry;
    const uint32_t half = std::min(reserved / 2, n / 2);
    // The reserved colours of the system palette lie at its two ends: its first half entries
    // open the palette, its last half entries close it.
    GetSystemPaletteEntries(screen, 0, half, entries);
    GetSystemPaletteEntries(screen, 256 - half, half, entries + (n - half));
    const uint32_t m = std::min(colours, n - std::min(n, reserved));
    for (uint32_t i = 0; i < m; ++i) {
        const uint8_t* colour = bytes + kPaletteHeaderBytes + size_t(i) * kPaletteEntryBytes;
        entries[half + i] = PALETTEENTRY{colour[0], colour[2], colour[4], PC_NOCOLLAPSE};
    }
    uint32_t byteCount = 0;
    mColourTable = NewColourTableFromEntries(entries, uint16_t(n), byteCount);
    mPalette = CreatePalette(logical);
    ReleaseDC(nullptr, screen);
}

RGBColor PaletteEntryToRGBColor(PALETTEENTRY entry)
{
    return RGBColor{uint16_t(entry.peRed * 257), uint16_t(entry.peGreen * 257),
                    uint16_t(entry.peBlue * 257)};
}

CTabHandle NewColourTableFromEntries(const PALETTEENTRY* entries, uint16_t count,
                                     uint32_t& outByteCount)
{
    outByteCount = 0;
    if (count == 0 || entries == nullptr)
        return nullptr;
    std::vector<RGBColor> colours(count);
    for (uint16_t i = 0; i < count; ++i)
        colours[i] = PaletteEntryToRGBColor(entries[i]);
    CTabHandle table = NewColourTable(colours.data(), count);
    if (table != nullptr)
        outByteCount = 4u * count;
    return table;
}

bool RealizeAppPalette(HWND window, bool background)
{
    if (GetScreenBitsPerPixel() > 8)
        return false;
    if (gAppPalette.GetPalette() == nullptr) {
        ForgetScreenPixelFormat();
        GetScreenPixelFormat();
        gAppPalette.Build(kAppPaletteResourceID);
    }
    if (gAppPalette.GetPalette() == nullptr)
        return false;
    HDC dc = ::GetDC(window);
    SelectPalette(dc, gAppPalette.GetPalette(), background ? TRUE : FALSE);
    RealizePalette(dc);
    if (window != nullptr)
        InvalidateRect(window, nullptr, TRUE);
    ReleaseDC(window, dc);
    return true;
}

void InstallAppPalette()
{
    SetAppPaletteEntriesHook(&ProvidePaletteEntries);
    SetPaletteHooks(PaletteHooks{&RealizeForWindow, &DisplayChanged});
}

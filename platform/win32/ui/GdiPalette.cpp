// Logical palettes: made, selected into DCs and realized. The screens the layer draws on are 32
// bits deep, so only tests (which make the screen report 8 bits) reach these calls.
#include "platform/win32/WinPalette.h"
#include "platform/win32/ui/GdiObjects.h"

#include <vector>

#include <algorithm>
#include <unordered_map>

namespace {

using namespace win32::gdi;

int sScreenBits = 0;
// Per DC: the palette selected into it and the one last realized (handles, checked on use).
std::unordered_map<HDC, HPALETTE> sSelected;
std::unordered_map<HDC, HPALETTE> sRealized;

// The 20 static colours of the system palette: 10 at its start, 10 at its end.
constexpr PALETTEENTRY kStaticColours[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

PALETTEENTRY SystemEntry(UINT index)
{
    if (index < 10)
        return kStaticColours[index];
    if (index >= 246 && index < 256)
        return kStaticColours[index - 236];
    return PALETTEENTRY{0, 0, 0, 0};
}

// A logical palette: the layer's palette object with its entries.
struct EntryPalette : PaletteObject {
    std::vector<PALETTEENTRY> entries;
};

// Only palettes made here have entries (the stock default palette has none).
EntryPalette* FindPalette(HPALETTE palette)
{
    PaletteObject* p = FindAs<PaletteObject>(palette, Kind::Palette);
    return p != nullptr && !p->stock ? static_cast<EntryPalette*>(p) : nullptr;
}

} // namespace

namespace win32::gdi {
// What GetDeviceCaps answers for BITSPIXEL (GdiDC.cpp).
int ScreenBitsPerPixel();
int ScreenBitsPerPixel() { return sScreenBits > 0 ? sScreenBits : 32; }
} // namespace win32::gdi

namespace win32 {

void SetScreenBitsPerPixelForTesting(int bits) { sScreenBits = bits; }

HPALETTE GetRealizedPalette(HDC dc)
{
    const auto found = sRealized.find(dc);
    return found != sRealized.end() && FindPalette(found->second) != nullptr ? found->second
                                                                             : nullptr;
}

} // namespace win32

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (palette == nullptr || palette->palNumEntries == 0 || palette->palNumEntries > 256)
        return nullptr;
    auto* p = new EntryPalette;
    p->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    Register(p);
    return reinterpret_cast<HPALETTE>(p);
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    if (FindDC(dc) == nullptr || FindPalette(palette) == nullptr)
        return nullptr;
    HPALETTE& slot = sSelected[dc];
    HPALETTE old = slot != nullptr && FindPalette(slot) != nullptr
                       ? slot
                       : reinterpret_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    slot = palette;
    return old;
}

UINT RealizePalette(HDC dc)
{
    if (FindDC(dc) == nullptr)
        return UINT(-1);
    const auto found = sSelected.find(dc);
    EntryPalette* palette = found != sSelected.end() ? FindPalette(found->second) : nullptr;
    if (palette == nullptr)
        return 0;
    sRealized[dc] = found->second;
    return UINT(palette->entries.size());
}

UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* outEntries)
{
    if (FindDC(dc) == nullptr)
        return 0;
    if (outEntries == nullptr)
        return 256;
    UINT filled = 0;
    for (UINT i = start; i < 256 && filled < count; ++i, ++filled)
        outEntries[filled] = SystemEntry(i);
    return filled;
}

HPALETTE CreateHalftonePalette(HDC)
{
    auto* p = new EntryPalette;
    p->entries.resize(256);
    for (UINT i = 0; i < 256; ++i)
        p->entries[i] = SystemEntry(i);
    UINT i = 10;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p->entries[i++] = PALETTEENTRY{BYTE(r * 51), BYTE(g * 51), BYTE(b * 51), 0};
    Register(p);
    return reinterpret_cast<HPALETTE>(p);
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* outEntries)
{
    EntryPalette* p = FindPalette(palette);
    if (p == nullptr)
        return 0;
    if (outEntries == nullptr)
        return UINT(p->entries.size());
    UINT filled = 0;
    for (UINT i = start; i < p->entries.size() && filled < count; ++i, ++filled)
        outEntries[filled] = p->entries[i];
    return filled;
}

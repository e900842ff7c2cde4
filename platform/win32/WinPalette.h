#pragma once
// Logical palettes (screens of 8 bits or less). A palette selected into a DC is realized by
// RealizePalette, which answers its entry count; the system palette holds the 20 static colours
// at its ends. The screens the layer draws on are 32 bits deep: only tests that make the screen
// report 8 bits reach these calls. Palettes are deleted with DeleteObject.

#include "platform/win32/WinGdi.h"

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
constexpr BYTE PC_NOCOLLAPSE = 4;

// Null for a null palette or one of no entries or more than 256.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// The palette selected before (the default palette at first); null for a DC or palette that is
// not one.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* outEntries);
// 256 entries: the static colours and a 6 x 6 x 6 cube between them.
HPALETTE CreateHalftonePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* outEntries);

namespace win32 {

// Tests: the screen reports this many bits per pixel (GetDeviceCaps BITSPIXEL of screen and
// window DCs); 0 gives the screen's own 32 back.
void SetScreenBitsPerPixelForTesting(int bits);
// The palette last realized in a DC (null: none), for tests.
HPALETTE GetRealizedPalette(HDC dc);

} // namespace win32

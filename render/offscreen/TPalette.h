#pragma once
// The application palette for screens of 8 bits per pixel or less: the palette resource's colours
// between the colours the system reserves, as a Windows logical palette and as a media-layer
// colour table. On deeper screens (every screen the program meets on Linux but the tests' 8-bit
// one) it is never built and realizing it does nothing.

#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <vector>

struct LOGPALETTE;
struct PALETTEENTRY;

constexpr int16_t kAppPaletteResourceID = 1012;

class TPalette {
public:
    TPalette() = default;
    virtual ~TPalette();
    TPalette(const TPalette&) = delete;
    TPalette& operator=(const TPalette&) = delete;

    // Frees the colour table, the logical palette and the Windows palette.
    void Release();
    // From the 'pltt' resource: a 16-bit count, 14 more header bytes, 16 bytes a colour (red,
    // green, blue as 16-bit values first), big-endian. Only the colours the resource holds count,
    // at most 256; a resource shorter than its header, or a screen deeper than 8 bits, builds
    // nothing.
    void Build(int16_t resourceID);

    CTabHandle GetColourTable() const { return mColourTable; }
    HPALETTE GetPalette() const { return mPalette; }
    // The logical palette's entries (none when not built or when the halftone palette stands in).
    uint32_t GetEntryCount() const;
    const PALETTEENTRY* GetEntries() const;

private:
    CTabHandle mColourTable = nullptr;
    std::vector<uint8_t> mLogicalPalette; // a LOGPALETTE with its entries; empty when not built
    HPALETTE mPalette = nullptr;
};

extern TPalette gAppPalette;

// Selects and realizes the application palette in the window's DC (the screen's for null),
// building it first when needed; false at once on screens deeper than 8 bits, and when no
// palette could be built.
bool RealizeAppPalette(HWND window, bool background);
// Each of red, green, blue times 257.
RGBColor PaletteEntryToRGBColor(PALETTEENTRY entry);
// A colour table of the entries (value i for entry i); null for a count of 0. outByteCount
// grows by 4 a colour.
CTabHandle NewColourTableFromEntries(const PALETTEENTRY* entries, uint16_t count,
                                     uint32_t& outByteCount);
// Installs the palette's colours as those of 8-bit bitmap headers, and the framework's palette
// handling of window messages.
void InstallAppPalette();

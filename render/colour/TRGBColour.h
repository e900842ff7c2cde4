#pragma once
// The program's 16-bit colour value with comparisons, scaling, and the conversions to and from
// the palette-relative Windows colour that every colour handed to GDI goes through.

#include "foundation/streams/StreamRecords.h"
#include "platform/win32/WinTypes.h"

struct TRGBColour : RGBColor {
    TRGBColour() = default;
    TRGBColour(uint16_t r, uint16_t g, uint16_t b) : RGBColor{r, g, b} {}
    explicit TRGBColour(const RGBColor& colour) : RGBColor(colour) {}

    RGBColor& GetRGB() { return *this; }
    const RGBColor& GetConstRGB() const { return *this; }
    RGBColor ToRGBColor() const { return *this; }
    bool operator==(const RGBColor& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
    bool operator!=(const RGBColor& other) const { return !(*this == other); }
    // Each component times the factor, clamped to 0..65535 (NaN gives 32767) and truncated.
    void Scale(double factor);
};

// 0x02BBGGRR: each byte (component + 128, at most 65535) >> 8.
COLORREF RGBColourToCOLORREF(const RGBColor& colour);
// Each byte times 256; the top byte is ignored.
void COLORREFToRGBColour(COLORREF colour, RGBColor& outColour);
void InvertRGBColour(RGBColor& ioColour);
// All three components become the mean of the three.
void MakeGreyRGBColour(RGBColor& ioColour);

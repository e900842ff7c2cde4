// 16-bit colour values and their Windows form.

#include "render/colour/TRGBColour.h"

#include "foundation/text/Clamps.h"

namespace {
uint16_t ClampedComponent(double value)
{
    ClampDouble(&value, 0.0, 65535.0);
    return uint16_t(value);
}

DWORD ColourByte(uint16_t component)
{
    const uint32_t rounded = uint32_t(component) + 128u;
    return (rounded > 65535u ? 65535u : rounded) >> 8;
}
}  // namespace

void TRGBColour::Scale(double factor)
{
    red = ClampedComponent(red * factor);
    green = ClampedComponent(green * factor);
    blue = ClampedComponent(blue * factor);
}

COLORREF RGBColourToCOLORREF(const RGBColor& colour)
{
    return ColourByte(colour.red) | (ColourByte(colour.green) << 8) |
           (ColourByte(colour.blue) << 16) | 0x02000000u;
}

void COLORREFToRGBColour(COLORREF colour, RGBColor& outColour)
{
    outColour.red = uint16_t((colour & 0xFFu) * 256u);
    outColour.green = uint16_t(((colour >> 8) & 0xFFu) * 256u);
    outColour.blue = uint16_t(((colour >> 16) & 0xFFu) * 256u);
}

void InvertRGBColour(RGBColor& ioColour)
{
    ioColour.red = uint16_t(65535 - ioColour.red);
    ioColour.green = uint16_t(65535 - ioColour.green);
    ioColour.blue = uint16_t(65535 - ioColour.blue);
}

void MakeGreyRGBColour(RGBColor& ioColour)
{
    const double grey =
        (ioColour.green / 65535.0 + ioColour.red / 65535.0 + ioColour.blue / 65535.0) / 3.0 *
        65535.0;
    const uint16_t value = ClampedComponent(grey);
    ioColour.red = ioColour.green = ioColour.blue = value;
}

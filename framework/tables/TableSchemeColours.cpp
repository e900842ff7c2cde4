// The edition profile's two table colours, as every edition answers them unless it has its own.

#include "framework/product/TProduct.h"

RGBColor& TProduct::GetSchemeColour2(RGBColor& ioColour) const
{
    ioColour = RGBColor{0xCCCC, 0xCCCC, 0xAAAA};
    return ioColour;
}

RGBColor& TProduct::GetSchemeColour4(RGBColor& ioColour) const
{
    ioColour = RGBColor{0x9999, 0x9999, 0x6666};
    return ioColour;
}

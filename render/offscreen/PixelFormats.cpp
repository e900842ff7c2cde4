// Pixel formats, their normalising, the colour conversions and the screen probe.
#include "render/offscreen/PixelFormats.h"

#include "platform/quicktime/draw/QDDrawing.h"

uint32_t gScreenPixelFormat = 0;
uint32_t gScreenDepth = 32;

bool IsSupportedPixelFormat(uint32_t format)
{
    return format == kIndexed8PixelFormat || format == kBGRAPixelFormat ||
           format == kL555PixelFormat || format == kL565PixelFormat;
}

bool GetDirectPixelDepth(uint32_t format, uint32_t& outDepth)
{
    if (format == kBGRAPixelFormat) {
        outDepth = 32;
        return true;
    }
    if (format == kL555PixelFormat || format == kL565PixelFormat) {
        outDepth = 16;
        return true;
    }
    if (format == kIndexed8PixelFormat)
        outDepth = 8;
    return false;
}

void GetPixelFormatMasks(uint32_t format, uint32_t& outRed, uint32_t& outGreen, uint32_t& outBlue)
{
    if (format == kL555PixelFormat) {
        outRed = 0x7C00;
        outGreen = 0x03E0;
        outBlue = 0x001F;
    } else if (format == kL565PixelFormat) {
        outRed = 0xF800;
        outGreen = 0x07E0;
        outBlue = 0x001F;
    } else if (format == kBGRAPixelFormat) {
        outRed = 0xFF0000;
        outGreen = 0x00FF00;
        outBlue = 0x0000FF;
    }
}

uint32_t PixelFormatForDepth(uint32_t formatOrDepth)
{
    switch (formatOrDepth) {
    case 1: case 2: case 4: case 8: case 33: case 34: case 36: case 40:
        return kIndexed8PixelFormat;
    case 16: case kB565PixelFormat: case kL555PixelFormat: case kL565PixelFormat:
        return kL555PixelFormat;
    default:
        return kBGRAPixelFormat;
    }
}

void NormalizePixelFormat(uint32_t requested, uint32_t& outFormat)
{
    const uint32_t format = requested == 0 ? GetScreenPixelFormat() : requested;
    outFormat = IsSupportedPixelFormat(format) ? format : PixelFormatForDepth(format);
}

uint32_t GetScreenPixelFormat(uint32_t* outFormat)
{
    if (gScreenPixelFormat == 0)
        DetectScreenPixelFormat();
    if (outFormat != nullptr)
        *outFormat = gScreenPixelFormat;
    return gScreenPixelFormat;
}

uint32_t GetScreenDepth(uint32_t* outDepth)
{
    if (gScreenDepth == 0)
        DetectScreenPixelFormat();
    if (outDepth != nullptr)
        *outDepth = gScreenDepth;
    return gScreenDepth;
}

void ForgetScreenPixelFormat()
{
    gScreenPixelFormat = 0;
}

void DetectScreenPixelFormat()
{
    gScreenPixelFormat = 0;
    gScreenDepth = 32;
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 20, 20};
    if (NewGWorld(&world, 0, &bounds, nullptr, nullptr, 0) != noErr || world == nullptr)
        return;
    PixMapHandle map = GetGWorldPixMap(world);
    if (map != nullptr && *map != nullptr) {
        const PixMap& pixels = **map;
        gScreenPixelFormat = pixels.pixelFormat != 0 ? pixels.pixelFormat
                                                     : uint32_t(pixels.pixelSize);
        // Every 32-bit world of the media layer keeps bytes B, G, R, A, whatever code it reports.
        if (gScreenPixelFormat == k32ARGBPixelFormat)
            gScreenPixelFormat = kBGRAPixelFormat;
        gScreenDepth = uint32_t(pixels.pixelSize);
    }
    DisposeGWorld(world);
}

uint32_t ColourToPixel555(const RGBColor& colour)
{
    return 0x8000u | uint32_t(colour.red >> 11) << 10 | uint32_t(colour.green >> 11) << 5 |
           uint32_t(colour.blue >> 11);
}

uint32_t ColourToPixel565(const RGBColor& colour)
{
    return uint32_t(colour.red >> 11) << 11 | uint32_t(colour.green >> 10) << 5 |
           uint32_t(colour.blue >> 11);
}

uint32_t ColourToPixel32(const RGBColor& colour)
{
    return 0xFF000000u | uint32_t(colour.red >> 8) << 16 | uint32_t(colour.green >> 8) << 8 |
           uint32_t(colour.blue >> 8);
}

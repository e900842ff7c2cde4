// Colour conversion and the small text utilities of the shell.

#include "framework/shell/ColourConversion.h"

#include "foundation/services/FrameworkServices.h"

namespace {

uint16_t ToWord(float unit)
{
    const float scaled = unit * 65535.0f;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 65535.0f)
        return 65535;
    return uint16_t(scaled); // truncation toward zero
}

} // namespace

float HueToChannel(float m1, float m2, float h)
{
    if (h > 360.0f)
        h -= 360.0f;
    else if (h < 0.0f)
        h += 360.0f;
    if (h < 60.0f)
        return m1 + (m2 - m1) * h / 60.0f;
    if (h < 180.0f)
        return m2;
    if (h < 240.0f)
        return m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    return m1;
}

void HSLToRGB(const HSLColor& hsl, RGBColor16& outRGB)
{
    const float h = float(hsl.hue) / 65535.0f * 360.0f;
    const float s = float(hsl.saturation) / 65535.0f;
    const float l = float(hsl.lightness) / 65535.0f;
    const float m2 = l <= 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float m1 = 2.0f * l - m2;
    if (hsl.saturation == 0) {
        outRGB.red = outRGB.green = outRGB.blue = ToWord(l);
        return;
    }
    outRGB.red = ToWord(HueToChannel(m1, m2, h + 120.0f));
    outRGB.green = ToWord(HueToChannel(m1, m2, h));
    outRGB.blue = ToWord(HueToChannel(m1, m2, h - 120.0f));
}

void RGBToHSL(const RGBColor16& rgb, HSLColor& outHSL)
{
    const float r = float(rgb.red) / 65535.0f;
    const float g = float(rgb.green) / 65535.0f;
    const float b = float(rgb.blue) / 65535.0f;
    const float max = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const float min = r < g ? (r < b ? r : b) : (g < b ? g : b);
    const float l = (max + min) / 2.0f;
    float s = 0.0f;
    float h = 0.0f;
    if (max != min) {
        const float d = max - min;
        s = l <= 0.5f ? d / (max + min) : d / (2.0f - max - min);
        if (r == max)
            h = (g - b) / d;
        else if (g == max)
            h = 2.0f + (b - r) / d;
        else
            h = 4.0f + (r - g) / d;
        h *= 60.0f;
        if (h < 0.0f)
            h += 360.0f;
    }
    outHSL.hue = ToWord(h / 360.0f);
    outHSL.saturation = ToWord(s);
    outHSL.lightness = ToWord(l);
}

int CompareLocaleText(const void* a, const void* b, int16_t lengthA, int16_t lengthB)
{
    return CompareSystemLocale(a, b, lengthA, lengthB);
}

int LastNonSpaceIndex(const unsigned char* text, int index)
{
    if (text == nullptr)
        return 0;
    for (int i = index; i > 0; --i)
        if (text[i] != ' ')
            return i;
    return 0;
}

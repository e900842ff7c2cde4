#pragma once
// Colours between RGB and hue-saturation-lightness in the framework's 16-bit form, the text
// comparison in the system's locale, and the end of a text without its trailing spaces.

#include "foundation/streams/StreamRecords.h"

#include <cstdint>

using RGBColor16 = RGBColor;

// Hue 0 to 65535 stands for 0 to 360 degrees; saturation and lightness 0 to 65535 for 0 to 1.
struct HSLColor {
    uint16_t hue = 0;
    uint16_t saturation = 0;
    uint16_t lightness = 0;
    bool operator==(const HSLColor&) const = default;
};

// Results go back to 16 bits by truncation (so hue 0, full saturation, lightness 32767 gives
// red 65534).
void HSLToRGB(const HSLColor& hsl, RGBColor16& outRGB);
void RGBToHSL(const RGBColor16& rgb, HSLColor& outHSL);
inline void HSLToRGBColor(const HSLColor& hsl, RGBColor16& outRGB) { HSLToRGB(hsl, outRGB); }
inline void RGBToHSLColor(const RGBColor16& rgb, HSLColor& outHSL) { RGBToHSL(rgb, outHSL); }
// One channel of a hue given in degrees (one turn of wrap either way).
float HueToChannel(float m1, float m2, float hueDegrees);

// -1 when a sorts before b, 0 when equal, 1 otherwise (also when the comparison fails); case
// matters. The texts are Windows-1252 bytes.
int CompareLocaleText(const void* a, const void* b, int16_t lengthA, int16_t lengthB);

// From index down to 1, the first index whose character is not a space; 0 when there is none.
// text[0] is never looked at (the length byte of a length-prefixed string).
int LastNonSpaceIndex(const unsigned char* text, int index);

// Float colours: conversions, arithmetic and the settings text.

#include "render/colour/TGLColour.h"

#include "foundation/streams/StreamRecords.h"
#include "framework/draw/TDrawingPort.h"
#include "render/projection/SaturatingCast.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

const TGLColour gGLOpaqueWhite;

namespace {

constexpr float kInverse65535 = 1.5259021893143654e-05f;

uint16_t ComponentToRGB(float component)
{
    return uint16_t(SaturatingRound(double(component) * 65535.0, 0, 65535, 0));
}

float ClampUnit(float component)
{
    if (std::isnan(component) || component < 0.0f)
        return 0.0f;
    return component > 1.0f ? 1.0f : component;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text's number in the C locale: 0 for an empty field, NaN when it is not a number.
double ParseField(const char* begin, const char* end)
{
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
    if (begin == end)
        return 0.0;
    if (*begin == '+')
        ++begin;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc::result_out_of_range) {
        return (*begin == '-') ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
    }
    if (error != std::errc() || stop != end)
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

float NarrowToFloat(double value)
{
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return float(value);
}

}  // namespace

void TGLColour::SetRGBColor(const RGBColor& colour)
{
    red = colour.red * kInverse65535;
    green = colour.green * kInverse65535;
    blue = colour.blue * kInverse65535;
    alpha = 1.0f;
}

void TGLColour::Set(float inRed, float inGreen, float inBlue, float inAlpha)
{
    red = inRed;
    green = inGreen;
    blue = inBlue;
    alpha = inAlpha;
}

void TGLColour::GetRGBColor(RGBColor* outColour) const
{
    if (outColour == nullptr)
        return;
    outColour->red = ComponentToRGB(red);
    outColour->green = ComponentToRGB(green);
    outColour->blue = ComponentToRGB(blue);
}

void TGLColour::SetFromForeColour()
{
    TDrawingPort* port = GetDrawingPort();
    if (port == nullptr)
        return;
    RGBColor colour;
    port->GetForeColour(colour);
    red = colour.red * kInverse65535;
    green = colour.green * kInverse65535;
    blue = colour.blue * kInverse65535;
    alpha = float(port->GetOpacity());
}

void TGLColour::SetAsForeColour() const
{
    TDrawingPort* port = GetDrawingPort();
    if (port == nullptr)
        return;
    RGBColor colour;
    GetRGBColor(&colour);
    port->SetForeColour(colour);
}

void TGLColour::ScaleRGB(float factor)
{
    red *= factor;
    green *= factor;
    blue *= factor;
    ClampRGB();
}

void TGLColour::AddRGB(float value)
{
    red += value;
    green += value;
    blue += value;
    ClampRGB();
}

void TGLColour::Invert()
{
    red = 1.0f - red;
    green = 1.0f - green;
    blue = 1.0f - blue;
}

void TGLColour::Blend(const TGLColour& other, float t)
{
    const float keep = 1.0f - t;
    red = t * other.red + keep * red;
    green = t * other.green + keep * green;
    blue = t * other.blue + keep * blue;
    alpha = t * other.alpha + keep * alpha;
    ClampRGB();
}

void TGLColour::ClampRGB()
{
    red = ClampUnit(red);
    green = ClampUnit(green);
    blue = ClampUnit(blue);
}

size_t TGLColour::FormatText(char* outText, size_t capacity) const
{
    char text[128];
    char* cursor = text;
    char* const end = text + sizeof text;
    const float components[4] = {red, green, blue, alpha};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            *cursor++ = ',';
            *cursor++ = ' ';
        }
        cursor = std::to_chars(cursor, end, double(components[i]), std::chars_format::scientific,
                               15).ptr;
    }
    const size_t length = size_t(cursor - text);
    if (capacity == 0)
        return length;
    const size_t copied = length < capacity - 1 ? length : capacity - 1;
    std::memcpy(outText, text, copied);
    outText[copied] = '\0';
    return copied;
}

bool TGLColour::ReadText(const char* text, size_t length)
{
    if (text == nullptr || length == 0)
        return false;
    float* const components[4] = {&red, &green, &blue, &alpha};
    size_t position = 0;
    for (float* component : components) {
        if (position >= length)
            return false;
        const char* fieldEnd =
            static_cast<const char*>(std::memchr(text + position, ',', length - position));
        const size_t stop = fieldEnd != nullptr ? size_t(fieldEnd - text) : length;
        *component = NarrowToFloat(ParseField(text + position, text + stop));
        position = stop + 1;
    }
    return true;
}

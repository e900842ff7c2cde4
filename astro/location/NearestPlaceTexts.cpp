// The nearest-place templates and their tokens.
#include "astro/location/NearestPlaceTexts.h"

#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "math/TCartesian.h"

#include <cstring>

namespace {

constexpr double kKilometresPerAU = 149597870.66;

} // namespace

void ReplaceFirstToken(LString& text, const char* token, const LString& value)
{
    const auto length = uint8_t(std::strlen(token));
    if (const uint8_t at = text.Find(token, length, 1))
        text.Replace(at, length, value.Chars(), value.Length());
}

void ChooseNearestPlaceTemplate(double distanceKm, LString& outTemplate, bool firstSet)
{
    int16_t band = 1;
    if (distanceKm > 50.0)
        band = 3;
    else if (distanceKm > 10.0)
        band = 2;
    outTemplate.AssignResource(kPlaceTemplates, firstSet ? band : int16_t(band + 3));
}

void FillNearestPlaceTemplate(const LString& city, const LString& country, double distanceKm,
                              double direction, const LString& placeTemplate, LString& outText)
{
    LStr255 text(placeTemplate);
    ReplaceFirstToken(text, "<city>", city);
    ReplaceFirstToken(text, "<country>", country);
    if (text.Find("<distance>", 10, 1) != 0) {
        LStr255 number;
        number.AssignFloat(distanceKm, 1, 0);
        ReplaceFirstToken(text, "<distance>", number);
    }
    LStr255 point;
    if (text.Find("<direction>", 11, 1) != 0) {
        FormatCompassPoint(direction, point, true);
        ReplaceFirstToken(text, "<direction>", point);
    } else if (text.Find("<directionShort>", 16, 1) != 0) {
        FormatCompassPoint(direction, point, false);
        ReplaceFirstToken(text, "<directionShort>", point);
    }
    outText = text;
}

double SurfaceDistance(const TCartesian& a, const TCartesian& b, double radiusAU)
{
    return AngleBetween(a, b, false) * radiusAU * kKilometresPerAU;
}

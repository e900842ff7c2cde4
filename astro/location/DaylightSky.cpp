#include "astro/location/DaylightSky.h"

#include "math/NumericFunctions.h"
#include "math/WholeNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

uint16_t Component(double value)
{
    if (!(value > 0.0))
        return 0;
    return uint16_t(TruncateToWhole<int32_t>(std::min(value, 65535.0)));
}

} // namespace

DaylightSky ComputeDaylightSkyColours(const DaylightSkyInput& input)
{
    DaylightSky out;
    const RGBColor day = input.earth ? RGBColor{0x9999, 0xCCCC, 0xFFFF} : RGBColor{0xFFFF, 0xCCCC, 0x9999};
    const double low = input.earth ? 5000.0 : 3000.0;
    const double high = input.earth ? 40000.0 : 30000.0;
    const double elevation = std::isnan(input.elevationMetres) ? high : input.elevationMetres;
    const double atmosphere = 1.0 - LinearStep(low, high, elevation);
    out.atmosphere = atmosphere;
    double altitude = std::isnan(input.sunAltitudeDegrees) ? -90.0 : input.sunAltitudeDegrees;
    if (input.earth) {
        const double shadow = std::clamp(std::isnan(input.shadowDepth) ? 0.0 : input.shadowDepth, 0.0, 1.0);
        altitude = std::min(altitude, 15.0);
        altitude -= (altitude + 18.0) * shadow * 0.85;
    }
    const double level = std::clamp(std::isnan(input.daylightLevel) ? 0.0 : input.daylightLevel, 0.0, 1.0);
    const double lit = LinearStep(-18.0, 15.0, altitude) * level; // G
    const double light = lit * atmosphere;                         // L
    if (!(light > 0.0))
        return out;
    out.magnitude = int16_t(TruncateToWhole<int32_t>((1.0 - light) * 1000.0 - 300.0));
    const double darkening = double(std::max({day.red, day.green, day.blue})) * (1.0 - light);
    auto darken = [darkening](uint16_t c) { return double(c) < darkening ? uint16_t(0) : Component(double(c) - darkening); };
    out.sky = RGBColor{darken(day.red), darken(day.green), darken(day.blue)};
    const double red = std::clamp((atmosphere - lit) * 100000.0 + double(out.sky.red), 0.0, 65535.0);
    out.glow = RGBColor{Component(lit * red), Component(lit * double(out.sky.green)), Component(lit * double(out.sky.blue))};
    return out;
}

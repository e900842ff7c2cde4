#pragma once
// The colour of a daylit sky from the Sun's altitude: the day colour of the body's air darkened
// as the Sun sinks towards -18 degrees, a warmer glow that lights the landscape in twilight, and
// the sky magnitude (hundredths; 32767 no limit) that such a sky leaves visible. A pure
// computation, so that the location, its tests and the benchmarks share it.

#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

struct DaylightSkyInput {
    double sunAltitudeDegrees = -90.0;
    double elevationMetres = 0.0;
    bool earth = true;          // the Earth's blue sky; otherwise the yellowish sky of bodies 6 and 23
    double daylightLevel = 1.0; // the background's daylight switch, 0 to 1
    double shadowDepth = 0.0;   // the Moon's shadow at the observer (the Earth only), 0 to 1
};

struct DaylightSky {
    RGBColor sky{0, 0, 0};
    RGBColor glow{0, 0, 0};
    int16_t magnitude = 32767;
    double atmosphere = 1.0; // 1 at the ground, 0 above the air
};

DaylightSky ComputeDaylightSkyColours(const DaylightSkyInput& input);

#pragma once
// The Earth model of the SGP4/SDP4 propagator: WGS-72 gravity constants, as the element sets
// themselves are fitted with them, and the unit conversions of the model.

#include <cmath>

namespace sgp4 {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kTwoThirds = 2.0 / 3.0;

// WGS-72.
constexpr double kEarthMuKm3PerSec2 = 398600.8;
constexpr double kEarthRadiusKm = 6378.135;
constexpr double kJ2 = 0.001082616;
constexpr double kJ3 = -0.00000253881;
constexpr double kJ4 = -0.00000165597;
constexpr double kJ3OverJ2 = kJ3 / kJ2;

// sqrt(mu) in Earth radii^1.5 per minute.
inline double EarthXke()
{
    return 60.0 / std::sqrt(kEarthRadiusKm * kEarthRadiusKm * kEarthRadiusKm / kEarthMuKm3PerSec2);
}

// Revolutions per day to radians per minute: divide by this.
constexpr double kRevPerDayPerRadPerMinute = 1440.0 / (2.0 * kPi);

// The Earth's rotation in radians per minute.
constexpr double kEarthRotationRadPerMinute = 4.37526908801129966e-3;

} // namespace sgp4

#pragma once
// The brightness laws of the bodies of a situation: the planets' magnitude expressions, the
// illuminated-fraction rule for every other body, comets, the Sun, and the dimming of a moon in
// its planet's shadow. Magnitudes are in hundredths of a magnitude, distances in AU.

#include "math/TCartesian.h"

#include <cstdint>

// What a magnitude that is not a number (or fainter than any int16) is stored as, so that it
// never reads as the cache's "not computed" (0x7fff).
constexpr int16_t kMagnitudeUnknown = 32766;
// Distances below 5 m count as 5 m, so no logarithm or division sees zero.
constexpr double kMinimumBodyDistance = 3.342293562027897e-11;
// The Sun's radius in every shadow and eclipse cone (AU).
constexpr double kShadowSunRadius = 0.0046524;
// Planet expressions apply only to observers on the Earth below this elevation (metres).
constexpr double kPlanetExpressionCeiling = 10000000.0;
// Bodies whose identifiers are at least this use the illuminated-fraction rule.
constexpr int32_t kFirstBodyWithoutExpression = 38;

// Hundredths truncated toward zero; NaN and anything beyond +327.66 become kMagnitudeUnknown,
// anything below -327.68 becomes -32768.
int16_t MagnitudeToHundredths(double magnitude);

// The distance with the 5 m floor applied (NaN stays NaN).
double FlooredDistance(double distance);

// Cosine of the phase angle (Sun - body - observer) from the heliocentric position and the
// observer-relative vector (body minus observer), clamped to [-1, 1] against rounding; the
// lengths take the 5 m floor, and NaN stays NaN.
double PhaseCosine(const TCartesian& heliocentric, const TCartesian& observerVector, double r,
                   double delta);

// Comets: H + 500 log10 delta + 100 K log10 r.
double CometMagnitude(double absoluteMagnitude, double slope, double r, double delta);

// The planets' expressions (Mercury 2 ... Pluto 37): V0 + 500 log10(r delta) + 100 x (phase
// term), x the phase angle in degrees / 100. ringSine is |sin B| of Saturn's ring tilt toward
// the observer (read only for Saturn). False, and nothing written, for other identifiers.
bool PlanetMagnitudeExpression(int32_t identifier, double r, double delta, double cosPhase,
                               double ringSine, double& outMagnitude);

// |sin B| of the ring plane's tilt: |cos| of the angle between the pole of date (frame 5) and
// the direction from the planet to the observer (the negated observer-relative vector).
double RingTiltSine(const TCartesian& observerVector, const TCartesian& poleOfDate);

// Every other body: illuminated fraction k = (1 + cos i) / 2, held at 0.02 when smaller;
// H + 250 log10((r delta)^2 / k).
double IlluminatedFractionMagnitude(double absoluteMagnitude, double r, double delta,
                                    double cosPhase);

// The Sun: H + 500 log10 delta, never fainter than +2.00.
double SunMagnitude(double absoluteMagnitude, double delta);

// A moon of a planet in the planet's shadow. Inputs: both heliocentric positions, the moon's
// distance from its planet, the planet's base radius and longest shadow, the moon's drawn
// radius and the size factor. Returns the state (0 none, 1 penumbra, 2 partly in the umbra,
// 3 wholly in the umbra) and adds 400 to ioMagnitude from state 2 on.
struct SParentShadowInput
{
    TCartesian heliocentric;
    TCartesian parentHeliocentric;
    double distanceFromParent = 0.0;
    double parentBaseRadius = 0.0;
    double parentShadowLength = 0.0;
    double radius = 0.0;      // the moon's radius times the size factor
    double sizeFactor = 1.0;
};
uint8_t ApplyParentShadow(const SParentShadowInput& input, double& ioMagnitude);

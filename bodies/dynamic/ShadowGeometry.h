#pragma once
// The shadow cones of a spherical Sun and spherical bodies, and the tests built on them: how
// dark a point lies in a body's shadow, whether a moon's shadow can fall on its planet, the
// shadow record of one caster on one receiver for the window, and the Moon's shadow on the
// Earth. Lengths in AU, positions heliocentric in the equatorial frame of date.

#include "bodies/dynamic/SBodyShadow.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"

#include <cstdint>

class TProjector;

// Casters smaller than 50 km cast no shadow record.
constexpr double kMinimumCasterRadius = 3.342293562027895e-07;

// The umbra's radius and the penumbra's reach (the receiver's radius included) at distance
// behind a body of the radius that lies casterSunDistance from the Sun.
double UmbraRadiusBehind(double casterRadius, double sunRadius, double behind,
                         double casterSunDistance);
double PenumbraReachBehind(double casterRadius, double sunRadius, double receiverRadius,
                           double behind, double casterSunDistance);

// The distance of the point from the line through the Sun along the axis direction:
// |point x axis| / (|point| |axis|) |point|.
double DistanceFromSunLine(const TCartesian& point, const TCartesian& axis);

// How dark a point lies in a body's shadow. pointToBody runs from the point to the body;
// observerDistance is the body's distance from the situation's observer (the shadow's width is
// measured at that distance). Writes 1 in the umbra, 0 beyond five umbra radii, a linear fall in
// between; returns whether the point is inside the umbra. isMoon selects the cheap first test
// of the Earth's Moon.
bool ShadowDarkness(const TCartesian& heliocentric, const TCartesian& pointToBody,
                    double observerDistance, double baseRadius, bool isMoon,
                    double& outDarkness);

// Whether a moon's shadow can fall on its planet: the angle at the planet between the moon
// and the Sun is less than the sum of the three angular radii. fromParent runs from the planet
// to the moon; moonAngularRadius is the moon's angular radius seen from the planet.
bool ShadowFallsOnParent(const TCartesian& fromParent, const TCartesian& parentHeliocentric,
                         double parentBaseRadius, double moonAngularRadius, double sunRadius);

// One caster's shadow on one receiver. The caller settles the axis length (the receiver's
// distance from the caster when the caster is its parent, else the caster's from the receiver)
// and the exception that lets the Earth, farther from the Sun, shade the Moon's outline.
struct SShadowInput
{
    TCartesian casterHeliocentric;
    double casterBaseRadius = 0.0;
    double casterShadowLength = 0.0;
    TCartesian receiverHeliocentric;
    TCartesian receiverObserverVector; // receiver minus observer
    double receiverRadius = 0.0;       // drawn radius
    double sizeFactor = 1.0;           // the receiver's
    TCartesian observerAberration;     // velocity over c: the shadow turns with the receiver's disc
    double axisLength = 0.0;
    bool receiverIsEarthOrMoon = false;
    bool outline = false;
    bool fartherCasterAllowed = false;
};
// True, with the record filled (caster and receiver left to the caller), when the shadow
// reaches the receiver and its centre projects to the window.
bool BuildShadowRecord(const SShadowInput& input, TProjector& projector, SBodyShadow& outShadow);

// The Sun's eclipse state for the Earth from the Moon's and the Earth's heliocentric positions:
// partialSomewhere (the Moon's shadow reaches the Earth) gives 2; the umbra or antumbra axis
// on the Earth gives 3, or 4 when the umbra ends before the surface. For 3 and 4 the point where
// the axis meets the Earth is written, in the Earth's body-fixed frame, when the axis hits the
// sphere. Only a Moon sunward of the Earth can give 3 or 4. earthOrientation turns body-fixed axes into the equatorial frame of date.
struct SSolarEclipseInput
{
    TCartesian moonHeliocentric;
    TCartesian earthHeliocentric;
    double moonRadius = 0.0;
    double earthRadius = 0.0;
    double sunRadius = 0.0;
    bool partialSomewhere = false;
    TMatrix earthOrientation = kIdentityMatrix;
};
int16_t SolarEclipseState(const SSolarEclipseInput& input, TPolar& outCentralPoint);

#pragma once
// The velocity of an observer's body about the solar system's barycentre, for the annual
// aberration: the body's own series theory (VSOP87D, heliocentric), differentiated over a few
// minutes, plus the Sun's motion about the barycentre from Jupiter, Saturn, Uranus and Neptune.
// A body without a series of its own (a moon, a small body) takes its nearest series ancestor's
// velocity; that leaves out its own orbital speed about that ancestor (about 1 km/s for the Moon,
// 0.7" of aberration).

#include "math/TCartesian.h"

class TDynamicPlanet;
class TTime;

// Given: the observer's body (null: none) and the situation's time. Returned: the velocity in AU
// per day in the J2000 equatorial frame; false (and a zero velocity) when no series answers.
bool ComputeBarycentricVelocity(TDynamicPlanet* body, TTime& time, TCartesian& outVelocity);

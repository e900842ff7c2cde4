#pragma once
// Apparent places: the shift of a direction by the observer's place (stellar parallax) and by its
// motion (annual aberration, first order in v/c, which stays within 0.001" of the full form for
// the Earth's speed). Directions are unit vectors; the frame is the caller's, the same for every
// argument.

#include "math/TCartesian.h"

// The speed of light in astronomical units per day.
constexpr double kLightAUPerDay = 173.14463267424034;

// Given: direction (unit vector from the Sun to the star), parallaxArcsec (> 0), observerAU (the
// observer's position from the Sun, AU). Returned: the unit direction from the observer. A
// parallax that is not positive or not finite leaves the direction as it is.
void ApplyStellarParallax(TCartesian& ioDirection, double parallaxArcsec, const TCartesian& observerAU);

// Given: direction (unit vector of the light's source), velocityOverC (the observer's
// barycentric velocity divided by the speed of light). Returned: the unit direction in which the
// moving observer sees the source, p + beta - (p . beta) p normalised.
void ApplyAnnualAberration(TCartesian& ioDirection, const TCartesian& velocityOverC);

#pragma once
// The position along an orbit from the anomaly an element set gives: Kepler's equation for
// closed orbits and Barker's equation with Landgraf's series (falling back on the exact
// hyperbolic or elliptic equation where the series stops converging) for open ones.
// Every routine answers within a fixed number of steps; a non-finite input gives NaN, which
// callers take as "no position".

#include "math/TPolar.h"

// Eccentric anomaly E (radians, in about [-pi, pi]) of Kepler's equation E - e sin E = M for
// 0 <= e < 1. M is reduced to [-pi, pi) first; the start is Mikkola's approximation when
// e > 0.97 and |M| < 0.6, else M; then Newton steps to 2e-13 rad, at most 100.
// outSteps (optional) receives the number of Newton steps taken.
double SolveEllipticKepler(double meanAnomaly, double eccentricity, int* outSteps = nullptr);

// The position in the orbital plane (longitude = true anomaly in [0, 2 pi), latitude 0,
// radius in the unit of a) of a closed orbit.
TPolar EllipticOrbitPosition(double meanAnomaly, double eccentricity, double semiMajorAxis);

// The real root s of s^3 + 3 s = x (Newton from x / 3 until a step is at most 1e-6, at most
// 100 steps); NaN for a non-finite x.
double SolveParabolicCubic(double x);

// True anomaly (radians, in (-pi, pi)) of an orbit of eccentricity e near 1 from the anomaly
// quantity x = 3 k sqrt(mu / 2) q^-1.5 (t - T) (days): Landgraf's series in G s^2,
// G = (1 - e) / (1 + e). Where the series does not converge (far from perihelion on a clearly
// hyperbolic or elliptic orbit) the exact equation of the orbit is solved instead.
double NearParabolicTrueAnomaly(double x, double eccentricity);

// The position in the orbital plane of an open orbit with perihelion distance q.
TPolar NearParabolicOrbitPosition(double x, double eccentricity, double perihelionDistance);

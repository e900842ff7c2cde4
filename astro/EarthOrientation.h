#pragma once
// The Earth-orientation quantities of a date: Delta T, the mean obliquity of the ecliptic, the
// IAU 1980 nutation, and the rotations between the ecliptic of date, the true equator of date
// and the J2000 equator (IAU 1976 precession within two centuries of J2000, Laskar's long-term
// precession beyond). All take the program's Universal Time Julian date without Delta T.

#include "math/TMatrix.h"

// Terrestrial Time minus Universal Time, in seconds, from the program's piecewise model (historic
// parabolas and fitted polynomials; from 1986 on the measured values and their extrapolation as
// published polynomials, joining the long-term parabola at 2150).
double DeltaTSeconds(double julianDate);

// The mean obliquity in radians for T Julian centuries from J2000: IAU 1980 for |T| < 2, Laskar's
// series beyond (constant past 7000 years).
double ComputeMeanObliquity(double centuries);

// Nutation in longitude (dpsi) and in obliquity (deps), radians, IAU 1980 (all 106 terms).
void ComputeNutation(double julianDate, double& outLongitude, double& outObliquity);

// N = R1(-(eps + deps)) R3(-dpsi) R1(eps): mean equator of date to true equator of date.
TMatrix ComputeNutationMatrix(double meanObliquity, double nutationLongitude,
                              double nutationObliquity);

// The rotation Q from the mean equator and equinox of date to those of J2000, for T centuries;
// meanObliquity is the one of the same date (the long-term form uses it).
TMatrix ComputePrecessionToJ2000(double centuries, double meanObliquity);

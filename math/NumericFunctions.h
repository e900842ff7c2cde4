#pragma once
// Small numeric helpers shared by the drawing and ephemeris code: a caller-seeded random
// generator, ramps, polynomials, multiple-angle series and sexagesimal splitting.

#include <cstdint>

// Advances the caller's 32-bit state (state * 1664525 + 1013904223) and returns the new state
// scaled to [0, 1] (both ends can occur).
double NextRandom(uint32_t* state);

// 0 for x <= low, 1 for x >= high, else (x - low) / (high - low). low == high never divides.
double LinearStep(double low, double high, double x);

double Min4(double a, double b, double c, double d);
double Max4(double a, double b, double c, double d);

// Horner evaluation; coefficients[0] is the constant term, degree >= 0.
double EvaluatePolynomial(const double* coefficients, int16_t degree, double x);

// sines[k] = sin(k x), cosines[k] = cos(k x) for k = 1..count; element 0 is not touched, and
// nothing is written when count < 1.
void SinCosMultiples(double x, int16_t count, double* sines, double* cosines);

// Whole degrees, arc-minutes and arc-seconds (truncated, with a 1e-6 nudge so a hair below a
// boundary counts as the next unit). The sign sits on the degrees, or on the minutes and seconds
// when the whole degrees are 0.
void SplitDegreesDMS(double angle, int32_t& outDegrees, int32_t& outMinutes, int32_t& outSeconds);

// The angle reduced to [0, 2 pi) as hours, minutes, seconds and tenths of a second, truncated to
// the tenth with a 0.01 s nudge, carried through the units and wrapped at 24 h to 0 (so a value
// just below a minute never reads 60 seconds). Returns the reduced angle in hours.
double SplitHoursHMS(double angle, int32_t& outHours, int32_t& outMinutes, int32_t& outSeconds,
                     int32_t& outTenths);

// The same two splits under the names the formatting code uses, with 16-bit parts.
void SplitDegreesMinutesSeconds(double angle, int16_t& outDegrees, int16_t& outMinutes,
                                int16_t& outSeconds);
double SplitHoursMinutesSeconds(double angle, int16_t& outHours, int16_t& outMinutes,
                                int16_t& outSeconds, int16_t& outTenths);

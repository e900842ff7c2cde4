#pragma once
// Sizes rather than coordinates: an angle as a whole count or a decimal number of its largest
// unit, direction templates, spacecraft speeds in the unit that suits them, and zoom factors.
// Angles are radians; the result replaces the caller's text.

#include <cstdint>

class LString;

// A whole count of the largest non-zero unit (degrees, arc-minutes, arc-seconds) followed
// directly by its mark (marks set) or its singular or plural word; "<1" under one arc-second,
// "0" with the degree mark or word for 0 and NaN.
void FormatAngleLargestUnit(double angle, LString& out, bool marks);

// The angle as a decimal number of its largest unit of at least one, with AdjustDecimals'
// count of decimals and the unit's mark or plural word. Magnitudes under 1e-8 rad, and those
// within 1e-8 rad of a full turn or beyond it, count as 0. Minutes or seconds that would print
// as 60 are written as 1 of the next unit up.
void FormatAngleDecimalUnit(double angle, LString& out, int32_t decimals, bool marks);

// The count of decimals suited to the value's size: more under 0.1 and 0.01, fewer from 1, 10 and
// 100; never below 0 for a non-zero value.
int32_t AdjustDecimals(double value, int32_t decimals);

// The template with its first "@1" replaced by the compass point of 2 pi - direction, "@2" by that
// angle in its decimal unit, "@3" by the second angle's largest unit and "@4" by its decimal unit.
void FillDirectionTemplate(double direction, double secondAngle, const LString& templateText,
                           LString& out);

// A speed given in astronomical units per hour, written in m/s, km/s, multiples of the speed of
// light, AU/s, light-years/s or millions of light-years/s, whichever suits its size.
void FormatSpeed(double auPerHour, LString& out, int16_t decimals);

// The zoom factor with AdjustDecimals(value, 2) decimals and the factor mark.
void FormatFactor(double value, LString& out);

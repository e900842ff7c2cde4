#pragma once
// Angles as the texts the user reads: decimal degrees and hours, degrees-minutes(-seconds),
// hours-minutes-seconds, hour angles, latitudes and longitudes with their hemisphere words, the
// user's preferred styles for right ascension, declination, azimuth and general angles, compass
// points and the labels of the coordinate guides. Angles are radians. Every function replaces
// the caller's text (except where a style writes nothing); marks and words come from the string
// lists. Whole parts are truncated toward zero; only decimals printed with a fixed count round,
// and a rounded part that reaches 60 is carried into the next unit.

#include <cstdint>

class LString;

// Degrees with the given decimals (a negative count prints none), then the degree mark.
void FormatDegrees(double angle, LString& out, int16_t decimals);

// Hours (degrees / 15) with the given decimals, then the hour mark. The angle is not reduced.
void FormatDecimalHours(double angle, LString& out, int16_t decimals);

// Whole degrees, the degree mark, a blank, decimal arc-minutes and the arc-minute mark. A value
// within 0.00001 degree of the next whole degree counts as that degree; a negative angle under one
// degree reads "-0". With trim the minutes take only the decimals they need (at most the given
// count) and are left out when they are 0.
void FormatDegreesMinutes(double angle, LString& out, bool trim, int16_t decimals);

// Whole degrees, two-digit arc-minutes and two-digit arc-seconds with their marks, blank
// separated; compact stops once the remaining parts are 0.
void FormatDegreesMinutesSeconds(double angle, LString& out, bool compact);

// The angle reduced to [0, 2 pi) as whole hours, two-digit minutes and seconds with the tenth
// (the tenth is left out when compact); compact stops once the remaining parts are 0.
void FormatHoursMinutesSeconds(double angle, LString& out, bool compact);

// The angle reduced to [0, 2 pi) as whole hours and decimal minutes of time (3 decimals; with
// trim only those needed, and none at all when the minutes are 0).
void FormatHoursDecimalMinutes(double angle, LString& out, bool trim);

// The angle reduced to [-pi, pi) in the hours-minutes-seconds form, with "-" when negative.
void FormatHourAngle(double angle, LString& out, bool compact);

// The magnitude in degrees and minutes, then the hemisphere word of the angle's sign.
void FormatLatitude(double angle, LString& out, bool trim, int16_t decimals);
void FormatLongitude(double angle, LString& out, bool trim, int16_t decimals);

// By the user's preferred styles; a style outside its table leaves the text as it was. The
// decimals of FormatAngle serve its decimal-degrees style only.
void FormatRightAscension(double angle, LString& out, bool compact);
void FormatDeclination(double angle, LString& out, bool compact);
void FormatAzimuth(double angle, LString& out, bool compact);
void FormatAngle(double angle, LString& out, bool compact, int16_t decimals);

// The name of the nearest of eight compass points (azimuth 0 is item 1, then each eighth of a
// turn); firstSet picks the long names, else the short ones.
void FormatCompassPoint(double angle, LString& out, bool firstSet);

// A coordinate-guide label: 0 empty, 1 right ascension, 2 declination, 3 angle (4 decimals),
// 4 azimuth, 5-18 fixed words; any other kind leaves the text as it was.
void FormatCoordinateByKind(uint32_t kind, double angle, LString& out, bool compact);

// How many of the first three decimals the value needs (0 to 3).
int16_t CountDecimals(double value);

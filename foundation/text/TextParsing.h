#pragma once
// Reading the numbers users type and text files hold: angles in several notations, latitudes and
// longitudes with hemisphere marks, distances with unit marks, numbers inside arbitrary text,
// bare digit runs and fixed-column fields. Nothing here throws: readers that take ok set it true
// on entry and lower it (returning 0) when the text holds no number (ok may be null). Marks come
// from string list 10164 and are matched in an upper-cased copy of the text; a missing (empty)
// mark never matches.

#include <cstdint>

class LString;

// Distance unit codes, shared with the distance formatter.
enum : uint8_t {
    kDistanceAutomatic = 1,  // formatting only
    kDistanceMetre = 2,
    kDistanceKilometre = 3,
    kDistanceFoot = 4,
    kDistanceMile = 5,
    kDistanceParsec = 6,
    kDistanceMegaparsec = 7,  // formatting only
    kDistanceLightYear = 8,
    kDistanceMillionLightYears = 9,  // formatting only
    kDistanceAU = 10,
};

inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kMetresPerMile = 1609.344;
inline constexpr double kMetresPerParsec = 3.0856775807270016e16;
inline constexpr double kMetresPerLightYear = 9460529681687062.0;
inline constexpr double kMetresPerAU = 149597870660.0;

// An angle in radians. A text of digits and blanks (a sign allowed first) is up to three numbers:
// degrees, minutes, seconds, or hours, minutes, seconds when degrees is false. Any other text is
// cut at its unit marks; an hour mark makes it hours whatever degrees says. Without any readable
// part the whole text is read as a loose number of degrees.
double ParseAngle(const LString& text, bool* ok, bool degrees);

// A latitude (positive unless it ends with a southern mark) or a longitude (negative unless it
// ends with an eastern mark: a bare 75 is 75 degrees west), in radians.
double ParseLatitude(const LString& text, bool* ok);
double ParseLongitude(const LString& text, bool* ok);

// A distance in metres: the number in the unit its mark names, else in defaultUnit. A default of
// a formatting-only or unknown unit gives 0 with success.
double ParseDistance(const LString& text, bool* ok, uint8_t defaultUnit);

// The digits of the text with its first "." and a "-" in front of everything kept; the rest is
// dropped (so "5-3" gives 53 and "1.2.3" gives 1.23).
double ParseLooseNumber(const LString& text, bool* ok);

// The digits of the text alone, read as one whole number (0 when there are none).
int32_t ParseDigits(const LString& text);
// The same; false (value untouched) when the text holds no digit.
bool ParseDigitsIfAny(const LString& text, int32_t* value);

// The columns start .. start + count - 1 of line, without trailing zero bytes and surrounding
// blanks. When number is given and the field is not empty it receives the field's value (NaN
// when it holds no number); an empty field leaves it as the caller set it.
void ReadFixedField(LString& field, const LString& line, uint8_t start, uint8_t count,
                    double* number);

// Distance and mass texts.

#include "foundation/text/DistanceFormat.h"

#include "foundation/strings/LString.h"
#include "foundation/text/DisplayPreferences.h"
#include "foundation/text/TextParsing.h"
#include "foundation/text/TextPieces.h"
#include "math/WholeNumbers.h"

#include <cstdio>

using namespace nc_text;

namespace {

constexpr double kAUPerMetre = 6.684587124055793e-12;
constexpr double kTenThousandAU = 1495978706600000.0;

constexpr double kKilogramsPerMillionSolar = 1.989e36;
constexpr double kKilogramsPerSolar = 1.989e30;
constexpr double kKilogramsPerJupiter = 1.9e27;
constexpr double kKilogramsPerEarth = 5.98e24;
constexpr double kKilogramsPerLunar = 7.35e22;

// Below this distance the automatic choice stays with kilometres. More decimals can show smaller
// fractions of an AU, so they switch to AU earlier.
double AUThreshold(int32_t decimals)
{
    if (decimals < 3)
        return 1e9;
    if (decimals == 3)
        return 1e8;
    return 1e7;
}

uint8_t ChooseDistanceUnit(double metres, int32_t decimals)
{
    if (metres >= kTenThousandAU) {
        if (GetDisplayStyles().showParsecs)
            return metres / kMetresPerParsec > 100000.0 ? kDistanceMegaparsec : kDistanceParsec;
        return metres / kMetresPerLightYear > 100000.0 ? kDistanceMillionLightYears
                                                       : kDistanceLightYear;
    }
    if (metres >= AUThreshold(decimals))
        return kDistanceAU;
    return metres >= 10000.0 ? kDistanceKilometre : kDistanceMetre;
}

int16_t DistanceTemplateItem(uint8_t unit)
{
    switch (unit) {
    case kDistanceMetre: return 1;
    case kDistanceKilometre: return 2;
    case kDistanceMile: return 4;
    case kDistanceParsec: return 5;
    case kDistanceLightYear: return 6;
    case kDistanceAU: return 7;
    case kDistanceMegaparsec: return 8;
    case kDistanceMillionLightYears: return 9;
    default: return 0;
    }
}

// Whole numbers of any distance the program meets (a 32-bit count stops at 2.1e9 m).
LStr255 WholeNumber(int64_t value)
{
    char digits[24];
    std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
    return LStr255(digits);
}

LStr255 FixedNumber(double value, int32_t decimals, int8_t style)
{
    int32_t places = ReduceDecimalsForSize(value, decimals);
    return LStr255(value, style, int16_t(places > 100 ? 100 : places));
}

// The template of a unit with the number in place of its first "*" (a template without one is
// used as it stands).
LStr255 FilledTemplate(int16_t list, int16_t item, const LString& number)
{
    LStr255 text(list, item);
    ReplaceFirstMarker(text, "*", number);
    return text;
}

}  // namespace

int32_t ReduceDecimalsForSize(double value, int32_t decimals)
{
    int32_t reduced = decimals;
    if (value < 10.0)
        reduced = decimals;
    else if (value < 100.0)
        reduced = decimals - 1;
    else
        reduced = decimals - 2;
    return reduced < 0 ? 0 : reduced;
}

void FormatDistance(double metres, int32_t decimals, LString& out, uint8_t unit)
{
    bool negative = metres < 0.0;
    out.AssignCString(negative ? "-" : "");
    double distance = negative ? -metres : metres;
    if (unit == kDistanceAutomatic)
        unit = ChooseDistanceUnit(distance, decimals);

    LStr255 number;
    switch (unit) {
    case kDistanceMetre: number = WholeNumber(TruncateToWhole<int64_t>(distance)); break;
    case kDistanceKilometre: number = WholeNumber(TruncateToWhole<int64_t>(distance) / 1000); break;
    case kDistanceMile: number = WholeNumber(TruncateToWhole<int64_t>(distance / kMetresPerMile)); break;
    case kDistanceParsec: number = FixedNumber(distance / kMetresPerParsec, decimals, 1); break;
    case kDistanceMegaparsec: number = FixedNumber(distance / kMetresPerParsec * 1e-6, decimals, 1); break;
    case kDistanceLightYear: number = FixedNumber(distance / kMetresPerLightYear, decimals, 1); break;
    case kDistanceMillionLightYears:
        number = FixedNumber(distance / kMetresPerLightYear * 1e-6, decimals, 1);
        break;
    case kDistanceAU: number = FixedNumber(distance * kAUPerMetre, decimals, 1); break;
    default: return;  // feet and unknown codes: the sign alone
    }
    AppendText(out, FilledTemplate(kListDistanceTemplates, DistanceTemplateItem(unit), number));
}

void FormatMass(double kilograms, int32_t decimals, LString& out, uint8_t unit)
{
    if (kilograms == 0.0) {
        out.AssignCString("0.0");
        return;
    }
    if (unit == kMassAutomatic) {
        double largeThreshold = decimals < 3 ? 1.989e36 : (decimals == 3 ? 1.989e34 : 1.989e35);
        if (kilograms >= largeThreshold)
            unit = kMassMillionSolar;
        else if (kilograms >= 1.989e29)
            unit = kMassSolar;
        else if (kilograms >= 1.989e26)
            unit = kMassJupiter;
        else if (kilograms >= 5.98e21)
            unit = kMassEarth;
        else if (kilograms >= 7.35e19)
            unit = kMassLunar;
        else
            unit = kMassKilograms;
    }
    static constexpr double kKilogramsPerUnit[] = {0.0, 0.0, kKilogramsPerMillionSolar,
                                                   kKilogramsPerSolar, kKilogramsPerJupiter,
                                                   kKilogramsPerEarth, kKilogramsPerLunar};
    LStr255 number;
    if (unit >= kMassMillionSolar && unit <= kMassLunar)
        number = FixedNumber(kilograms / kKilogramsPerUnit[unit], decimals, 1);
    else if (unit == kMassKilograms)
        number = FixedNumber(kilograms, decimals, 0);
    else {
        out.AssignCString("");
        return;
    }
    out.AssignString(FilledTemplate(kListMassTemplates, int16_t(unit - 1), number), 1, 255);
}

// Reading a NORAD two-line element set into a simple element set. Only the line lengths and the
// line numbers are checked; checksums and the second catalogue number are not.

#include "bodies/elements/ElementBeep.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "foundation/strings/LString.h"
#include "math/Calendar.h"

#include <cmath>

namespace {

constexpr uint8_t kTwoLineLength = 69;
constexpr double kDegreesToRadians = 0.017453292519943295;
// Revolutions per day squared to radians per century squared: 2 pi x 36525^2.
constexpr double kRevsPerDaySquaredToRadians = 8382244365.666424;
// Revolutions per day to radians per century: 2 pi x 36525.
constexpr double kRevsPerDayToRadians = 6.283185307179586 * 36525.0;

double FieldDouble(const LString& line, uint8_t first, uint8_t last)
{
    return line.SubString(first, uint8_t(last - first + 1)).ToDouble();
}

int32_t FieldInteger(const LString& line, uint8_t first, uint8_t last)
{
    return line.SubString(first, uint8_t(last - first + 1)).ToInteger();
}

} // namespace

void TSimpleSingleStageElements::SetFromTwoLineElements(const LString& line1, const LString& line2,
                                                        double minPericentre,
                                                        double maxPericentre, double centralMass)
{
    if (line1.Length() != kTwoLineLength || line2.Length() != kTwoLineLength) {
        ElementBeep();
        return;
    }
    if (FieldInteger(line1, 1, 1) != 1 || FieldInteger(line2, 1, 1) != 2) {
        ElementBeep();
        return;
    }

    SetCatalogNumber(FieldInteger(line1, 3, 7));
    const double year = FieldInteger(line1, 19, 20);
    const double day = FieldDouble(line1, 21, 32);
    SetEpochJD(TwoLineEpochToJulian(year * 1000.0 + day));
    if (FieldInteger(line1, 63, 63) == 0)
        SetMeanMotionRate(std::fabs(FieldDouble(line1, 34, 43)) * kRevsPerDaySquaredToRadians);
    else
        SetMeanMotionRate(0.0);
    SetElementSetNumber(FieldInteger(line1, 65, 68));

    SetInclination(FieldDouble(line2, 9, 16) * kDegreesToRadians);
    SetAscendingNode(FieldDouble(line2, 18, 25) * kDegreesToRadians);
    // Limited with the semi-major axis the set had before: the new one follows from the mean
    // motion below.
    SetEccentricity(FieldDouble(line2, 27, 33) * 1e-07, minPericentre);
    SetArgumentOfPerihelion(FieldDouble(line2, 35, 42) * kDegreesToRadians);
    SetMeanAnomaly(FieldDouble(line2, 44, 51) * kDegreesToRadians);
    SetMeanMotion(FieldDouble(line2, 53, 63) * kRevsPerDayToRadians, centralMass, minPericentre,
                  maxPericentre);
    SetRevolutionNumber(FieldInteger(line2, 64, 68));
}

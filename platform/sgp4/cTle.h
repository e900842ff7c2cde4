#pragma once
// One NORAD two-line element set (a name line and two fixed-column element lines), parsed and
// checked field by field; the input of the SGP4/SDP4 propagator (cOrbit).

#include "platform/powerplant/LException.h"

#include <cstdint>
#include <string>
#include <string_view>

// Raised (with a message naming the line and the field) for an element set that cannot be read.
constexpr ExceptionCode err_TleFormat = ExceptionCode(FourCC("tleF"));

class cTle
{
public:
    // The numeric fields of a set. Angles are given in the unit asked for; the other fields in
    // the units of the element lines.
    enum eField
    {
        FLD_CATALOG_NUMBER, // satellite catalogue number (Alpha-5 letters read as 10..33)
        FLD_LAUNCH_YEAR, // four-digit launch year from the international designator, 0 when blank
        FLD_EPOCH_YEAR,  // four-digit epoch year (two digits 57-99: 19xx, 00-56: 20xx)
        FLD_EPOCH_DAY,   // day of the year with fraction, 1.0 = 1 January 0h UT
        FLD_MEAN_MOTION_DT,  // first derivative of the mean motion / 2, revolutions/day^2
        FLD_MEAN_MOTION_DT2, // second derivative of the mean motion / 6, revolutions/day^3
        FLD_BSTAR,           // drag term B*, 1/Earth radii
        FLD_EPHEMERIS_TYPE,  // 0 when blank
        FLD_ELEMENT_SET_NUMBER,
        FLD_INCLINATION,     // angle
        FLD_RIGHT_ASCENSION, // right ascension of the ascending node, angle
        FLD_ECCENTRICITY,
        FLD_ARGUMENT_OF_PERIGEE, // angle
        FLD_MEAN_ANOMALY,        // angle
        FLD_MEAN_MOTION,         // revolutions per day
        FLD_REVOLUTION_NUMBER,   // revolution number at the epoch
        FLD_COUNT
    };

    enum eAngleUnit
    {
        U_DEGREES,
        U_RADIANS
    };

    // Whether column 69 of each line (the modulo-10 digit sum, '-' counting 1) is checked.
    enum eChecksum
    {
        CHECKSUM_VERIFY,
        CHECKSUM_IGNORE
    };

    // Parses the three lines. Each element line must hold exactly 69 characters once trailing
    // blanks and line ends are removed. Raises err_TleFormat, with a message naming the line and
    // the column, for a short or long line, a wrong line number, a non-digit in a numeric column,
    // a checksum mismatch (unless ignored), catalogue numbers that differ between the lines, a
    // mean motion not above zero or an out-of-range field.
    cTle(std::string_view name, std::string_view line1, std::string_view line2,
         eChecksum checksum = CHECKSUM_VERIFY);

    const std::string& GetName() const { return mName; }
    const std::string& GetLine1() const { return mLine1; }
    const std::string& GetLine2() const { return mLine2; }

    // The international designator of columns 10-17 of line 1, trailing blanks removed.
    const std::string& GetInternationalDesignator() const { return mDesignator; }

    double GetField(eField field, eAngleUnit unit = U_DEGREES) const;

    // The epoch as a Julian date (UT).
    double GetEpochJulianDate() const;

    // The epoch in days since 1949 December 31 0h UT (Julian date 2433281.5), the time origin
    // of the propagator's lunar-solar and sidereal terms. Taken from the Julian date, so that
    // the propagator's epoch is exactly the one reported (to about 40 microseconds).
    double GetEpochDaysSince1950() const;

    // The modulo-10 checksum of the first 68 characters of an element line.
    static int ComputeChecksum(std::string_view line);

private:
    void ParseLine1(std::string_view line);
    void ParseLine2(std::string_view line);
    void CheckRanges() const;

    std::string mName;
    std::string mLine1;
    std::string mLine2;
    std::string mDesignator;
    double mField[FLD_COUNT] = {};
};

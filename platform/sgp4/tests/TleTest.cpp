#include "platform/sgp4/cTle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The first set of the published verification set.
const char* const kLine1 = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
const char* const kLine2 = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667";

// A copy of line with the text at column (counted from 1) replaced and the checksum made
// right again, so that each case trips only the check it is about.
std::string Edited(const std::string& line, int column, const std::string& text)
{
    std::string edited = line;
    edited.replace(size_t(column - 1), text.size(), text);
    if (edited.size() >= 69)
        edited[68] = char('0' + cTle::ComputeChecksum(edited));
    return edited;
}

} // namespace

TEST(cTle, ReadsEveryFieldOfASet)
{
    const cTle tle("VANGUARD 1", kLine1, kLine2);
    EXPECT_EQ(tle.GetName(), "VANGUARD 1");
    EXPECT_EQ(tle.GetInternationalDesignator(), "58002B");
    struct sCase
    {
        cTle::eField field;
        double expected;
    };
    const sCase cases[] = {
        {cTle::FLD_CATALOG_NUMBER, 5},
        {cTle::FLD_LAUNCH_YEAR, 1958},
        {cTle::FLD_EPOCH_YEAR, 2000},
        {cTle::FLD_EPOCH_DAY, 179.78495062},
        {cTle::FLD_MEAN_MOTION_DT, 0.00000023},
        {cTle::FLD_MEAN_MOTION_DT2, 0.0},
        {cTle::FLD_BSTAR, 0.28098e-4},
        {cTle::FLD_EPHEMERIS_TYPE, 0},
        {cTle::FLD_ELEMENT_SET_NUMBER, 475},
        {cTle::FLD_INCLINATION, 34.2682},
        {cTle::FLD_RIGHT_ASCENSION, 348.7242},
        {cTle::FLD_ECCENTRICITY, 0.1859667},
        {cTle::FLD_ARGUMENT_OF_PERIGEE, 331.7664},
        {cTle::FLD_MEAN_ANOMALY, 19.3264},
        {cTle::FLD_MEAN_MOTION, 10.82419157},
        {cTle::FLD_REVOLUTION_NUMBER, 41366},
    };
    for (const sCase& c : cases)
        EXPECT_DOUBLE_EQ(tle.GetField(c.field), c.expected) << "field " << c.field;

    EXPECT_DOUBLE_EQ(tle.GetField(cTle::FLD_INCLINATION, cTle::U_RADIANS),
                     34.2682 * 0.017453292519943295);
    EXPECT_DOUBLE_EQ(tle.GetField(cTle::FLD_MEAN_MOTION, cTle::U_RADIANS), 10.82419157);
    EXPECT_THROW(tle.GetField(cTle::FLD_COUNT), LException);
}

TEST(cTle, ReadsSignsExponentsAndBlankFields)
{
    // Negative first and second derivatives and drag term; blank designator, ephemeris type.
    const std::string line1 =
        Edited(Edited(Edited(kLine1, 34, "-.00172956"), 45, "-30915-6"), 54, "-13525-3");
    const cTle signs("", Edited(Edited(line1, 10, "        "), 63, " "), kLine2);
    EXPECT_DOUBLE_EQ(signs.GetField(cTle::FLD_MEAN_MOTION_DT), -0.00172956);
    EXPECT_DOUBLE_EQ(signs.GetField(cTle::FLD_MEAN_MOTION_DT2), -0.30915e-6);
    EXPECT_DOUBLE_EQ(signs.GetField(cTle::FLD_BSTAR), -0.13525e-3);
    EXPECT_DOUBLE_EQ(signs.GetField(cTle::FLD_LAUNCH_YEAR), 0);
    EXPECT_EQ(signs.GetInternationalDesignator(), "");
    EXPECT_DOUBLE_EQ(signs.GetField(cTle::FLD_EPHEMERIS_TYPE), 0);
    const cTle blankDrag("", Edited(kLine1, 54, "        "), kLine2);
    EXPECT_DOUBLE_EQ(blankDrag.GetField(cTle::FLD_BSTAR), 0.0);

    // An Alpha-5 catalogue number (J skips I) on both lines.
    const cTle alpha5("", Edited(kLine1, 3, "J1234"), Edited(kLine2, 3, "J1234"));
    EXPECT_DOUBLE_EQ(alpha5.GetField(cTle::FLD_CATALOG_NUMBER), 181234);

    // Line ends and trailing blanks that files leave are not part of the line.
    EXPECT_NO_THROW(cTle("", std::string(kLine1) + "  \r\n", std::string(kLine2) + "\r"));
}

// The epoch as a Julian date (UT), with two-digit years pivoting at 1957.
TEST(cTle, GivesTheEpochAsAJulianDate)
{
    struct sCase
    {
        const char* epoch; // columns 19-32 of line 1
        double julianDate;
    };
    const sCase cases[] = {
        {"00179.78495062", 2451544.5 + 178.78495062},
        {"00001.50000000", 2451545.0},
        {"57001.00000000", 2435839.5},
        {"56001.00000000", 2471998.5},
        {"99001.00000000", 2451179.5},
        {"00366.25000000", 2451544.5 + 365.25}, // 2000 is a leap year
    };
    for (const sCase& c : cases) {
        const cTle tle("", Edited(kLine1, 19, c.epoch), kLine2);
        EXPECT_NEAR(tle.GetEpochJulianDate(), c.julianDate, 1.0e-9) << c.epoch;
        EXPECT_NEAR(tle.GetEpochDaysSince1950(), c.julianDate - 2433281.5, 1.0e-9) << c.epoch;
    }
}

// Each fault of a downloaded set gives err_TleFormat naming where it lies, never a crash.
TEST(cTle, RejectsMalformedSets)
{
    const std::string l1 = kLine1, l2 = kLine2;
    std::string badChecksum = l1;
    badChecksum[68] = badChecksum[68] == '9' ? '0' : char(badChecksum[68] + 1);
    struct sCase
    {
        const char* what;
        std::string line1, line2;
        const char* message; // a part of the error's message
    };
    const sCase cases[] = {
        {"short line", l1.substr(0, 68), l2, "line 1 has 68 characters"},
        {"empty line", l1, "", "line 2 has 0 characters"},
        {"long line", l1, l2 + "  7", "line 2 has 72 characters"},
        {"wrong line number", Edited(l1, 1, "3"), l2, "line 1, columns 1-1: wrong line number"},
        {"lines swapped", l2, l1, "wrong line number"},
        {"checksum mismatch", badChecksum, l2, "checksum mismatch"},
        {"checksum not a digit", l1.substr(0, 68) + "x", l2, "checksum is not a digit"},
        {"letter in the inclination", l1, Edited(l2, 9, " 34.2A82"), "columns 9-16"},
        {"two decimal points", l1, Edited(l2, 18, "34.87.42"), "columns 18-25"},
        {"blank mean anomaly", l1, Edited(l2, 44, "        "), "columns 44-51: the field is blank"},
        {"letter in the eccentricity", l1, Edited(l2, 27, "18596O7"), "columns 27-33"},
        {"letter in the catalogue number", Edited(l1, 3, "0O005"), l2, "columns 3-7"},
        {"catalogue numbers differ", l1, Edited(l2, 3, "00006"), "differs from line 1"},
        {"epoch year not digits", Edited(l1, 19, " 0"), l2, "columns 19-20"},
        {"epoch day zero", Edited(l1, 21, "000.00000000"), l2, "epoch day"},
        {"epoch day past the year", Edited(l1, 21, "367.00000000"), l2, "epoch day"},
        {"bad derivative sign", Edited(l1, 34, "1.00000023"), l2, "columns 34-34"},
        {"drag term not in exponent form", Edited(l1, 54, " 28098x4"), l2, "columns 54-61"},
        {"digit missing in the exponent", Edited(l1, 45, " 00000- "), l2, "columns 45-52"},
        {"inclination above 180", l1, Edited(l2, 9, "180.0001"), "inclination"},
        {"negative node", l1, Edited(l2, 18, "-10.0000"), "node"},
        {"mean motion zero", l1, Edited(l2, 53, " 0.00000000"), "mean motion is not above zero"},
        {"mean motion negative", l1, Edited(l2, 53, "-1.00000000"),
         "mean motion is not above zero"},
    };
    for (const sCase& c : cases) {
        try {
            cTle tle("", c.line1, c.line2);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), err_TleFormat) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(cTle, CanLeaveTheChecksumUnchecked)
{
    std::string line1 = kLine1;
    line1[68] = line1[68] == '9' ? '0' : char(line1[68] + 1);
    EXPECT_THROW(cTle("", line1, kLine2), LException);
    const cTle tle("", line1, kLine2, cTle::CHECKSUM_IGNORE);
    EXPECT_DOUBLE_EQ(tle.GetField(cTle::FLD_MEAN_MOTION), 10.82419157);
}

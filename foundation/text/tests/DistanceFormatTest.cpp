// Distance and mass texts: each unit, the automatic choice at its breakpoints, the parsec
// preference. Templates of the program: "* m", "* km", "* mi", "* pc", "* ly", "* AU", "* Mpc",
// "* Mly"; masses "* million solar masses" ... "* lunar masses", "* kg".

#include "foundation/text/DistanceFormat.h"

#include "foundation/text/TextParsing.h"
#include "foundation/text/tests/TextTestSupport.h"

#include <cmath>

namespace {

class DistanceFormatTest : public ::testing::Test {
protected:
    void SetUp() override { UseProgramResources(); }
};

struct DistanceCase {
    double metres;
    int32_t decimals;
    uint8_t unit;
    const char* expected;
};

void CheckDistances(const DistanceCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const DistanceCase& c = cases[i];
        LStr255 out("old");
        FormatDistance(c.metres, c.decimals, out, c.unit);
        EXPECT_EQ(Text(out), c.expected) << c.metres << " m, unit " << int(c.unit);
    }
}

TEST_F(DistanceFormatTest, EachUnit)
{
    const DistanceCase cases[] = {
        {1234.9, 2, kDistanceMetre, "1234 m"},             // whole metres, truncated
        {-1234.9, 2, kDistanceMetre, "-1234 m"},
        {15999.0, 2, kDistanceKilometre, "15 km"},
        {1.5e11, 2, kDistanceMetre, "150000000000 m"},     // past 32 bits
        {1.5e11, 2, kDistanceKilometre, "150000000 km"},
        {3.0 * kMetresPerMile + 1.0, 2, kDistanceMile, "3 mi"},
        {2.0 * kMetresPerParsec, 2, kDistanceParsec, "2.00 pc"},
        {2.5e6 * kMetresPerParsec, 2, kDistanceMegaparsec, "2.50 Mpc"},
        {12.0 * kMetresPerLightYear, 2, kDistanceLightYear, "12.0 ly"},
        {3e6 * kMetresPerLightYear, 2, kDistanceMillionLightYears, "3.00 Mly"},
        {kMetresPerAU * 1.5, 2, kDistanceAU, "1.50 AU"},
        {1e300, 2, kDistanceMetre, "9223372036854775807 m"},  // saturated, not undefined
        {100.0, 2, kDistanceFoot, ""},                      // feet: the sign alone
        {-100.0, 2, kDistanceFoot, "-"},
        {100.0, 2, 0, ""},
        {100.0, 2, 11, ""},
        {NAN, 2, kDistanceKilometre, "0 km"},
    };
    CheckDistances(cases, std::size(cases));
}

TEST_F(DistanceFormatTest, AutomaticChoiceAtItsBreakpoints)
{
    const DistanceCase cases[] = {
        {-1500.0, 2, kDistanceAutomatic, "-1500 m"},
        {9999.0, 2, kDistanceAutomatic, "9999 m"},
        {10000.0, 2, kDistanceAutomatic, "10 km"},
        {15999.0, 2, kDistanceAutomatic, "15 km"},
        // Kilometres up to where the AU figure shows digits: 1e9 m below 3 decimals, 1e8 m with
        // 3, 1e7 m with more. The Moon stays in kilometres with 2 decimals.
        {3.844e8, 2, kDistanceAutomatic, "384400 km"},
        {2e7, 2, kDistanceAutomatic, "20000 km"},
        {2e7, 4, kDistanceAutomatic, "0.0001 AU"},
        {2e7, 3, kDistanceAutomatic, "20000 km"},
        {2e8, 3, kDistanceAutomatic, "0.001 AU"},
        {999999999.0, 2, kDistanceAutomatic, "999999 km"},
        {1e9, 2, kDistanceAutomatic, "0.01 AU"},
        {kMetresPerAU, 2, kDistanceAutomatic, "1.00 AU"},
        {1495978706599999.0, 2, kDistanceAutomatic, "10000 AU"},
        {1495978706600000.0, 2, kDistanceAutomatic, "0.16 ly"},
        {1e17, 2, kDistanceAutomatic, "10.6 ly"},           // decimals - 1 from 10 up
        {99999.0 * kMetresPerLightYear, 2, kDistanceAutomatic, "99999 ly"},
        {100001.0 * kMetresPerLightYear, 2, kDistanceAutomatic, "0.10 Mly"},
    };
    CheckDistances(cases, std::size(cases));
}

TEST_F(DistanceFormatTest, ParsecPreference)
{
    ScopedDisplayStyles styles({2, 5, 2, 2, true});
    const DistanceCase cases[] = {
        {1e17, 2, kDistanceAutomatic, "3.24 pc"},
        {1495978706600000.0, 3, kDistanceAutomatic, "0.048 pc"},
        {99999.0 * kMetresPerParsec, 2, kDistanceAutomatic, "99999 pc"},
        {100001.0 * kMetresPerParsec, 2, kDistanceAutomatic, "0.10 Mpc"},
        {kMetresPerAU, 2, kDistanceAutomatic, "1.00 AU"},
        {1e17, 2, kDistanceLightYear, "10.6 ly"},           // a chosen unit stays
    };
    CheckDistances(cases, std::size(cases));
}

// The readers understand every unit the formatter writes.
TEST_F(DistanceFormatTest, FormattedDistancesReadBack)
{
    struct Case {
        double metres;
        uint8_t unit;
        double tolerance;  // metres: the last digit shown
    } cases[] = {
        {1234.0, kDistanceMetre, 0.0},
        {-56000.0, kDistanceKilometre, 0.0},
        {5.0 * kMetresPerMile, kDistanceMile, 1e-6},
        {2.5 * kMetresPerParsec, kDistanceParsec, 0.005 * kMetresPerParsec},
        {12.34 * kMetresPerLightYear, kDistanceLightYear, 0.05 * kMetresPerLightYear},
        {1.5 * kMetresPerAU, kDistanceAU, 0.005 * kMetresPerAU},
    };
    for (const Case& c : cases) {
        LStr255 text;
        FormatDistance(c.metres, 2, text, c.unit);
        bool ok = false;
        EXPECT_NEAR(ParseDistance(text, &ok, kDistanceMetre), c.metres, c.tolerance) << Text(text);
        EXPECT_TRUE(ok) << Text(text);
    }
}

TEST_F(DistanceFormatTest, Masses)
{
    struct Case {
        double kilograms;
        int32_t decimals;
        uint8_t unit;
        const char* expected;
    } cases[] = {
        {0.0, 2, kMassAutomatic, "0.0"},
        {5.98e24, 2, kMassAutomatic, "1.00 Earth masses"},
        {1.9e27, 2, kMassAutomatic, "1.00 Jupiter masses"},
        {1.989e30, 2, kMassAutomatic, "1.00 solar masses"},
        {1.989e36, 2, kMassAutomatic, "1.00 million solar masses"},
        {1.989e34, 2, kMassAutomatic, "10000 solar masses"},
        {1.989e34, 3, kMassAutomatic, "0.010 million solar masses"},
        {1.989e34, 4, kMassAutomatic, "10000.00 solar masses"},
        {7.35e22, 2, kMassAutomatic, "0.01 Earth masses"},
        {3.675e21, 2, kMassAutomatic, "0.05 lunar masses"},   // the Moon's mass as the unit
        {7.35e22, 2, kMassLunar, "1.00 lunar masses"},
        {1e19, 2, kMassAutomatic, "1e+19 kg"},
        {-5.98e24, 2, kMassAutomatic, "-5.98e+24 kg"},
        {5.98e24, 2, kMassKilograms, "6e+24 kg"},
        {5.98e24, 2, 0, ""},
        {5.98e24, 2, 8, ""},
    };
    for (const Case& c : cases) {
        LStr255 out("old");
        FormatMass(c.kilograms, c.decimals, out, c.unit);
        EXPECT_EQ(Text(out), c.expected) << c.kilograms << " kg, unit " << int(c.unit);
    }
}

TEST_F(DistanceFormatTest, ReduceDecimalsForSize)
{
    struct Case {
        double value;
        int32_t decimals;
        int32_t expected;
    } cases[] = {{9.99, 2, 2}, {10, 2, 1}, {99.9, 2, 1}, {100, 2, 0},
                 {150, 1, 0},  {NAN, 2, 0}, {-500, 2, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(ReduceDecimalsForSize(c.value, c.decimals), c.expected) << c.value;
}

}  // namespace

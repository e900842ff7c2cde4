// Random numbers, ramps, polynomials, multiple angles and sexagesimal splits.

#include "math/NumericFunctions.h"
#include "math/AngleMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using nc::kPi;
using nc::kRadiansPerDegree;

TEST(NumericFunctions, RandomSequenceIsTheCallers)
{
    uint32_t state = 0;
    EXPECT_EQ(NextRandom(&state), 1013904223.0 / 4294967295.0);
    EXPECT_EQ(state, 1013904223u);
    state = 1;
    NextRandom(&state);
    EXPECT_EQ(state, 1015568748u);
}

TEST(NumericFunctions, RampsAndPolynomials)
{
    EXPECT_EQ(LinearStep(1, 3, 2), 0.5);
    EXPECT_EQ(LinearStep(1, 1, 1), 0.0);
    EXPECT_EQ(LinearStep(1, 1, 1.5), 1.0);
    const double coefficients[] = {1, 2, 3};
    EXPECT_EQ(EvaluatePolynomial(coefficients, 0, 5), 1.0);
    EXPECT_EQ(EvaluatePolynomial(coefficients, 2, 2), 17.0);
    EXPECT_EQ(Min4(3, -1, 2, 0), -1.0);
    EXPECT_EQ(Max4(3, -1, 2, 7), 7.0);
}

TEST(NumericFunctions, SinCosMultiples)
{
    double sines[4] = {42, 0, 0, 0}, cosines[4] = {42, 0, 0, 0};
    SinCosMultiples(kPi / 2, 3, sines, cosines);
    const double expectedSines[] = {42, 1, 0, -1}, expectedCosines[] = {42, 0, -1, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(sines[k], expectedSines[k], 1e-15);
        EXPECT_NEAR(cosines[k], expectedCosines[k], 1e-15);
    }
    double one[1] = {5}, other[1] = {6};
    SinCosMultiples(1.0, 0, one, other); // nothing written past the caller's array
    EXPECT_EQ(one[0], 5);
    EXPECT_EQ(other[0], 6);
}

TEST(NumericFunctions, SplitDegrees)
{
    struct Case
    {
        double degrees;
        int d, m, s;
    };
    const Case cases[] = {
        {-10.5, -10, 30, 0}, {-0.5, 0, -30, 0}, {10.9999999, 11, 0, 0},
        {12.5, 12, 30, 0},   {0.0, 0, 0, 0},    {100.258, 100, 15, 28},
        // Exact whole seconds survive the trip through radians.
        {1.0 + 2.0 / 60 + 3.0 / 3600, 1, 2, 3}, {-(45.0 + 59.0 / 60 + 59.0 / 3600), -45, 59, 59},
        {23.0 + 26.0 / 60 + 21.0 / 3600, 23, 26, 21},
    };
    for (const Case& c : cases) {
        int32_t d, m, s;
        SplitDegreesDMS(c.degrees * kRadiansPerDegree, d, m, s);
        EXPECT_EQ(d, c.d) << c.degrees;
        EXPECT_EQ(m, c.m) << c.degrees;
        EXPECT_EQ(s, c.s) << c.degrees;
    }
}

TEST(NumericFunctions, SplitHoursCarriesAndWraps)
{
    struct Case
    {
        double hours;
        int h, m, s, t;
    };
    const Case cases[] = {
        {12.0, 12, 0, 0, 0},
        {12 + 59 / 60.0 + 59.995 / 3600, 13, 0, 0, 0}, // never 59 minutes 60 seconds
        {1 + 2 / 60.0 + 3.45 / 3600, 1, 2, 3, 4},
        {-1.0, 23, 0, 0, 0},
        {23 + 59 / 60.0 + 59.96 / 3600, 23, 59, 59, 9},
    };
    for (const Case& c : cases) {
        int32_t h, m, s, t;
        SplitHoursHMS(c.hours * kPi / 12, h, m, s, t);
        EXPECT_EQ(h, c.h) << c.hours;
        EXPECT_EQ(m, c.m) << c.hours;
        EXPECT_EQ(s, c.s) << c.hours;
        EXPECT_EQ(t, c.t) << c.hours;
    }
    int32_t h, m, s, t;
    EXPECT_DOUBLE_EQ(SplitHoursHMS(kPi, h, m, s, t), 12.0);
    SplitHoursHMS(2 * kPi - 1e-8, h, m, s, t); // just below a full turn reads 0 h, not 24 h
    EXPECT_EQ(h, 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 0);
}

} // namespace

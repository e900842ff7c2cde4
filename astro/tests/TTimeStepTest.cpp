// Time steps: scaled rates, the notches of rates and calendar steps, equality.

#include "astro/TTimeStep.h"

#include "astro/tests/AstroTestResources.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeStep, ScaledRates)
{
    astro_test::ResourceScope resources;
    struct Case
    {
        double secondsPerSecond, multiplier, unitValue;
    };
    const Case cases[] = {{0.5, 1, 1},       {999.5, 999.5, 1}, {1000, 1, 1000},
                          {1500, 1.5, 1000}, {2e6, 2, 1e6},     {5e12, 999, 1e9}};
    for (const Case& c : cases) {
        TTimeStep step;
        step.SetScaledMultiplier(c.secondsPerSecond);
        EXPECT_TRUE(step.mIsRate);
        EXPECT_DOUBLE_EQ(step.mMultiplier, c.multiplier) << c.secondsPerSecond;
        EXPECT_EQ(step.mValue, c.unitValue) << c.secondsPerSecond;
    }
    TTimeStep step;
    step.SetScaledMultiplier(1000);
    EXPECT_EQ(step.mName.ToStdString(), "thousand seconds per second");

    step.SetScaledMultiplier(999);
    step.Increase();
    EXPECT_DOUBLE_EQ(step.mMultiplier, 1.0989);
    EXPECT_EQ(step.mValue, 1000);
    step.SetScaledMultiplier(1);
    step.Decrease();
    EXPECT_EQ(step.mMultiplier, 1);
    EXPECT_EQ(step.mValue, 1);
}

TEST(TimeStep, CalendarLadder)
{
    struct Case
    {
        double from;
        bool up;
        double to;
    };
    const Case cases[] = {{19, true, 20},    {20, true, 30},    {190, true, 200},  {200, true, 300},
                          {950, true, 999},  {999, true, 999},  {20, false, 19},   {30, false, 20},
                          {300, false, 200}, {999, false, 899}, {299, false, 289}, {1, false, 1}};
    for (const Case& c : cases) {
        TTimeStep step;
        step.mValue = 1.0 / 1440;
        step.mMultiplier = c.from;
        c.up ? step.Increase() : step.Decrease();
        EXPECT_EQ(step.mMultiplier, c.to) << c.from << (c.up ? " up" : " down");
    }
}

TEST(TimeStep, EqualityIgnoresTheRateFlag)
{
    TTimeStep a;
    a.mValue = 1;
    a.mMultiplier = 3;
    a.mName = LStr255("minutes");
    TTimeStep b(a);
    b.mIsRate = true;
    EXPECT_TRUE(a == b);
    b.mName = LStr255("Minutes");
    EXPECT_FALSE(a == b);
    const auto copy = a.Clone();
    EXPECT_TRUE(*copy == a);
}

} // namespace

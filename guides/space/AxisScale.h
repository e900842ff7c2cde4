#pragma once
// The distance scale of the spatial axes: for a half-length H (AU) the three tick distances of 1,
// 2 or 5 times a power of ten, each the largest such below half the one before, in AU or, for H
// above 10000 AU, in light-years; their decimals (2 below 1, 1 below 10, else 0, in the unit
// shown) and whether the third gets a text (5 s3 > H). H that is not a positive finite number
// gives no scale.

#include <cstdint>

struct AxisScale {
    static constexpr double kLightYearsPerAU = 1.581284301127236e-05;
    static constexpr double kMetresPerAU = 149597870660.0;
    static constexpr double kLightYearSwitch = 10000.0;

    bool valid = false;
    double unit = 1.0;        // display units per AU
    double steps[3] = {};     // AU, the largest first
    int32_t decimals[3] = {};
    bool thirdText = false;
};

AxisScale ComputeAxisScale(double halfLength);
// The decimals of a distance label: 2 below 1 AU, else 1.
int32_t PositionLabelDecimals(double distance);

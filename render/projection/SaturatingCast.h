#pragma once
// Float-to-integer conversions that never leave the target range: the value is clamped in
// floating point first, and a value that is not a number becomes the given stand-in, so a
// computation that met a negative square root or logarithm cannot turn into undefined behaviour.

#include "math/WholeNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Truncates toward zero into [low, high]; NaN gives nanValue.
inline int32_t SaturatingTrunc(double value, int32_t low, int32_t high, int32_t nanValue)
{
    if (std::isnan(value))
        return nanValue;
    return std::clamp(TruncateToWhole<int32_t>(value), low, high);
}

// Rounds to the nearest whole number (halves away from zero) into [low, high]; NaN gives nanValue.
inline int32_t SaturatingRound(double value, int32_t low, int32_t high, int32_t nanValue)
{
    if (std::isnan(value))
        return nanValue;
    return SaturatingTrunc(std::round(value), low, high, nanValue);
}

// Window coordinates held in 32 bits stay within +-2^30 so that the difference of two of them
// still fits; a point that is not a number lies far off the window's top left.
inline constexpr int32_t kWindowLongLimit = 1073741823;

inline int32_t WindowLongFromDouble(double value)
{
    return SaturatingTrunc(value, -kWindowLongLimit, kWindowLongLimit, -kWindowLongLimit);
}

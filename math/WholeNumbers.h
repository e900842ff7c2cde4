#pragma once
// The one conversion from a floating-point value to a whole number: truncation toward zero,
// values beyond the target's range saturated to its ends, and a value that is not a number read
// as a stand-in the caller names (0 unless told), so no conversion is ever undefined behaviour.

#include <cstdint>
#include <limits>

template <class Whole>
constexpr Whole TruncateToWhole(double value, Whole nanValue = 0)
{
    static_assert(std::numeric_limits<Whole>::is_integer);
    if (value != value)
        return nanValue;
    constexpr double low = double(std::numeric_limits<Whole>::min());
    // The largest value is not always exact as a double (2^63 - 1 rounds up to 2^63), so compare
    // against the first value past the range.
    constexpr double pastHigh = double(std::numeric_limits<Whole>::max() / 2 + 1) * 2.0;
    if (value <= low)
        return std::numeric_limits<Whole>::min();
    if (value >= pastHigh)
        return std::numeric_limits<Whole>::max();
    return Whole(value);
}

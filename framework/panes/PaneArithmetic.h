#pragma once
// Saturating whole-number steps of pane geometry: frames and scroll distances stop at the ends of
// their range instead of wrapping.

#include <algorithm>
#include <cstdint>

inline int16_t SaturateTo16(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

inline int32_t SaturateTo32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

inline int16_t SaturatingAdd16(int16_t a, int16_t b) { return SaturateTo16(int64_t(a) + b); }

inline int32_t SaturatingAdd32(int32_t a, int32_t b) { return SaturateTo32(int64_t(a) + b); }

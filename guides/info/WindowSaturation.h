#pragma once
// Window arithmetic of the information column is done in 32 bits and held to the 16-bit window
// range, so a huge print scale or font cannot wrap a line to the other side of the page.

#include <algorithm>
#include <cstdint>

constexpr int16_t SaturateWindow(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, -32767, 32767));
}

// Bounds, scales and distances.

#include "foundation/text/Clamps.h"

#include "platform/quicktime/QuickDraw.h"

#include "math/Points.h"

#include <cmath>
#include <cstring>

void ClampDouble(double* value, double min, double max)
{
    if (std::isnan(*value))
        *value = (min + max) / 2.0;
    if (*value < min)
        *value = min;
    if (*value > max)
        *value = max;
}

void ClampFloat(float* value, float min, float max)
{
    if (std::isnan(*value))
        *value = float((double(min) + double(max)) / 2.0);
    if (*value < min)
        *value = min;
    if (*value > max)
        *value = max;
}

int32_t Clamp(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        value = min;
    if (value > max)
        value = max;
    return value;
}

uint16_t MaxOfThree(uint16_t a, uint16_t b, uint16_t c)
{
    uint16_t largest = a > b ? a : b;
    return largest > c ? largest : c;
}

uint32_t NextPowerOfTwo(uint32_t value)
{
    if ((value & (~value + 1)) == value)
        return value;
    int bits = 0;
    for (uint32_t rest = value; rest != 0; rest >>= 1)
        ++bits;
    return bits >= 32 ? 0 : uint32_t(1) << bits;
}

// Both mappings go through 10^L with L = log10(hi / lo) so that a zero or opposite-signed bound
// gives NaN (and so the midpoint) instead of a value stuck at one end.
double LogScaleToValue(double t, double lo, double hi)
{
    if (lo == hi)
        return lo;
    ClampDouble(&t, 0.0, 1.0);
    double decades = std::log10(hi / lo);
    double value = (lo / std::pow(10.0, decades)) * std::pow(10.0, decades * (t + 1.0));
    ClampDouble(&value, std::fmin(lo, hi), std::fmax(lo, hi));
    return value;
}

double ValueToLogScale(double value, double lo, double hi)
{
    if (lo == hi)
        return 0.5;
    ClampDouble(&value, std::fmin(lo, hi), std::fmax(lo, hi));
    double decades = std::log10(hi / lo);
    double t = std::log10(value / lo) / decades;
    ClampDouble(&t, 0.0, 1.0);
    return t;
}

double PointDistance(const TPoint16& a, const TPoint16& b)
{
    double dv = double(a.v) - double(b.v);
    double dh = double(a.h) - double(b.h);
    return std::sqrt(dv * dv + dh * dh);
}

double FPointDistance(const FPoint& a, const FPoint& b)
{
    double dv = double(a.v) - double(b.v);
    double dh = double(a.h) - double(b.h);
    return std::sqrt(dv * dv + dh * dh);
}

void ClearBytes(void* address, size_t byteCount)
{
    if (address != nullptr && byteCount > 0)
        std::memset(address, 0, byteCount);
}

int32_t PixMapDataSize(PixMap** map)
{
    if (map == nullptr || *map == nullptr)
        return 0;
    const PixMap& pixels = **map;
    const int64_t rows = int64_t(pixels.bounds.bottom) - pixels.bounds.top;
    if (rows <= 0)
        return 0;
    const int64_t bytes = int64_t(PixMapRowBytes(pixels)) * rows;
    return bytes > INT32_MAX ? INT32_MAX : int32_t(bytes);
}

char* PixMapBaseAddress(PixMap** map) { return GetPixBaseAddr(map); }

void ConvertRectPoints(TRect16& rect)
{
    Point topLeft = {rect.top, rect.left};
    Point bottomRight = {rect.bottom, rect.right};
    LocalToGlobal(&topLeft);
    LocalToGlobal(&bottomRight);
    rect.top = topLeft.v;
    rect.left = topLeft.h;
    rect.bottom = bottomRight.v;
    rect.right = bottomRight.h;
}

// Random numbers, ramps, polynomials and sexagesimal splitting.

#include "math/NumericFunctions.h"

#include "math/AngleMath.h"
#include "math/WholeNumbers.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kRandomScale = 1.0 / 4294967295.0;

// Truncation toward zero into the 16-bit range the parts are kept in.
int32_t WholePart16(double value)
{
    return TruncateToWhole<int16_t>(value);
}
} // namespace

double NextRandom(uint32_t* state)
{
    *state = *state * 1664525u + 1013904223u;
    return double(*state) * kRandomScale;
}

double LinearStep(double low, double high, double x)
{
    if (x <= low)
        return 0.0;
    if (x >= high)
        return 1.0;
    return (x - low) / (high - low);
}

double Min4(double a, double b, double c, double d)
{
    return std::min(std::min(a, b), std::min(c, d));
}

double Max4(double a, double b, double c, double d)
{
    return std::max(std::max(a, b), std::max(c, d));
}

double EvaluatePolynomial(const double* coefficients, int16_t degree, double x)
{
    if (degree < 0)
        return 0.0;
    double result = coefficients[degree];
    for (int i = degree - 1; i >= 0; --i)
        result = result * x + coefficients[i];
    return result;
}

void SinCosMultiples(double x, int16_t count, double* sines, double* cosines)
{
    if (count < 1)
        return;
    const double s = std::sin(x);
    const double c = std::cos(x);
    sines[1] = s;
    cosines[1] = c;
    for (int k = 2; k <= count; ++k) {
        sines[k] = s * cosines[k - 1] + c * sines[k - 1];
        cosines[k] = c * cosines[k - 1] - s * sines[k - 1];
    }
}

void SplitDegreesDMS(double angle, int32_t& outDegrees, int32_t& outMinutes, int32_t& outSeconds)
{
    const double g = angle * nc::kDegreesPerRadian;
    const double e = angle < 0.0 ? -1e-6 : 1e-6;
    const int32_t d = WholePart16(g + e);
    int32_t m = WholePart16((g - d) * 60.0 + e);
    // The seconds get the same nudge as the minutes: an exact 1° 02' 03" stored in radians
    // comes back a hair under 3". The nudge is far below a minute's, so it never makes 60.
    int32_t s = WholePart16((g - (d + m / 60.0)) * 3600.0 + e);
    if (d < 0) {
        m = -m;
        s = -s;
    }
    outDegrees = d;
    outMinutes = m;
    outSeconds = s;
}

double SplitHoursHMS(double angle, int32_t& outHours, int32_t& outMinutes, int32_t& outSeconds,
                     int32_t& outTenths)
{
    const double h = NormalizeAngle(angle) * 24.0 / nc::kTwoPi;
    // One truncation to whole tenths of a second, then an exact carry through the units.
    constexpr int64_t kTenthsPerDay = 24LL * 36000;
    int64_t tenths = std::isfinite(h) ? int64_t(h * 36000.0 + 0.1) : 0;
    if (tenths >= kTenthsPerDay || tenths < 0)
        tenths = 0;
    outHours = int32_t(tenths / 36000);
    outMinutes = int32_t(tenths / 600 % 60);
    outSeconds = int32_t(tenths / 10 % 60);
    outTenths = int32_t(tenths % 10);
    return h;
}

void SplitDegreesMinutesSeconds(double angle, int16_t& outDegrees, int16_t& outMinutes,
                                int16_t& outSeconds)
{
    int32_t d, m, s;
    SplitDegreesDMS(angle, d, m, s);
    outDegrees = int16_t(d);
    outMinutes = int16_t(m);
    outSeconds = int16_t(s);
}

double SplitHoursMinutesSeconds(double angle, int16_t& outHours, int16_t& outMinutes,
                                int16_t& outSeconds, int16_t& outTenths)
{
    int32_t h, m, s, t;
    const double hours = SplitHoursHMS(angle, h, m, s, t);
    outHours = int16_t(h);
    outMinutes = int16_t(m);
    outSeconds = int16_t(s);
    outTenths = int16_t(t);
    return hours;
}

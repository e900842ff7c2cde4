#include "bodies/dynamic/TDynamicGoffinPlanet.h"

#include "bodies/dynamic/BodySituation.h"
#include "bodies/dynamic/TDynamicChaprontPlanet.h"
#include "bodies/planets/TStaticGoffinPlanet.h"
#include "astro/TTime.h"
#include "math/AngleMath.h"
#include "platform/powerplant/LException.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t kThresholds[4] = {600, 250, 50, 0};
constexpr double kDegrees = nc::kRadiansPerDegree;

struct SinCos {
    double s = 0.0;
    double c = 1.0;
};

// sin and cos of k x for k = 0..count by angle addition.
void Multiples(double x, int32_t count, SinCos* out)
{
    out[0] = SinCos{0.0, 1.0};
    const SinCos one{std::sin(x), std::cos(x)};
    for (int32_t k = 1; k <= count; ++k)
        out[k] = SinCos{out[k - 1].s * one.c + out[k - 1].c * one.s,
                        out[k - 1].c * one.c - out[k - 1].s * one.s};
}

// Adds (multiple k, possibly negative) of the tabulated angle to (s, c).
void AddMultiple(SinCos& sum, const SinCos* table, int32_t k, int32_t limit)
{
    if (k == 0)
        return;
    const int32_t n = k < 0 ? -k : k;
    if (n > limit)
        return;
    const double s = k < 0 ? -table[n].s : table[n].s;
    const double c = table[n].c;
    sum = SinCos{sum.s * c + sum.c * s, sum.c * c - sum.s * s};
}

} // namespace

int32_t ChooseLunarLevel(int32_t arcseconds)
{
    for (int32_t level = 0; level < 4; ++level) {
        if (kThresholds[level] <= arcseconds)
            return level;
    }
    return 3;
}

bool TDynamicGoffinPlanet::HasSeries()
{
    auto* pluto = dynamic_cast<TStaticGoffinPlanet*>(mDescription);
    if (pluto == nullptr || mSeriesRefused)
        return false;
    try {
        return pluto->GetSeriesData() != nullptr;
    } catch (const LException&) {
        mSeriesRefused = true;
        return false;
    }
}

void TDynamicGoffinPlanet::ChooseSeriesLevel(double accuracy)
{
    const int32_t level = ChooseLunarLevel(AccuracyInArcseconds(accuracy));
    mOrbitAccuracy = kThresholds[level] * kRadiansPerArcsecond;
    mSeriesAccuracy = accuracy;
    const auto* pluto = dynamic_cast<const TStaticGoffinPlanet*>(mDescription);
    mSavedCount = pluto != nullptr ? pluto->GetLevelCount(level) : kPlutoTermCount;
    if (mSavedCount > kPlutoTermCount)
        mSavedCount = kPlutoTermCount;
}

void TDynamicGoffinPlanet::ComputeOrbitPosition()
{
    auto* pluto = dynamic_cast<TStaticGoffinPlanet*>(mDescription);
    if (pluto == nullptr)
        return;
    const unsigned char* block = reinterpret_cast<const unsigned char*>(*pluto->GetSeriesData());
    const double T = mComputedTime;
    const double P = (238.96 + 144.96 * T) * kDegrees;
    const double S = (50.08 + 1222.1138 * T) * kDegrees;
    const double J = (34.35 + 3034.9057 * T) * kDegrees;
    SinCos p[7], s[3], j[4];
    Multiples(P, 6, p);
    const int32_t sLimit = mSavedCount >= 6 ? 2 : 0;
    const int32_t jLimit = mSavedCount >= 14 ? 3 : 0;
    Multiples(S, 2, s);
    Multiples(J, 3, j);

    double sumL = 0.0, sumB = 0.0, sumR = 0.0;
    for (int32_t n = mCurrentCount; n < mSavedCount; ++n) {
        int16_t m[3];
        std::memcpy(m, block + 6 * n, sizeof m);
        double c[6];
        std::memcpy(c, block + kPlutoCoefficientsOffset + 48 * n, sizeof c);
        SinCos angle;
        AddMultiple(angle, j, m[0], jLimit);
        AddMultiple(angle, s, m[1], sLimit);
        AddMultiple(angle, p, m[2], 6);
        sumL += c[0] * angle.s + c[1] * angle.c;
        sumB += c[2] * angle.s + c[3] * angle.c;
        sumR += c[4] * angle.s + c[5] * angle.c;
    }
    mCurrentCount = mSavedCount;
    if (mOrbitPlanePosition.radius < 5.0) {
        mOrbitPlanePosition.longitude = (238.956785 + 144.96 * T + sumL * 1e-6) * kDegrees;
        mOrbitPlanePosition.latitude = (sumB * 1e-6 - 3.908202) * kDegrees;
        mOrbitPlanePosition.radius = 40.7247248 + sumR * 1e-7;
    } else {
        mOrbitPlanePosition.longitude += sumL * 1e-6 * kDegrees;
        mOrbitPlanePosition.latitude += sumB * 1e-6 * kDegrees;
        mOrbitPlanePosition.radius += sumR * 1e-7;
    }
    mOrbitPlanePosition.longitude = NormalizeAngle(mOrbitPlanePosition.longitude);
    CountComputation();
}

void TDynamicGoffinPlanet::UpdateOrbitPosition()
{
    const TCartesian v(mOrbitPlanePosition);
    TMatrix k;
    k.SetAxisRotation(-0.4090926292045318, 2);
    TCartesian equatorial;
    equatorial.SetRotated(k, v);
    TMatrix precession;
    if (mSituation != nullptr)
        mSituation->GetTime().GetPrecessionMatrix(precession, false);
    mRelativePosition.SetRotated(precession, equatorial);
}

#include "bodies/dynamic/TDynamicChaprontPlanet.h"

#include "bodies/builder/SeriesTables.h"
#include "bodies/planets/TStaticChaprontPlanet.h"
#include "math/AngleMath.h"

#include <cmath>

namespace {

constexpr int32_t kThresholds[4] = {600, 250, 50, 0};
constexpr double kDegrees = nc::kRadiansPerDegree;

// Fractional part of angle / 360 (sign kept) times 360, in radians.
double Reduce(double degrees)
{
    return std::fmod(degrees, 360.0) * kDegrees;
}

// The book's latitude table: the planet data file keeps its own form of row 59 (F = +1); the
// published table has F = -1 there, which fits the Moon better.
int16_t LatitudeF(int32_t row)
{
    return row == 58 ? int16_t(-1) : kMoonLatitudeTerms[row].f;
}

} // namespace

TMoonPosition MoonGeocentricPosition(double T, int32_t terms)
{
    const int32_t count = terms < 0 ? 0 : (terms > 60 ? 60 : terms);
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    const double Lp = Reduce(218.3164591 + 481267.88134236 * T - 0.0013268 * T2 + T3 / 538841.0 -
                             T4 / 65194000.0);
    const double D = Reduce(297.8502042 + 445267.1115168 * T - 0.00163 * T2 + T3 / 545868.0 -
                            T4 / 113065000.0);
    const double M = Reduce(357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0);
    const double Mp = Reduce(134.9634114 + 477198.8676313 * T + 0.008997 * T2 + T3 / 69699.0 -
                             T4 / 14712000.0);
    const double F = Reduce(93.2720993 + 483202.0175273 * T - 0.0034029 * T2 - T3 / 3526000.0 +
                            T4 / 863310000.0);
    const double A1 = Reduce(119.75 + 131.849 * T);
    const double A2 = Reduce(53.09 + 479264.29 * T);
    const double A3 = Reduce(313.45 + 481266.484 * T);
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;
    const double E2 = E * E;

    TMoonPosition out;
    for (int32_t row = 0; row < count; ++row) {
        const MoonLongitudeTerm& term = kMoonLongitudeTerms[row];
        const double argument = term.d * D + term.m * M + term.mPrime * Mp + term.f * F;
        const int32_t m = term.m < 0 ? -term.m : term.m;
        const double e = m == 0 ? 1.0 : (m == 1 ? E : E2);
        if (term.longitude != 0)
            out.sumL += term.longitude * e * std::sin(argument);
        if (term.distance != 0)
            out.sumR += term.distance * e * std::cos(argument);
    }
    for (int32_t row = 0; row < count; ++row) {
        const MoonLatitudeTerm& term = kMoonLatitudeTerms[row];
        const double argument = term.d * D + term.m * M + term.mPrime * Mp + LatitudeF(row) * F;
        const int32_t m = term.m < 0 ? -term.m : term.m;
        const double e = m == 0 ? 1.0 : (m == 1 ? E : E2);
        out.sumB += term.latitude * e * std::sin(argument);
    }
    out.sumL += 3958.0 * std::sin(A1) + 1962.0 * std::sin(Lp - F) + 318.0 * std::sin(A2);
    out.sumB += -2235.0 * std::sin(Lp) + 382.0 * std::sin(A3) + 175.0 * std::sin(A1 - F) +
                175.0 * std::sin(A1 + F) + 127.0 * std::sin(Lp - Mp) - 115.0 * std::sin(Lp + Mp);

    double longitude = Lp / kDegrees + out.sumL * 1e-6;
    longitude = std::fmod(longitude, 360.0);
    if (longitude < 0.0)
        longitude += 360.0;
    out.longitude = longitude;
    out.latitude = out.sumB * 1e-6;
    out.distance = 385000.56 + out.sumR * 1e-3;
    return out;
}

void TDynamicChaprontPlanet::ChooseSeriesLevel(double accuracy)
{
    const int32_t level = ChooseLunarLevel(AccuracyInArcseconds(accuracy));
    mChosenLevel = level;
    mOrbitAccuracy = kThresholds[level] * kRadiansPerArcsecond;
    mSeriesAccuracy = accuracy;
    const auto* moon = dynamic_cast<const TStaticChaprontPlanet*>(mDescription);
    mSavedLevel = moon != nullptr ? moon->GetLevelCount(level) : kMoonTermCount;
}

void TDynamicChaprontPlanet::ComputeOrbitPosition()
{
    ComputeMoonPosition(mComputedTime);
}

void TDynamicChaprontPlanet::ComputeMoonPosition(double t)
{
    // A coarse request sums only the leading terms its level keeps (and reports that level's
    // accuracy); the full tables give 0.01".
    const int32_t terms = mSavedLevel > 0 ? mSavedLevel : kMoonTermCount;
    const TMoonPosition moon = MoonGeocentricPosition(t, terms);
    mOrbitPlanePosition = TPolar(moon.longitude * kDegrees, moon.latitude * kDegrees,
                                 moon.distance * 6.68458712405579e-9);
    if (terms >= kMoonTermCount)
        mOrbitAccuracy = 4.84813681109536e-8;
    CountComputation();
}

// The phase quantities of a body lit by the Sun and seen from its parent: the elongation in
// ecliptic longitude, the Moon's age, the phase names and the search for a principal phase.

#include "bodies/dynamic/BodySituation.h"
#include "bodies/dynamic/TDynamicChaprontPlanet.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/dynamic/TDynamicVSOP87Planet.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "foundation/strings/LString.h"
#include "math/AngleMath.h"

#include <cmath>

namespace {

constexpr double kSynodicMonthDays = 29.530588853;
constexpr double kPhaseLimits[8] = {
    0.10638435519278985, 1.4644119716021067, 1.6771806819876864, 3.0352082983970035,
    3.2479770087825828,  4.6060046251919,    4.81877333557748,   6.176800951986796};
constexpr int16_t kPhaseNames = 10061;

// The elongation of (s, m): both ecliptic, flattened to the ecliptic plane.
double FlatElongation(TCartesian s, TCartesian m)
{
    s.z = 0.0;
    m.z = 0.0;
    s.Normalize();
    m.Normalize();
    TCartesian c;
    c.SetCross(s, m);
    double k = c.Length();
    if (c.z < 0.0)
        k = -k;
    const double result = Atan2Positive(k, s.Dot(m));
    return std::isfinite(result) ? result : 0.0;
}

} // namespace

double TDynamicPlanet::GetSunElongation()
{
    if (mLocalizer == nullptr)
        return 0.0;
    UpdateApparentPosition(0.0);
    TCartesian s;
    SubtractVectors(s, mRelativePosition, mAbsolutePosition);
    TCartesian m = mRelativePosition;
    mLocalizer->EquatorialOfDateToEcliptic(s);
    mLocalizer->EquatorialOfDateToEcliptic(m);
    return FlatElongation(s, m);
}

double TDynamicPlanet::GetLunarAge()
{
    return GetSunElongation() / nc::kTwoPi * kSynodicMonthDays;
}

int32_t TDynamicPlanet::GetPhaseIndex(double x)
{
    for (int32_t index = 0; index < 8; ++index) {
        if (x < kPhaseLimits[index])
            return index;
    }
    return 0;
}

int32_t TDynamicPlanet::GetLunarPhaseName(bool withAge, LString& outText)
{
    const double elongation = GetSunElongation();
    const int32_t index = GetPhaseIndex(elongation);
    LStr255 name;
    name.AssignIndexedString(kPhaseNames, int16_t(index + 1));
    if (!withAge) {
        outText = name;
        return index;
    }
    outText.AssignIndexedString(kPhaseNames, 17);
    outText.ReplaceParameter(1, name);
    LStr255 age;
    age.AssignFloat(elongation / nc::kTwoPi * kSynodicMonthDays, 1, 2);
    outText.ReplaceParameter(2, age);
    return index;
}

double TDynamicPlanet::GetSunElongationAt(double julianDate)
{
    // Evaluated on a private time: the situation's time, its listeners and the bodies' stamps
    // are left alone. The body's and its parent's theories give the ecliptic longitudes of date.
    TDynamicPlanet* parent = GetParentBody();
    auto* moon = dynamic_cast<TDynamicChaprontPlanet*>(this);
    auto* parentSeries =
        parent != nullptr ? dynamic_cast<TStaticVSOP87Planet*>(parent->mDescription) : nullptr;
    if (moon == nullptr || parentSeries == nullptr || !std::isfinite(julianDate))
        return 0.0;
    TTime time;
    time.SetJulianDate(julianDate);
    const double T = time.GetCenturiesTT();
    TPolar earth;
    if (!EvaluateVSOP87Series(*parentSeries, T, 4, 0, earth))
        return 0.0;
    TMoonPosition position = MoonGeocentricPosition(T);
    // The Moon is seen as it was a light time earlier.
    const double lightTime = GetLightTime(position.distance / 149597870.66);
    position = MoonGeocentricPosition(T - lightTime);
    const TCartesian s = TCartesian(TPolar(earth.longitude + nc::kPi, -earth.latitude, 1.0));
    const TCartesian m = TCartesian(TPolar(position.longitude * nc::kRadiansPerDegree,
                                           position.latitude * nc::kRadiansPerDegree, 1.0));
    return FlatElongation(s, m);
}

double TDynamicPlanet::FindPhaseTime(double julianDate, int32_t phaseIndex)
{
    if (phaseIndex != 0 && phaseIndex != 2 && phaseIndex != 4 && phaseIndex != 6)
        return -1.0;
    if (!std::isfinite(julianDate))
        return -1.0;
    const double target = phaseIndex * nc::kHalfPi;
    if (GetPhaseIndex(GetSunElongationAt(julianDate)) != phaseIndex)
        return -1.0;
    constexpr double kStep = 1.0 / 720.0;
    const auto difference = [&](double t) {
        const double elongation = GetSunElongationAt(t);
        double d = std::fabs(target - elongation);
        // The new moon lies at 0 and at 2 pi alike.
        if (phaseIndex == 0)
            d = std::min(d, std::fabs(nc::kTwoPi - elongation));
        return d;
    };
    double result = -1.0;
    double best = nc::kTwoPi;
    double previous = nc::kTwoPi;
    bool finished = false;
    for (int32_t step = 0; step < 433 && !finished; ++step) {
        const double t = julianDate - step * kStep;
        if (!(t > julianDate - 0.6))
            break;
        const double d = difference(t);
        if (d > previous)
            break;
        if (d < best) {
            best = d;
            result = t;
            finished = d <= 0.0001;
        }
        previous = d;
    }
    for (int32_t step = 0; step < 433 && !finished; ++step) {
        const double t = julianDate + step * kStep;
        if (!(t < julianDate + 0.6))
            break;
        const double d = difference(t);
        if (d < best) {
            best = d;
            result = t;
            finished = d <= 0.0001;
        }
    }
    return result;
}

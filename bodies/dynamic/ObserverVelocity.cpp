#include "bodies/dynamic/ObserverVelocity.h"

#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/dynamic/TDynamicVSOP87Planet.h"
#include "bodies/planets/TStaticVSOP87Planet.h"
#include "astro/TTime.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"

namespace {

constexpr double kDaysPerCentury = 36525.0;
// Half the span of the central difference: two minutes, far below every period that matters.
constexpr double kHalfStepDays = 1.0 / 720.0;
constexpr int32_t kFullSeries = 4;
constexpr int32_t kCoarseSeries = 1;
constexpr int32_t kWholeSpan = 2;

TStaticVSOP87Planet* SeriesOf(TDynamicPlanet* body)
{
    return body != nullptr ? dynamic_cast<TStaticVSOP87Planet*>(body->GetStaticPlanet()) : nullptr;
}

// The heliocentric velocity (AU per day, mean ecliptic of date) from the series at the level.
bool SeriesVelocity(TStaticVSOP87Planet& planet, double centuriesTT, int32_t level, TCartesian& out)
{
    const double h = kHalfStepDays / kDaysPerCentury;
    TPolar before, after;
    if (!EvaluateVSOP87Series(planet, centuriesTT - h, level, kWholeSpan, before) ||
        !EvaluateVSOP87Series(planet, centuriesTT + h, level, kWholeSpan, after))
        return false;
    const TCartesian a(before), b(after);
    const double perDay = 1.0 / (2.0 * kHalfStepDays);
    out = TCartesian((b.x - a.x) * perDay, (b.y - a.y) * perDay, (b.z - a.z) * perDay);
    return true;
}

TDynamicPlanet* RootOf(TDynamicPlanet* body)
{
    while (body->GetParentBody() != nullptr)
        body = body->GetParentBody();
    return body;
}

// The Sun's velocity about the barycentre (mean ecliptic of date): the giant planets' momenta,
// each from a coarse series, against the Sun's mass.
TCartesian SunVelocity(TDynamicPlanet* root, double centuriesTT)
{
    struct Giant {
        int32_t identifier;
        double sunMassRatio; // the Sun's mass over the planet's (with its moons)
    };
    static constexpr Giant kGiants[] = {{9, 1047.348644}, {17, 3497.9018}, {28, 22902.98}, {34, 19412.24}};
    TCartesian momentum;
    double mass = 1.0;
    for (const Giant& giant : kGiants) {
        TStaticVSOP87Planet* series = SeriesOf(root->FindDynamicByID(giant.identifier));
        TCartesian v;
        if (series == nullptr || !SeriesVelocity(*series, centuriesTT, kCoarseSeries, v))
            continue;
        const double m = 1.0 / giant.sunMassRatio;
        momentum = TCartesian(momentum.x + m * v.x, momentum.y + m * v.y, momentum.z + m * v.z);
        mass += m;
    }
    return TCartesian(-momentum.x / mass, -momentum.y / mass, -momentum.z / mass);
}

} // namespace

bool ComputeBarycentricVelocity(TDynamicPlanet* body, TTime& time, TCartesian& outVelocity)
{
    outVelocity = TCartesian();
    if (body == nullptr)
        return false;
    const double t = time.GetCenturiesTT();
    TCartesian ecliptic;
    TDynamicPlanet* seriesBody = body;
    while (seriesBody != nullptr && SeriesOf(seriesBody) == nullptr)
        seriesBody = seriesBody->GetParentBody();
    // The Sun itself (or a body of its own without a series) moves with the Sun.
    if (seriesBody != nullptr && !SeriesVelocity(*SeriesOf(seriesBody), t, kFullSeries, ecliptic))
        return false;
    if (seriesBody == nullptr && body->GetParentBody() != nullptr)
        return false;
    const TCartesian sun = SunVelocity(RootOf(body), t);
    ecliptic = TCartesian(ecliptic.x + sun.x, ecliptic.y + sun.y, ecliptic.z + sun.z);
    // Mean ecliptic of date to the true equator of date, then to J2000.
    TMatrix toEquator, toJ2000;
    time.GetEclipticMatrix(toEquator);
    time.GetPrecessionMatrix(toJ2000, true);
    TCartesian equator;
    equator.SetRotated(toEquator, ecliptic);
    outVelocity.SetRotated(toJ2000, equator);
    return true;
}

#include "bodies/dynamic/TDynamicVSOP87Planet.h"

#include "bodies/catalogue/SeriesLevels.h"
#include "platform/powerplant/LException.h"
#include "math/AngleMath.h"
#include "math/WholeNumbers.h"

#include <cmath>

namespace {

constexpr int32_t kLevelThresholds[5] = {4600, 1012, 222, 48, 0};
constexpr int32_t kSpanYears[3] = {148, 1185, 4000};

} // namespace

int32_t ChooseVSOP87Level(int32_t arcseconds)
{
    for (int32_t level = 0; level < 5; ++level) {
        if (kLevelThresholds[level] <= arcseconds)
            return level;
    }
    return 4;
}

int32_t ChooseVSOP87Span(int32_t years)
{
    for (int32_t span = 0; span < 3; ++span) {
        if (kSpanYears[span] >= years)
            return span;
    }
    return 2;
}

TStaticVSOP87Planet* TDynamicVSOP87Planet::SeriesPlanet()
{
    if (mCastFor != mDescription) {
        mCastFor = mDescription;
        mSeriesPlanet = dynamic_cast<TStaticVSOP87Planet*>(mDescription);
    }
    return mSeriesPlanet;
}

bool TDynamicVSOP87Planet::HasSeries()
{
    TStaticVSOP87Planet* planet = SeriesPlanet();
    if (planet == nullptr || mSeriesRefused)
        return false;
    try {
        return planet->GetSeriesData() != nullptr;
    } catch (const LException&) {
        mSeriesRefused = true; // reported once by the description; the elements take over
        return false;
    }
}

void TDynamicVSOP87Planet::ResetSeriesLevel()
{
    for (auto& variable : mCurrentCounts)
        for (int32_t& count : variable)
            count = 0;
}

void TDynamicVSOP87Planet::RestoreSeriesLevel()
{
    for (int32_t v = 0; v < kSeriesVariables; ++v)
        for (int32_t p = 0; p < kSeriesPowers; ++p)
            mCurrentCounts[v][p] = mSavedCounts[v][p];
}

void TDynamicVSOP87Planet::ChooseSeriesLevel(double accuracy)
{
    const int32_t level = ChooseVSOP87Level(AccuracyInArcseconds(accuracy));
    mSeriesAccuracy = accuracy;
    mOrbitAccuracy = kLevelThresholds[level] * kRadiansPerArcsecond;
    const int32_t years = TruncateToWhole<int32_t>(std::fabs(mComputedTime * 100.0),
                                                   std::numeric_limits<int32_t>::max());
    const int32_t span = ChooseVSOP87Span(years);
    mChosenLevel = level;
    mChosenSpan = span;
    const TStaticVSOP87Planet* planet = SeriesPlanet();
    for (int32_t v = 0; v < kSeriesVariables; ++v)
        for (int32_t p = 0; p < kSeriesPowers; ++p)
            mSavedCounts[v][p] = planet != nullptr ? planet->GetLevelCount(span, level, p, v) : 0;
}

void TDynamicVSOP87Planet::ComputeOrbitPosition()
{
    TStaticVSOP87Planet* planet = SeriesPlanet();
    if (planet == nullptr)
        return;
    Handle block = planet->GetSeriesData();
    const auto* terms = reinterpret_cast<const double*>(*block);
    const double tau = mComputedTime * 0.1;
    const double absTau = std::fabs(tau);
    int32_t powers = 6;
    if (absTau > 9.0)
        powers = 2;
    else if (absTau > 8.0)
        powers = 3;
    else if (absTau > 7.0)
        powers = 4;
    else if (absTau > 6.0)
        powers = 5;

    double* targets[3] = {&mOrbitPlanePosition.longitude, &mOrbitPlanePosition.latitude,
                          &mOrbitPlanePosition.radius};
    for (int32_t v = 0; v < kSeriesVariables; ++v) {
        bool added = false;
        double factor = 1.0;
        for (int32_t p = 0; p < powers; ++p, factor *= tau) {
            const int32_t from = mCurrentCounts[v][p];
            const int32_t to = mSavedCounts[v][p];
            if (to <= from)
                continue;
            const VSOP87SeriesEntry& entry = planet->GetSeries(v, p);
            const double* term = terms + 3 * (entry.first + from);
            double sum = 0.0;
            for (int32_t k = from; k < to; ++k, term += 3)
                sum += term[0] * std::cos(term[1] + term[2] * tau);
            *targets[v] += sum * factor;
            mCurrentCounts[v][p] = to;
            added = true;
        }
        if (v == kSeriesL && added)
            mOrbitPlanePosition.longitude = NormalizeAngle(mOrbitPlanePosition.longitude);
    }
    CountComputation();
}

bool EvaluateVSOP87Series(TStaticVSOP87Planet& planet, double t, int32_t level, int32_t span,
                          TPolar& out)
{
    const double* terms = nullptr;
    try {
        terms = reinterpret_cast<const double*>(*planet.GetSeriesData());
    } catch (const LException&) {
        return false;
    }
    const double tau = t * 0.1;
    double values[3] = {0.0, 0.0, 0.0};
    for (int32_t v = 0; v < kSeriesVariables; ++v) {
        double factor = 1.0;
        for (int32_t p = 0; p < kSeriesPowers; ++p, factor *= tau) {
            const VSOP87SeriesEntry& entry = planet.GetSeries(v, p);
            const int32_t count = level >= 4 ? entry.count
                                             : planet.GetLevelCount(span, level, p, v);
            const double* term = terms + 3 * entry.first;
            double sum = 0.0;
            for (int32_t k = 0; k < count; ++k, term += 3)
                sum += term[0] * std::cos(term[1] + term[2] * tau);
            values[v] += sum * factor;
        }
    }
    out = TPolar(NormalizeAngle(values[0]), values[1], values[2]);
    return true;
}

// The series level tables and the lookup of catalogue bodies.

#include "bodies/catalogue/SeriesLevels.h"

#include "bodies/planets/TStaticPlanet.h"

#include <cmath>
#include <cstdlib>

int32_t SeriesPrecisionThresholds[5] = {};
int32_t SeriesTimeSpans[3] = {};

void InitSeriesLevelTables()
{
    InitSeriesPrecisionThresholds();
    InitSeriesTimeSpans();
}

void InitSeriesPrecisionThresholds()
{
    SeriesPrecisionThresholds[0] = 4600;
    for (int level = 1; level <= 3; ++level)
        SeriesPrecisionThresholds[level] =
            int32_t(double(SeriesPrecisionThresholds[level - 1]) * 0.22);
    SeriesPrecisionThresholds[4] = 0;
}

void InitSeriesTimeSpans()
{
    for (int span = 0; span < 3; ++span) {
        const double n = span + 1;
        SeriesTimeSpans[span] = int32_t(n * n * n * 4.0 / 27.0 * 1000.0);
    }
}

void CountSeriesLevels(const double* amplitudes, int32_t count, int32_t span, int32_t power,
                       int32_t outCounts[5])
{
    constexpr double kArcsecondsPerRadian = 180.0 * 3600.0 / 3.141592653589793;
    const double factor = std::pow(double(SeriesTimeSpans[span]) / 1000.0, power);
    int32_t n = 0;
    for (int32_t level = 0; level < 4; ++level) {
        const double threshold = SeriesPrecisionThresholds[level];
        while (n < count && !(2.0 * std::sqrt(double(n) + 1.0) * amplitudes[n] * factor *
                                  kArcsecondsPerRadian < threshold))
            ++n;
        outCounts[level] = n;
    }
    outCounts[4] = count;
}

int32_t ChooseSeriesSpan(int32_t years)
{
    const int64_t distance = std::llabs(int64_t(years));
    for (int32_t span = 0; span < 2; ++span)
        if (SeriesTimeSpans[span] >= distance)
            return span;
    return 2;
}

int32_t ChooseSeriesLevel(int32_t arcseconds)
{
    for (int32_t level = 0; level < 4; ++level)
        if (SeriesPrecisionThresholds[level] <= arcseconds)
            return level;
    return 4;
}

TStaticPlanet* FindStaticPlanet(int32_t identifier)
{
    TStaticPlanet* root = TStaticPlanet::GetCatalogueRoot();
    return root != nullptr ? root->FindPlanetByID(identifier) : nullptr;
}

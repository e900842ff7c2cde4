// The series level tables and the lookup of catalogue bodies.

#include "bodies/catalogue/SeriesLevels.h"

#include "bodies/planets/TStaticPlanet.h"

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

TStaticPlanet* FindStaticPlanet(int32_t identifier)
{
    TStaticPlanet* root = TStaticPlanet::GetCatalogueRoot();
    return root != nullptr ? root->FindPlanetByID(identifier) : nullptr;
}

#pragma once
// A major planet in a situation, from the VSOP87 series of the planet data file (version D:
// heliocentric, ecliptic and equinox of date), truncated by the accuracy asked and the time
// span; a finer request at the same time adds only the missing terms.

#include "bodies/dynamic/TDynamicDataPlanet.h"
#include "bodies/planets/TStaticVSOP87Planet.h"

class TDynamicVSOP87Planet : public TDynamicDataPlanet
{
public:
    using TDynamicDataPlanet::TDynamicDataPlanet;

    void ResetSeriesLevel() override;
    void RestoreSeriesLevel() override;
    void ChooseSeriesLevel(double accuracy) override;
    void ComputeOrbitPosition() override;

    int32_t GetCurrentCount(int32_t variable, int32_t power) const
    {
        return mCurrentCounts[variable][power];
    }
    int32_t GetSavedCount(int32_t variable, int32_t power) const
    {
        return mSavedCounts[variable][power];
    }
    // The level (0-4) and span (0-2) of the last choice.
    int32_t GetChosenLevel() const { return mChosenLevel; }
    int32_t GetChosenSpan() const { return mChosenSpan; }

protected:
    bool HasSeries() override;

private:
    // The description as a series planet (null when it is none).
    TStaticVSOP87Planet* SeriesPlanet();
    const TStaticPlanet* mCastFor = nullptr;
    TStaticVSOP87Planet* mSeriesPlanet = nullptr;
    int32_t mCurrentCounts[kSeriesVariables][kSeriesPowers] = {};
    int32_t mSavedCounts[kSeriesVariables][kSeriesPowers] = {};
    int32_t mChosenLevel = 0;
    int32_t mChosenSpan = 0;
    bool mSeriesRefused = false;
};

// The VSOP87 level for whole arcseconds (4600, 1012, 222, 48, 0) and the span for whole years
// (148, 1185, 4000).
int32_t ChooseVSOP87Level(int32_t arcseconds);
int32_t ChooseVSOP87Span(int32_t years);

// The planet's heliocentric ecliptic coordinates of date (longitude in [0, 2 pi), latitude,
// radius in AU) at t (Julian centuries TT) from its series at a truncation level (4: every
// term) and span; false when the series block cannot be read.
bool EvaluateVSOP87Series(TStaticVSOP87Planet& planet, double t, int32_t level, int32_t span,
                          TPolar& out);

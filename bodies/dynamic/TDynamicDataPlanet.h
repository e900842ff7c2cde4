#pragma once
// The base of the bodies computed from a series of the planet data file: the shared update
// (truncation level by accuracy, refinement at the same time, the element set beyond 80
// centuries or when the series block cannot be read) and the turn from the ecliptic of date
// into frame 5.

#include "bodies/dynamic/TDynamicPlanet.h"

class TDynamicDataPlanet : public TDynamicPlanet
{
public:
    using TDynamicPlanet::TDynamicPlanet;

    void UpdateForTime(double accuracy) override;
    void UpdateOrbitPosition() override;
    void ComputeOrbitPosition() override = 0;

    virtual void ResetSeriesLevel() = 0;                 // 37
    virtual void RestoreSeriesLevel() = 0;               // 38
    virtual void ChooseSeriesLevel(double accuracy) = 0; // 39

protected:
    // Whether the series can be evaluated (its block loads); false switches to the element set.
    virtual bool HasSeries() = 0;
};

// The whole arcseconds of an accuracy in radians, saturated (NaN as the coarsest request).
int32_t AccuracyInArcseconds(double accuracy);

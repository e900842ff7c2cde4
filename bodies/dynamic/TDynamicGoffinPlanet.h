#pragma once
// Pluto in a situation: heliocentric, from the periodic terms of its series (ecliptic and
// equinox of J2000), turned into frame 5 by precession.

#include "bodies/dynamic/TDynamicDataPlanet.h"

class TDynamicGoffinPlanet : public TDynamicDataPlanet
{
public:
    using TDynamicDataPlanet::TDynamicDataPlanet;

    void ResetSeriesLevel() override { mCurrentCount = 0; }
    void RestoreSeriesLevel() override { mCurrentCount = mSavedCount; }
    void ChooseSeriesLevel(double accuracy) override;
    void ComputeOrbitPosition() override;
    void UpdateOrbitPosition() override;

    int32_t GetCurrentCount() const { return mCurrentCount; }
    int32_t GetSavedCount() const { return mSavedCount; }

protected:
    bool HasSeries() override;

private:
    int32_t mCurrentCount = 0;
    int32_t mSavedCount = 0;
    bool mSeriesRefused = false;
};

#pragma once
// The Moon in a situation: geocentric, from the abridged lunar theory's periodic terms (ecliptic
// and mean equinox of date), with the phase quantities built on it.

#include "bodies/dynamic/TDynamicDataPlanet.h"

class TDynamicChaprontPlanet : public TDynamicDataPlanet
{
public:
    using TDynamicDataPlanet::TDynamicDataPlanet;

    void ResetSeriesLevel() override { mCurrentLevel = 0; }
    void RestoreSeriesLevel() override { mCurrentLevel = mSavedLevel; }
    void ChooseSeriesLevel(double accuracy) override;
    void ComputeOrbitPosition() override;
    void ComputeMoonPosition(double t);

    int32_t GetCurrentLevel() const { return mCurrentLevel; }
    int32_t GetSavedLevel() const { return mSavedLevel; }
    int32_t GetChosenLevel() const { return mChosenLevel; }

protected:
    bool HasSeries() override { return true; }

private:
    int32_t mCurrentLevel = 0;
    int32_t mSavedLevel = 0;
    int32_t mChosenLevel = 0;
};

// The Moon's geocentric ecliptic longitude and latitude (degrees) and distance (km) for t in
// Julian centuries TT, from the leading terms of each table (60: all of them); the sums of the
// periodic terms come with it.
struct TMoonPosition {
    double longitude = 0.0;
    double latitude = 0.0;
    double distance = 0.0;
    double sumL = 0.0;
    double sumB = 0.0;
    double sumR = 0.0;
};
TMoonPosition MoonGeocentricPosition(double t, int32_t terms = 60);

// The level (0-3) of the Moon's and Pluto's series for whole arcseconds (600, 250, 50, 0).
int32_t ChooseLunarLevel(int32_t arcseconds);

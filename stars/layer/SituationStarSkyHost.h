#pragma once
// The star layer's sky host in a sky view: the situation's time (Julian centuries of TT for the
// proper motion), the observer's place from the Sun (parallax) and motion (aberration), and the
// sky magnitude of the situation's background (no dimming and no cap while it has none).

#include "stars/layer/StarSkyHost.h"

class TSituation;

class SituationStarSkyHost : public StarSkyHost {
public:
    explicit SituationStarSkyHost(TSituation& situation) : mSituation(situation) {}
    double GetCenturiesTT() const override;
    TCartesian GetObserverPosition() const override;
    TCartesian GetAberration() const override;
    int32_t GetSkyBackgroundLimit() const override;

private:
    TSituation& mSituation; // the layer's own situation, which outlives it
};

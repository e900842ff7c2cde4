#pragma once
// The star layer's sky host in a sky view: the situation's time (Julian centuries of TT for the
// proper motion), the observer's place from the Sun (parallax) and motion (aberration). The sky
// background's limiting magnitude stays 10.00 (no dimming) until that layer exists.

#include "stars/layer/StarSkyHost.h"

class TSituation;

class SituationStarSkyHost : public StarSkyHost {
public:
    explicit SituationStarSkyHost(TSituation& situation) : mSituation(situation) {}
    double GetCenturiesTT() const override;
    TCartesian GetObserverPosition() const override;
    TCartesian GetAberration() const override;

private:
    TSituation& mSituation; // the layer's own situation, which outlives it
};

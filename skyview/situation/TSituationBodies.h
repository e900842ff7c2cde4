#pragma once
// The situation as its body tree sees it: the change stamp, the time and frame converter, the
// observer (the situation's location), the root and the search by identifier. The situation owns
// one and hands it to the bodies it makes.

#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"

#include <cstdint>

class TSituation;

class TSituationBodies : public TBodySituation, public TBodyObserver
{
public:
    explicit TSituationBodies(TSituation& situation) : mSituation(situation) {}

    // ---- TBodySituation ----
    int32_t GetChangeStamp() const override { return mStamp; }
    void IncrementChangeStamp() override { ++mStamp; }
    TTime& GetTime() override;
    TLocalizer* GetLocalizer() override;
    TBodyObserver* GetObserver() override;
    TDynamicPlanet* GetSolarSystemRoot() override;
    void SetSolarSystemRoot(TDynamicPlanet* root) override;
    void BroadcastChange(bool recomputed) override;
    TDynamicPlanet* FindPlanet(int32_t identifier) override;
    // The situation's aberration vector turned from J2000 to the equator of date.
    TCartesian GetAberrationOfDate() override;
    // The planet layer's display (null without a planet layer that has one).
    TBodyDisplay* GetBodyDisplay() override;
    // The planet layer's horizon options (null without them).
    THorizonSettings* GetHorizonSettings() override;
    // The preference for smooth transitions; with it on, the switches that change now fade in
    // or out over the next frames.
    bool StartFade() override;
    // The handler's path length limit; every point while the planet options keep unlimited
    // paths; 1000 without a planet layer.
    int32_t GetMaxTrailPoints() override;

    // ---- TBodyObserver: the situation's location ----
    void GetPosition(TCartesian& out) override;
    int32_t GetBodyID() override;
    bool IsOnEarth() override;
    double GetElevation() override;
    double ToLocalTime(double julianDate) override;

private:
    TSituation& mSituation;
    int32_t mStamp = 1;
};

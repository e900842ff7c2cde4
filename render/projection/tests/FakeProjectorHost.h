#pragma once
// A projector host whose answers the tests set: preferences, edition profile, a localizer with
// one rotated frame and the localizer's messages, and the observer's horizon context.

#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "platform/powerplant/LBroadcaster.h"
#include "render/projection/TProjectorHost.h"

#include <map>

class FakeProjectorHost : public TProjectorHost {
public:
    bool IsHorizonKeepingOn() const override { return horizonKeeping; }
    double GetHomeFieldOfView() const override { return homeField; }
    bool IsHomeStandardAngle() const override { return homeIsStandard; }
    double GetFisheyeBlend() const override { return fisheyeBlend; }
    bool IsDomeMode() const override { return domeMode; }
    bool IsNotInSpaceship() const override { return !spaceship; }
    int32_t GetOrientationFrame() const override { return orientationFrame; }
    void GetFrameMatrix(int32_t kind, TMatrix& outMatrix) override
    {
        auto found = frames.find(kind);
        outMatrix = found == frames.end() ? kIdentityMatrix : found->second;
    }
    LBroadcaster* GetLocalizerBroadcaster() override { return &localizer; }
    bool GetHorizonContext(THorizonContext& outContext) const override
    {
        outContext = horizon;
        return hasLocation;
    }

    bool horizonKeeping = true;
    double homeField = 1.7453292519943295;
    bool homeIsStandard = false;
    double fisheyeBlend = 0.5;
    bool domeMode = false;
    bool spaceship = false;
    int32_t orientationFrame = 1;
    std::map<int32_t, TMatrix> frames;  // kind -> base frame
    LBroadcaster localizer;
    bool hasLocation = false;
    THorizonContext horizon;
};

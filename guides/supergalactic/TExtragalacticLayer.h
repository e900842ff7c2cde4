#pragma once
// The supergalactic guides of one situation (frame 7): the base's supergalactic equator,
// meridian, grid and poles, and the spatial guides centred by default on the observer's place
// (the body the observer stands on, or the observer's own point in space).

#include "guides/base/TGuidesLayerBase.h"

class TExtragalacticLayer : public TGuidesLayerBase
{
public:
    static constexpr int32_t kID = 5600;

    TExtragalacticLayer(LayerSituation* situation, TLayerHandler* handler);
    void SetDefaultGuideCentre() override { SetGuideCentreToReferenceBody(); }
};

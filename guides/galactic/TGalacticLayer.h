#pragma once
// The galactic guides of one situation (frame 2): the base's galactic equator, meridian, grid and
// poles, and the spatial guides centred by default on the galactic centre, 28000 light-years
// along the frame's first axis.

#include "guides/base/TGuidesLayerBase.h"

class TGalacticLayer : public TGuidesLayerBase
{
public:
    static constexpr int32_t kID = 5500;

    TGalacticLayer(LayerSituation* situation, TLayerHandler* handler);
    void SetDefaultGuideCentre() override { SetGuideCentreToGalacticCentre(); }
};

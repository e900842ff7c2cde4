#pragma once
// The fill outside the sky (handler and layer 55000): after every sky layer it finishes the sky
// background's daylight pass, lets the lens flares draw, and paints the window outside the
// projection's sky disk opaque black (light grey while printing), timing its work for the debug
// floater. No options: the layer counts as always visible.

#include "layers/framework/TLayer.h"
#include "layers/framework/TLayerHandler.h"

class TNoPersonsLandLH : public TLayerHandler
{
public:
    static constexpr int32_t kID = 55000;

    TNoPersonsLandLH() : TLayerHandler(kID, 55000) {}
    TLayer* MakeLayer(LayerSituation* situation) override;
};

class TNoPersonsLandLayer : public TLayer
{
public:
    TNoPersonsLandLayer(LayerSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {}

    void Draw(LayerScene* scene, const TRect32& area, bool printing) override;
    bool IsVisible(bool) const override { return true; }
    void WriteDebugName() override;
    void WriteDebugInfo() override;
    double GetDrawingMilliseconds() const { return mDrawingMilliseconds; }

private:
    double mDrawingMilliseconds = 0.0;
};

#include "guides/TNoPersonsLandLH.h"

#include "foundation/strings/LString.h"
#include "guides/background/BackgroundServices.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/SkyBackground.h"
#include "math/TTimer.h"
#include "render/colour/TGLColour.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <cstdio>
#include <new>

TLayer* TNoPersonsLandLH::MakeLayer(LayerSituation* situation)
{
    return new (std::nothrow) TNoPersonsLandLayer(situation, this);
}

void TNoPersonsLandLayer::Draw(LayerScene* layerScene, const TRect32&, bool)
{
    TTimer stopwatch;
    mScene = layerScene;
    if (auto* situation = dynamic_cast<TSituation*>(mSituation))
        if (SkyBackground* background = situation->GetSkyBackground())
            background->DrawDaylight(layerScene, false);
    auto* scene = dynamic_cast<TScene*>(layerScene);
    if (scene != nullptr) {
        if (const auto& flares = GetBackgroundServices().drawLensFlares)
            flares(*scene);
        const TGLColour fill = scene->IsPrinting() ? TGLColour(0.9f, 0.9f, 0.9f, 1.0f) : TGLColour(0.0f, 0.0f, 0.0f, 1.0f);
        scene->GetProjector().FillOutsideDrawableArea(*scene, fill);
    }
    mDrawingMilliseconds = stopwatch.ElapsedMilliseconds();
}

void TNoPersonsLandLayer::WriteDebugName()
{
    if (LayerDebugFloater* floater = GetLayerDebugFloater())
        floater->AddHeading(LStr255(int16_t(10010), int16_t(10)));
}

void TNoPersonsLandLayer::WriteDebugInfo()
{
    TLayer::WriteDebugInfo();
    LayerDebugFloater* floater = GetLayerDebugFloater();
    if (floater == nullptr)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", mDrawingMilliseconds);
    floater->AddLine(LStr255("Total ->"), LStr255(text), true, RGBColor{0, 0, 0});
}

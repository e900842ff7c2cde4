#include "guides/background/BackgroundServices.h"

#include "guides/TNoPersonsLandLH.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TBackgroundLayer.h"
#include "guides/background/TBackgroundOptions.h"
#include "layers/handlers/TDataFolderScan.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

BackgroundServices& GetBackgroundServices()
{
    static BackgroundServices sServices;
    return sServices;
}

bool AreShadersAllowed()
{
    const BackgroundServices& services = GetBackgroundServices();
    return !services.shadersAllowed || services.shadersAllowed();
}

void InstallBackgroundHandlers(ScanHooks& hooks)
{
    auto others = hooks.makeBuiltInHandler;
    hooks.makeBuiltInHandler = [others](int32_t id) -> TLayerHandler* {
        switch (id) {
        case TBackgroundLH::kID:
            return new TBackgroundLH();
        case TNoPersonsLandLH::kID:
            return new TNoPersonsLandLH();
        default:
            return others ? others(id) : nullptr;
        }
    };
    // Going to an object fainter than the sky lets through switches the daylight off.
    GetSceneNavigationServices().backgroundDaylight = [](TScene& scene, int16_t& outLimit, LStr255& outKey) {
        TSituation* situation = scene.GetSituation();
        auto* background = situation != nullptr ? dynamic_cast<TBackgroundLayer*>(situation->GetSkyBackground()) : nullptr;
        if (background == nullptr)
            return false;
        outLimit = background->GetSkyMagnitude();
        outKey = background->GetBackgroundOptions().MakeKey(TBackgroundOptions::kKeyList, TBackgroundOptions::kDaylightKey);
        return true;
    };
}

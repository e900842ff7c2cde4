#include "guides/background/BackgroundServices.h"

#include "guides/TNoPersonsLandLH.h"
#include "guides/background/TBackgroundLH.h"
#include "layers/handlers/TDataFolderScan.h"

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
}

// The guides' services and their place in the start-up.
#include "guides/base/GuideServices.h"

#include "guides/base/TGuideOptionsBase.h"
#include "guides/ecliptic/TEclipticLH.h"
#include "guides/equatorial/TEquatorialLH.h"
#include "guides/galactic/TGalacticLH.h"
#include "guides/local/TLocalLH.h"
#include "guides/supergalactic/TExtragalacticLH.h"
#include "layers/handlers/TDataFolderScan.h"
#include "skyview/situation/SituationServices.h"

GuideServices& GetGuideServices()
{
    static GuideServices sServices;
    return sServices;
}

void InstallGuideHandlers(ScanHooks& hooks)
{
    auto others = hooks.makeBuiltInHandler;
    hooks.makeBuiltInHandler = [others](int32_t id) -> TLayerHandler* {
        switch (id) {
        case 3000:
            return new TLocalLH();
        case 5000:
            return new TEquatorialLH();
        case 5500:
            return new TGalacticLH();
        case 5600:
            return new TExtragalacticLH();
        case 7000:
            return new TEclipticLH();
        default:
            return others ? others(id) : nullptr;
        }
    };
    GetSituationServices().isCentredGuideOptions = [](const void* options) {
        const auto* guide = dynamic_cast<const TGuideOptionsBase*>(static_cast<const TOptions*>(options));
        return guide != nullptr && guide->mThreeDSwitch.IsOnOrFading();
    };
}

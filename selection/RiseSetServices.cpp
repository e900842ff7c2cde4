#include "selection/RiseSetServices.h"

#include "layers/selection/SelectionServices.h"
#include "layers/selection/TSelection.h"
#include "selection/RiseSetTexts.h"
#include "selection/RiseTransitSet.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

void InstallRiseSetServices()
{
    SelectionServices& services = GetSelectionServices();
    services.riseTransitSet = [](const TSelection& object, SelectionSituation* situation, double horizonAltitude,
                                 bool quick, SRiseTransitSet& outTimes) {
        return ComputeRiseTransitSet(object, dynamic_cast<TSituation*>(situation), horizonAltitude, quick,
                                     outTimes);
    };
    services.riseSetText = &FillRiseSetText;
    services.riseTransitSetDetails = &FillRiseTransitSetDetails;
    services.checkVisibility = &CheckNightVisibility;
    GetSceneNavigationServices().riseTransitSet = [](TScene& scene, const TSelection& object, double julianDate) {
        SRiseTransitSet times;
        SRiseSetAnswer answer;
        answer.status = ComputeRiseTransitSetFrom(object, scene.GetSituation(), julianDate, kObjectsOwnHorizon, times);
        answer.rise = times.rise;
        answer.set = times.set;
        answer.transit = times.transit;
        return answer;
    };
}

void RemoveRiseSetServices()
{
    SelectionServices& services = GetSelectionServices();
    services.riseTransitSet = nullptr;
    services.riseSetText = nullptr;
    services.riseTransitSetDetails = nullptr;
    services.checkVisibility = nullptr;
    GetSceneNavigationServices().riseTransitSet = nullptr;
    DeleteRiseSetWorkSituation();
}

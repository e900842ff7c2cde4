#include "skyview/trackers/SkyInputWiring.h"

#include "astro/location/LocationDrag.h"
#include "astro/location/TLocation.h"
#include "framework/product/TProduct.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/SceneToolState.h"
#include "skyview/scene/TTools.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/trackers/TTracker.h"

namespace {

// The function keys step the program's tool forward or back, and the view under the pointer
// shows the new tool's cursor.
void CycleTool(TScene& scene, bool next, const FrameworkEvent& event)
{
    TTools& tools = TTools::GetTools();
    if (next)
        tools.NextTool();
    else
        tools.PreviousTool();
    GetSceneToolState().AdjustCursor(event, &scene);
}

} // namespace

void StepObserverElevation(TScene& scene, bool up)
{
    TSituation* situation = scene.GetSituation();
    if (situation == nullptr || situation->IsSpaceshipMode() || situation->GetLocation() == nullptr)
        return;
    const TProduct* product = GetProduct(false);
    const double highest = product != nullptr ? product->GetMaxObserverDistance() : kDefaultHighestElevation;
    ChangeObserverElevation(*situation->GetLocation(), up, scene.GetFrameSeconds(), 0.0, highest, nullptr);
}

void InstallSkyViewInput()
{
    GetSceneServices().drawTrackerFeedback = DrawSceneTrackerOverlay;
    GetSceneNavigationServices().cycleTool = CycleTool;
    GetSceneServices().changeObserverElevation = StepObserverElevation;
}

void RemoveSkyViewInput()
{
    GetSceneServices().drawTrackerFeedback = nullptr;
    GetSceneNavigationServices().cycleTool = nullptr;
    GetSceneServices().changeObserverElevation = nullptr;
}

#include "skyview/trackers/SkyInputWiring.h"

#include "astro/location/LocationDrag.h"
#include "astro/location/TLocation.h"
#include "foundation/text/ModifierKeys.h"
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

// One step of the observer's elevation (not in a spaceship), from the ground up.
void StepElevation(TScene& scene, bool up)
{
    TSituation* situation = scene.GetSituation();
    if (situation == nullptr || situation->IsSpaceshipMode() || situation->GetLocation() == nullptr)
        return;
    ChangeObserverElevation(*situation->GetLocation(), up, scene.GetFrameSeconds(), 0.0, 1e30, IsShiftKeyDown(),
                            IsControlKeyDown());
}

} // namespace

void InstallSkyViewInput()
{
    GetSceneServices().drawTrackerFeedback = DrawSceneTrackerOverlay;
    GetSceneNavigationServices().cycleTool = CycleTool;
    GetSceneServices().changeObserverElevation = StepElevation;
}

void RemoveSkyViewInput()
{
    GetSceneServices().drawTrackerFeedback = nullptr;
    GetSceneNavigationServices().cycleTool = nullptr;
    GetSceneServices().changeObserverElevation = nullptr;
}

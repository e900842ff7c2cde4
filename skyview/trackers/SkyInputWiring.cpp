#include "skyview/trackers/SkyInputWiring.h"

#include "astro/location/LocationDrag.h"
#include "astro/location/TLocation.h"
#include "foundation/text/ModifierKeys.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/SceneToolState.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/trackers/TTracker.h"

#include <array>

namespace {

// The tools the keys step through, in order.
constexpr std::array<uint8_t, 10> kToolCycle{0, 1, 2, 3, 4, 5, 6, 7, 10, 11};

void CycleTool(TScene& scene, bool next, const FrameworkEvent& event)
{
    SceneToolState& tools = GetSceneToolState();
    const uint8_t current = tools.GetTool();
    std::size_t at = 0;
    while (at < kToolCycle.size() && kToolCycle[at] != current)
        ++at;
    if (at == kToolCycle.size())
        at = 0;
    else if (next)
        at = (at + 1) % kToolCycle.size();
    else
        at = (at + kToolCycle.size() - 1) % kToolCycle.size();
    tools.SetTool(kToolCycle[at]);
    tools.AdjustCursor(event, &scene);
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

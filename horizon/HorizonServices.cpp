#include "horizon/HorizonServices.h"

#include "astro/location/LocationServices.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/BodyServices.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "guides/background/BackgroundServices.h"
#include "horizon/ground/THorizonGround.h"
#include "horizon/options/THorizonOptions.h"
#include "horizon/scenery/HorizonEditMode.h"
#include "horizon/scenery/T3DHorizonDrawer.h"
#include "horizon/scenery/TScenery3File.h"
#include "horizon/scenery/UScenery.h"
#include "math/TCartesian.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLayer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace {

constexpr int16_t kOnKey = 1;
constexpr int16_t kDataSubfolders = 5001;
constexpr int16_t kDefaultSceneryFileItem = 8; // the default scenery's file name

bool SolarSystemShown(TSituation& situation)
{
    TLayer* layer = situation.GetPlanetLayer();
    return layer != nullptr && layer->GetOptions() != nullptr && layer->GetOptions()->IsOn();
}

// The horizon's ground hides the objects below it: the solar system and the horizon on, a
// horizon kind that draws a ground, and the opaque style.
bool GroundHidesObjects(TSituation& situation)
{
    const THorizonOptions* options = FindHorizonOptions(&situation);
    if (options == nullptr || !options->IsOn() || !SolarSystemShown(situation))
        return false;
    if (options->GetHorizonKind() > THorizonOptions::kNamedPanorama)
        return false; // such a kind draws nothing
    const uint8_t style = options->GetHorizonStyle();
    return style == THorizonOptions::kOpaqueGround || style > THorizonOptions::kSeeThroughGround;
}

bool HorizonGroundOf(TScene& scene, SHorizonGround& outGround)
{
    TSituation* situation = scene.GetSituation();
    const THorizonOptions* options = FindHorizonOptions(situation);
    if (options == nullptr)
        return false;
    outGround = SHorizonGround{};
    if (options->IsOn()) {
        const uint8_t style = options->GetHorizonStyle();
        outGround.style = style > THorizonOptions::kSeeThroughGround ? THorizonOptions::kOpaqueGround : style;
    }
    auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
    TDynamicPlanet* body = location != nullptr && situation->GetRootBody() != nullptr
                               ? situation->GetRootBody()->FindDynamicByID(location->GetBodyID())
                               : nullptr;
    if (body != nullptr) {
        if (const TStaticPlanet* description = body->GetStaticPlanet())
            outGround.bodyKind = description->GetKind();
        outGround.bodyRadius = body->GetRadius();
        outGround.groundAltitude = std::asin(std::clamp(THorizonGround(*body, scene).GetHorizonZenithCosine(), -1.0, 1.0));
    }
    return true;
}

UScenery* sFinder = nullptr; // owned

} // namespace

void InstallHorizonServices()
{
    TPlanetLayer::SetHorizonOptionsMaker([]() -> TLabelOptions* {
        auto* options = new (std::nothrow) THorizonOptions();
        if (options != nullptr)
            options->SetDefaults();
        return options;
    });
    GetBodyServices().drawObserverGround = [](TDynamicPlanet& body, TBodyScene& scene) {
        if (auto* sky = dynamic_cast<TScene*>(&scene))
            DrawObserverGroundAndHorizon(body, *sky);
    };
    // Standing on a body with rings, the ground is drawn over the rings' far part.
    HorizonGroundServices& ground = GetHorizonGroundServices();
    ground.canDrawRings = [](TDynamicPlanet& body) { return body.CanDrawRings(); };
    ground.drawBackRings = [](TDynamicPlanet& body, TScene& scene) {
        body.PrepareForScene(scene);
        TCartesian ringView;
        body.GetRingGeometry(ringView);
        (void)body.DrawBackRings(ringView);
    };
    GetSituationServices().groundHidesObjects = &GroundHidesObjects;
    SceneNavigationServices& navigation = GetSceneNavigationServices();
    navigation.horizonEnabledKey = [](TScene& scene, LStr255& outKey) {
        const THorizonOptions* options = FindHorizonOptions(scene.GetSituation());
        if (options == nullptr)
            return false;
        outKey = options->MakeKey(TOptions::kKeyList, kOnKey);
        return true;
    };
    navigation.horizonGround = &HorizonGroundOf;
    GetBackgroundServices().horizonShown = [](LayerSituation& situation) {
        const THorizonOptions* options = FindHorizonOptions(dynamic_cast<TSituation*>(&situation));
        return options != nullptr && options->IsOn();
    };
}

void MakeSceneryFinder()
{
    if (sFinder != nullptr)
        return;
    sFinder = new UScenery();
    UScenery::SetProgramFinder(sFinder);
    location_services::SetSceneryList(sFinder);
}

void LeaveHorizonEditing()
{
    SetHorizonEditMode(nullptr, false);
}

void ResetSceneries(bool restored)
{
    if (!restored || sFinder == nullptr)
        return;
    // The factory copy of the default scenery file replaced the user's: its drawer reads it
    // again. The other sceneries keep what they hold, unsaved edits included.
    std::string name = LStr255(kDataSubfolders, kDefaultSceneryFileItem).ToStdString();
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    if (auto* scenery = dynamic_cast<TScenery3File*>(UScenery::FindFileByName(LStr255(name.c_str()), nullptr)))
        scenery->GetDrawer()->ReadProfile();
}

void RemoveHorizonServices()
{
    if (sFinder != nullptr) {
        location_services::SetSceneryList(nullptr);
        UScenery::SetProgramFinder(nullptr);
        delete sFinder;
        sFinder = nullptr;
    }
    TPlanetLayer::SetHorizonOptionsMaker(nullptr);
    GetBodyServices().drawObserverGround = nullptr;
    GetSituationServices().groundHidesObjects = nullptr;
    GetSceneNavigationServices().horizonEnabledKey = nullptr;
    GetSceneNavigationServices().horizonGround = nullptr;
    GetBackgroundServices().horizonShown = nullptr;
}

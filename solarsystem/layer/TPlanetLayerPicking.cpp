// The planet layer's picking and name search: the body under a click (10 pixels at most, the
// Moon's surface point when the selection can hold one), the bodies near a point for the context
// menu, and every body of the situation's flat list whose display name (or, for the Moon, its
// plain name) matches the find panel's query.
#include "solarsystem/layer/TPlanetLayer.h"

#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/ObjectTypes.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/TSelection.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/BodySelections.h"
#include "solarsystem/layer/TPlanetLH.h"

#include <memory>

namespace {

constexpr int32_t kMoonIdentifier = 5;

// Upper-cases the name in place first.
bool MatchesUpperCased(const TSearchQuery& query, LStr255& name)
{
    name.MakeUpperAnsi();
    return query.MatchesName(name, &LString::CompareBytes, false);
}

} // namespace

TSelection* MakeBodySelection(TDynamicPlanet* body)
{
    if (body == nullptr)
        return nullptr;
    if (const auto& make = GetSituationServices().makeBodySelection)
        return make(body);
    return nullptr;
}

void TPlanetLayer::SearchNames(TSearchQuery* query, TArray<TSelection*>& results)
{
    if (query == nullptr || results.GetCount() >= query->resultLimit)
        return;
    const int32_t scope = query->GetScope();
    if (scope != kAllLayersScope && scope != TPlanetLH::kSearchScope)
        return;
    if (mAllBodies == nullptr)
        return;
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    LStr255 name;
    LStr255 plainName;
    for (int32_t index = 1; index <= mAllBodies->GetCount(); ++index) {
        TDynamicPlanet* body = (*mAllBodies)[index];
        const TStaticPlanet* description = body != nullptr ? body->GetDescription() : nullptr;
        if (description == nullptr || description->IsDeleted())
            continue;
        // The type code asks for the body's orbit (geostationary satellites): only when it counts.
        if (query->GetObjectType() != kAnyObjectType && !query->MatchesObjectType(description->GetTypeCode()))
            continue;
        std::unique_ptr<TSelection> candidate;
        name = ""; // an unnamed body gives none
        description->GetDisplayName(name);
        if (MatchesUpperCased(*query, name))
            candidate.reset(MakeBodySelection(body));
        if (body->GetIdentifier() == kMoonIdentifier) {
            plainName = "";
            description->GetName(plainName);
            LStr255 upperCased(plainName);
            if (MatchesUpperCased(*query, upperCased)) {
                if (candidate == nullptr)
                    candidate.reset(MakeBodySelection(body));
                if (candidate != nullptr)
                    candidate->SetName(&plainName);
            }
        }
        if (candidate == nullptr)
            continue;
        if (!query->MatchesSelection(candidate.get(), situation, 0))
            continue; // the candidate goes
        results.AddItem(candidate.release());
        if (scope == kAllLayersScope && results.GetCount() >= query->resultLimit)
            return;
    }
}

// ---------------------------------------------------------------------------------------------
// Picking

namespace {

constexpr double kPickLimitPixels = 10.0;
constexpr double kSurfacePointHeightMetres = 3.0;

} // namespace

TSelection* TPlanetLayer::FindSelectionNear(LayerScene* scene, float v, float h, double, bool)
{
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    auto* bodyScene = dynamic_cast<TBodyScene*>(scene);
    TDynamicPlanet* root = situation != nullptr ? situation->GetRootBody() : nullptr;
    if (root == nullptr || bodyScene == nullptr)
        return nullptr;
    double distance = 1e30;
    TDynamicPlanet* body = root->FindBodyAt(*bodyScene, v, h, distance);
    if (body == nullptr || !(distance < kPickLimitPixels))
        return nullptr;
    TSelection* selection = MakeBodySelection(body);
    if (selection == nullptr)
        return nullptr;
    TLocation* location = situation->GetLocation();
    if (body->GetIdentifier() == kMoonIdentifier && location != nullptr && location->IsOnEarth())
        if (auto* surface = dynamic_cast<TSurfacePointSelection*>(selection)) {
            TPolar point;
            if (surface->GetSurfacePointAt(scene, v, h, point))
                surface->SetSurfacePoint(point, kSurfacePointHeightMetres);
        }
    selection->SetHitDistance(distance * bodyScene->GetProjector().GetInverseScale());
    return selection;
}

void TPlanetLayer::CollectSelectionsNear(TArray<TSelection*>& selections, LayerScene* scene, float v, float h,
                                         double radius)
{
    auto* situation = dynamic_cast<TSituation*>(mSituation);
    TDynamicPlanet* root = situation != nullptr ? situation->GetRootBody() : nullptr;
    auto* recorded = dynamic_cast<TBodyScene*>(mScene);
    auto* given = dynamic_cast<TBodyScene*>(scene);
    if (root == nullptr || recorded == nullptr || given == nullptr)
        return;
    TCartesian direction;
    if (!recorded->GetProjector().WindowToSky(kFrameOfDate, FPoint{v, h}, direction))
        return;
    root->CollectBodiesNear(
        [&](TDynamicPlanet& body, double separation) {
            if (TSelection* selection = MakeBodySelection(&body)) {
                selection->SetHitDistance(separation);
                selections.AddItem(selection);
            }
        },
        *given, direction, radius);
}

// What lies under a point of the sky view: the one object a click means, kept for the frame while
// the pointer stays near, and every object near the point for the context menu.

#include "foundation/strings/LString.h"
#include "layers/framework/TLayer.h"
#include "layers/framework/TLayerHandler.h"
#include "layers/selection/SelectionPicking.h"
#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "platform/powerplant/TArray.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/TSituation.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kPickPixels = 7.0;
constexpr float kCacheRadius = 3.5f;
constexpr double kCollectPixels = 15.0;
constexpr int32_t kAllSkyImageLayer = 2100;
constexpr int32_t kContinentOutlineLayer = 2200;
constexpr int32_t kConstellationLayer = 6000;
constexpr int16_t kHandlerNames = 10010;
constexpr int16_t kExemptHandlerName = 17;

// The identifier of the layer whose handler bears the exempt name (0: none).
int32_t ExemptLayerID(const TSituation& situation)
{
    LStr255 name;
    name.AssignResource(kHandlerNames, kExemptHandlerName);
    if (name.Length() == 0)
        return 0;
    TLayer* layer = situation.FindLayerByName(name);
    return layer != nullptr ? layer->GetID() : 0;
}

} // namespace

TSelection* TScene::FindObjectAt(const FPoint& point)
{
    double distance = 0.0;
    return FindObjectAt(point, distance);
}

TSelection* TScene::FindObjectAt(const FPoint& point, double& outDistance)
{
    if (mProjector == nullptr || mSituation == nullptr)
        return nullptr;
    const double scale = mProjector->GetScale();
    const double rpp = mProjector->GetInverseScale();
    const double pick = kPickPixels * rpp;
    const float dv = point.v - mHitCache.point.v;
    const float dh = point.h - mHitCache.point.h;
    const float moved = std::sqrt(dv * dv + dh * dh);
    if (mHitCache.frame == mFrameNumber && moved < kCacheRadius) {
        if (mHitCache.object == nullptr)
            return nullptr;
        outDistance = mHitCache.distance;
        return mHitCache.object->Clone();
    }
    mHitCache.frame = mFrameNumber;
    mHitCache.point = point;
    mHitCache.object.reset();
    mHitCache.distance = 0.0;

    // The selected objects first: the nearest in front of the observer, within the pick radius.
    // A point without a direction has nothing selected near it.
    TCartesian direction;
    if (mProjector->WindowToSky(4, point, direction)) {
        double best = 1.0;
        const TSelection* bestObject = nullptr;
        const TSelectionList& selected = mSituation->GetSelection();
        for (int32_t i = 1; i <= selected.GetCount(); ++i) {
            const TSelection* object = selected.GetAt(i);
            if (object == nullptr || !object->IsAliveAt(mSituation))
                continue;
            TCartesian p;
            object->GetNativePosition(mSituation, p);
            const double length = p.Length();
            double s = 1.0;
            if (length > 0.0 && p.Dot(direction) > 0.0) {
                p.SetLength(1.0);
                TCartesian cross;
                cross.SetCross(p, direction);
                s = cross.Length();
            }
            if (s < best) {
                best = s;
                bestObject = object;
            }
        }
        if (bestObject != nullptr && best <= pick) {
            mHitCache.object.reset(bestObject->Clone());
            mHitCache.distance = best * scale;
            outDistance = mHitCache.distance;
            return mHitCache.object != nullptr ? mHitCache.object->Clone() : nullptr;
        }
    }

    // Then every layer but the constellations, the all-sky image and the continent outlines.
    const SceneServices& services = GetSceneServices();
    const bool allSky = services.allSkyImageShown && services.allSkyImageShown(*this);
    const int32_t exempt = allSky ? ExemptLayerID(*mSituation) : 0;
    double bestDistance = 1.0;
    std::unique_ptr<TSelection> bestLayerObject;
    for (TLayer* layer : std::vector<TLayer*>(mSituation->GetLayers())) {
        if (layer == nullptr)
            continue;
        const int32_t id = layer->GetID();
        if (id == kConstellationLayer || id == kAllSkyImageLayer || id == kContinentOutlineLayer)
            continue;
        std::unique_ptr<TSelection> candidate(
            layer->FindSelectionNear(this, point.v, point.h, 2.0 * pick, allSky && id != exempt));
        if (candidate == nullptr || !(candidate->GetHitDistance() <= pick))
            continue;
        if (bestLayerObject == nullptr || IsBetterSelectionHit(*bestLayerObject, *candidate, *mSituation)) {
            bestDistance = candidate->GetHitDistance();
            bestLayerObject = std::move(candidate);
        }
    }
    outDistance = bestDistance * scale;
    mHitCache.distance = outDistance;
    mHitCache.object = std::move(bestLayerObject);
    return mHitCache.object != nullptr ? mHitCache.object->Clone() : nullptr;
}

TSelectionList* TScene::FindObjectsAt(const TPoint16& point)
{
    if (mProjector == nullptr || mSituation == nullptr)
        return nullptr;
    const double radius = kCollectPixels * mProjector->GetInverseScale();
    TArray<TSelection*> found;
    for (TLayer* layer : std::vector<TLayer*>(mSituation->GetLayers()))
        if (layer != nullptr)
            layer->CollectSelectionsNear(found, this, float(point.v), float(point.h), radius);
    if (found.GetCount() == 0)
        return nullptr;
    auto* list = new TSelectionList;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(found.GetCount()); ++i)
        if (found[i] != nullptr)
            list->Append(found[i]);
    if (list->GetCount() == 0) {
        delete list;
        return nullptr;
    }
    return list;
}

// A body's share of drawing orbits: whether its orbit shows, the cycle a parent runs over its
// children in each frame (prepare, far arcs, near arcs, release), and the body's own decision
// whether its orbit is worth a drawer in this scene.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyDisplay.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/orbits/TOrbitDrawer.h"
#include "astro/TTime.h"
#include "framework/draw/TCorvaneGDI.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TProjector.h"

#include <cmath>

namespace {

constexpr int32_t kDateFrame = 5;
// Orbits smaller than this many pixels get no drawer; from this size on they carry marks.
constexpr double kLeastOrbitPixels = 10.0;
constexpr double kMarksOrbitPixels = 180.0;
constexpr double kMarkSize = 7.0;

template <typename Visit> void ForEachChild(TDynamicPlanet& body, Visit visit)
{
    if (!body.HasChildren())
        return;
    const int32_t count = body.CountChildren();
    for (int32_t index = 1; index <= count; ++index)
        if (auto* child = dynamic_cast<TDynamicPlanet*>(body.GetChild(index)))
            visit(*child);
}

} // namespace

bool TDynamicPlanet::IsOrbitVisible() const
{
    if (mDescription == nullptr)
        return false;
    if (mDisplay != nullptr && !mDisplay->GetKind(mDescription->GetKind()).on)
        return false;
    return mOrbitShown.IsOn() || mOrbitShown.GetLevel() > 0.0;
}

void TDynamicPlanet::CollectOrbitParents(std::vector<TDynamicPlanet*>& ioParents)
{
    ForEachChild(*this, [&](TDynamicPlanet& child) {
        if (child.IsOrbitVisible()) {
            const int32_t serial = GetSerial();
            if (serial >= 0) {
                if (size_t(serial) >= ioParents.size())
                    ioParents.resize(size_t(serial) + 1, nullptr);
                ioParents[size_t(serial)] = this;
            }
        }
        child.CollectOrbitParents(ioParents);
    });
}

void TDynamicPlanet::PrepareChildOrbits(TBodyScene& scene)
{
    mDrawScene = &scene;
    ForEachChild(*this, [&](TDynamicPlanet& child) {
        if (child.IsOrbitVisible())
            child.PrepareOrbit(scene);
    });
}

void TDynamicPlanet::DrawChildOrbits(TBodyScene& scene, int32_t pass)
{
    ForEachChild(*this, [&](TDynamicPlanet& child) {
        const bool mission = child.mDescription != nullptr &&
                             child.mDescription->GetKind() == kMissionKind;
        if ((child.mOrbitDrawer != nullptr || mission) && child.IsOrbitVisible())
            child.DrawOrbit(scene, pass);
    });
}

void TDynamicPlanet::ReleaseChildOrbitDrawers()
{
    ForEachChild(*this, [&](TDynamicPlanet& child) {
        delete child.mOrbitDrawer;
        child.mOrbitDrawer = nullptr;
    });
}

void TDynamicPlanet::DrawOrbit(TBodyScene& scene, int32_t pass)
{
    if (mOrbitDrawer == nullptr)
        return;
    PrepareForScene(scene);
    SPlanetHandlerSettings defaults;
    const SPlanetHandlerSettings& settings =
        mDisplay != nullptr ? mDisplay->GetHandlerSettings() : defaults;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPenSize(FPoint{settings.orbitPenHeight, settings.orbitPenWidth});
    mOrbitDrawer->Draw(pass);
    if (settings.orbitPenWidth * settings.orbitPenHeight != 1.0f)
        port.SetPenSize(FPoint{1.0f, 1.0f});
}

void TDynamicPlanet::PrepareOrbit(TBodyScene& scene)
{
    mDrawScene = &scene;
    delete mOrbitDrawer; // the layer's cycle has released it already
    mOrbitDrawer = nullptr;
    TKeplerianElements* elements = mDescription != nullptr ? mDescription->GetElements() : nullptr;
    if (elements == nullptr || mSituation == nullptr)
        return; // no orbit to draw (the Sun, trajectory bodies)

    // The eccentricity before the refresh decides whether the orbit is open.
    const bool open = mOrbitRecord.e > kOpenOrbitLimit;
    const double time =
        mComputedTime > -1e24 ? mComputedTime : mSituation->GetTime().GetCenturiesTT();
    UpdateOrbitMatrix(GetOrbitPeriod(), time);

    TProjector& projector = scene.GetProjector();
    const double k = projector.GetScale();
    TDynamicPlanet* centre = GetParentBody();
    const int32_t stamp = mSituation->GetChangeStamp();
    while (centre != nullptr && !centre->IsCurrent(stamp))
        centre = centre->GetParentBody();
    if (centre == nullptr)
        return;

    const double d = centre->GetObserverDistance();
    const double reach = open ? kOpenOrbitReach : 2.0 * mOrbitRecord.a;
    // Sizes and distances that are not numbers never reach the window.
    if (!std::isfinite(d) || !std::isfinite(reach) || !std::isfinite(k) ||
        !std::isfinite(mOrbitRecord.e))
        return;
    double size = 0.0;
    if (d - reach > 0.0) {
        size = reach / (d - reach) * k;
        if (!(size >= kLeastOrbitPixels))
            return;
        if (size < k / 2.0) {
            TCartesian direction = centre->GetObserverVector();
            direction.Normalize();
            TPoint32 point;
            projector.SkyToWindowLong(kDateFrame, direction, point);
            const int32_t grow = SaturatingTrunc(size, 0, kWindowLongLimit, 0);
            FRect frame;
            scene.GetLocalFrameF(frame);
            const double top = double(point.v) - grow;
            const double bottom = double(point.v) + grow;
            const double left = double(point.h) - grow;
            const double right = double(point.h) + grow;
            if (std::max(top, double(frame.top)) >= std::min(bottom, double(frame.bottom)) ||
                std::max(left, double(frame.left)) >= std::min(right, double(frame.right)))
                return; // wholly out of view
        }
    } else {
        size = 2.0 * projector.GetDrawableRadius();
    }

    const bool marks = !(size < kMarksOrbitPixels);
    const int32_t markSize = SaturatingTrunc(scene.GetLineScale() * kMarkSize, 0, 1000, 7);
    mOrbitDrawer = new TOrbitDrawer(*this, marks, markSize, scene.IsInvertedDrawing(),
                                    mOrbitShown.GetLevel());
}

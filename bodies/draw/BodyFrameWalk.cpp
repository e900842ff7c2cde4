// The frame's walk of the body tree: each body brought to the accuracy the view needs, its
// trail points, whether it is drawn, whether its children need the walk, and its label.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyDrawingSupport.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/orbits/TPlanetPath.h"
#include "bodies/elements/TKeplerianElements.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "render/colour/TGLColour.h"
#include "render/labels/TNameList.h"
#include "render/projection/TProjector.h"

#include <cmath>

namespace {

constexpr int32_t kMoonIdentifier = 5;
// 10 million km.
constexpr double kNearSurfaceDistance = 0.06684587124055791;

// The magnitude-limited first-stage label of the options.
bool LimitedLabel(const SKindOptions& options, int16_t magnitude)
{
    return options.labelsOn && options.labelLimitOn && magnitude * 0.01 <= options.labelLimit;
}

} // namespace

bool TDynamicPlanet::NeedsPreparation()
{
    if (IsShownByOptions())
        return true;
    if (GetIdentifier() == kSunIdentifier)
        return true;
    return GetIdentifier() == kEarthIdentifier && KindOptionsOf(mDisplay, kSatelliteKind).on;
}

bool TDynamicPlanet::MayCastShadowOnParent()
{
    TDynamicPlanet* parent = GetParentBody();
    if (GetIdentifier() == kSunIdentifier || parent == nullptr ||
        parent->GetIdentifier() == kSunIdentifier || mDescription == nullptr)
        return false;
    const double fromParent = mRelativePosition.Length();
    const double height = fromParent - parent->GetBaseRadius();
    if (height > 2.0 * mDescription->GetShadowLength())
        return false;
    const double d = mRelativePosition.Dot(mAbsolutePosition);
    if (d > 0.0)
        return false;
    const double lengths = fromParent * parent->mRelativePosition.Length();
    return lengths > 0.0 && d / lengths <= -0.9659258262890683;
}

int16_t TDynamicPlanet::GetDrawFlags(TBodyScene& scene, const SWindowExtent& extent,
                                     const TCartesian& observer, bool hasTrail)
{
    const int32_t kind = mDescription != nullptr ? mDescription->GetKind() : 0;
    const SKindOptions options = GetOptionsForKind();
    bool labelWanted = false;
    if (kind == kMissionKind) {
        labelWanted = options.labelsOn;
    } else if (options.labelsOn && options.labelLimitOn) {
        uint8_t state = 0;
        labelWanted = ComputeMagnitude(state) * 0.01 <= options.labelLimit;
    }
    UpdateObserverVector(kCoarseAccuracy, observer);
    if (!hasTrail && !labelWanted && !IsWorthDrawing(scene, extent) && !MayCastShadowOnParent())
        return 0;
    int16_t flags = hasTrail ? 4 : 0;
    UpdateObserverVector(scene.GetProjector().GetInverseScale(), observer);
    mScreenFrame = -1;
    mGeometryFrame = -1;
    PrepareForScene(scene);
    const bool children =
        HasChildren() && IsOrbitLargeEnough(scene.GetProjector().GetScale(), GetOuterRadius());
    FPoint point;
    if (IsOnScreen(scene, point)) {
        flags |= 1;
        if (children)
            flags |= 2;
    } else if (children && IsWorthDrawing(scene, extent)) {
        flags |= 2;
    }
    return flags;
}

void TDynamicPlanet::PrepareFrame(TBodyScene& scene, const TCartesian& observer,
                                  const SWindowExtent& extent, bool skipTrails,
                                  TBodyDrawListSink& list)
{
    if (mDescription == nullptr || mDescription->IsDeleted())
        return;
    if (!IsShownByOptions() && !NeedsPreparation())
        return;
    TProjector& projector = scene.GetProjector();
    const int16_t flags = GetDrawFlags(scene, extent, observer,
                                       mSkyPath != nullptr || mHorizonPath != nullptr);

    bool nearSurface = IsObserverBody();
    if (mDistance > kNearSurfaceDistance)
        nearSurface = false;
    else if (mDistance - GetBaseRadius() < GetBaseRadius())
        nearSurface = true;

    const SPlanetOptionSettings& planet = PlanetSettingsOf(mDisplay);
    const int32_t id = GetIdentifier();
    const bool precise =
        (id == kEarthIdentifier || id == kMoonIdentifier) && planet.targets && !nearSurface;
    if (precise) {
        UpdateObserverVector(projector.GetInverseScale(), observer);
        if (id == kEarthIdentifier) {
            if (TDynamicPlanet* moon = FindDynamicByID(kMoonIdentifier)) {
                TCartesian fromEarth;
                NegateVector(fromEarth, mObserverVector);
                moon->UpdateObserverVector(kCoarseAccuracy, fromEarth);
                moon->UpdateObserverVector(projector.GetInverseScale(), fromEarth);
            }
        }
    }

    if ((flags & 4) != 0 && !skipTrails && mSituation != nullptr) {
        TCartesian direction;
        GetDisplayDirection(direction);
        const double date = mSituation->GetTime().GetJulianDate();
        if (mSkyPath != nullptr)
            mSkyPath->AddPoint(direction, date);
        if (mHorizonPath != nullptr) {
            TCartesian local = direction;
            if (mLocalizer != nullptr)
                mLocalizer->ConvertVector(kFrameOfDate, kFrameLocal, direction, local);
            mHorizonPath->AddPoint(local, date);
        }
    }

    bool draw = (flags & 1) != 0;
    const int32_t kind = mDescription->GetKind();
    const SKindOptions options = GetOptionsForKind();
    uint8_t state = 0;
    const int16_t m = ComputeMagnitude(state);
    bool showLabel = false;
    if (kind == kMissionKind)
        showLabel = options.labelsOn;
    else if (kind == 1 && !options.labelLimitOn)
        showLabel = options.labelsOn;
    else
        showLabel = LimitedLabel(options, m);

    if (!draw && showLabel) {
        PrepareForScene(scene);
        const double grow = FieldOfView(scene) * 200.0;
        if (mProjected && mWindowPoint.v >= extent.top - grow && mWindowPoint.v < extent.bottom + grow &&
            mWindowPoint.h >= extent.left - grow && mWindowPoint.h < extent.right + grow)
            draw = true;
    }
    if (mSituation != nullptr)
        mSituation->NoteBodyPrepared(*this);
    if (nearSurface)
        draw = true;

    if (draw || (flags & 4) != 0 || precise) {
        PrepareForScene(scene);
        double depth = mDistance;
        if (nearSurface) {
            PrepareShading(scene);
            depth = GetHorizonDistance(GetObserverHeight());
        }
        if (!(depth >= 0.0))
            depth = 0.0;
        list.AddEntry(mWindowPoint, depth, (flags & 4) != 0, draw, precise, this);
    }

    if (draw)
        OfferLabel(scene, showLabel, m);

    if ((flags & 2) != 0)
        PrepareChildren(scene, observer, extent, skipTrails, list);
}

void TDynamicPlanet::OfferLabel(TBodyScene& scene, bool showLabel, int16_t magnitude)
{
    if (mDisplay == nullptr || mDescription == nullptr || mDescription->IsDeleted())
        return;
    const int32_t kind = mDescription->GetKind();
    const SKindOptions options = GetOptionsForKind();
    const SPlanetOptionSettings& planet = PlanetSettingsOf(mDisplay);
    int32_t m = magnitude;
    bool add = false;
    switch (kind) {
    case kCometKind:
    case kSatelliteKind:
    case kAsteroidKind:
    case kMissionKind:
        add = options.on && options.labelsOn;
        break;
    case 3:
        add = options.on && options.labelsOn;
        break;
    case 6:
        add = options.on && options.labelsOn && planet.otherBodyLabels;
        break;
    default:
        add = options.on && options.labelsOn && planet.nameLabels &&
              (!planet.labelMagnitudeLimitOn || m * 0.01 <= planet.labelMagnitudeLimit);
        break;
    }
    if (!add)
        return;
    if (!showLabel) {
        if (kind == 3 && planet.dimMinorMoons && !mDescription->IsMajorMoon())
            m += 500;
        TGLColour colour(mDescription->GetColour());
        colour.ScaleRGB(0.7f);
        add = mPixelRadius > 1.0 ||
              StarLikeRadius(scene, colour, m * 0.01, AutomaticStarLimit(scene) * 0.01, false) > 0.5;
    }
    TDynamicPlanet* parent = GetParentBody();
    if (add && parent != nullptr) {
        const int32_t least = static_cast<int32_t>(FieldOfView(scene) * 50.0);
        const double a = GetSemiMajorAxis();
        const double d = parent->mDistance;
        if (a * 2.5 < d && d > 0.0) {
            const double s = a / d * scene.GetProjector().GetScale();
            if (SaturatingWindowInt(s) < least)
                add = false;
        }
    }
    if (!add || !(std::fabs(mWindowPoint.v) < 20000.0f) || !(std::fabs(mWindowPoint.h) < 20000.0f))
        return;
    TNameList* names = mDisplay->GetNameList(kind);
    if (names == nullptr)
        return;
    const bool small = kind == kCometKind || kind == kSatelliteKind || kind == kAsteroidKind ||
                       kind == kMissionKind;
    const int32_t key = ClampMagnitude(m - (small ? 200 : 1200));
    unsigned char name[256];
    mDescription->GetDisplayName(name);
    names->AddCandidate(mWindowPoint, name, key, false, float(mPixelRadius), GetIdentifier(), 0,
                        true, 1.0);
}

void TDynamicPlanet::PrepareChildren(TBodyScene& scene, const TCartesian& observer,
                                     const SWindowExtent& extent, bool skipTrails,
                                     TBodyDrawListSink& list)
{
    (void)observer;
    TCartesian fromHere;
    NegateVector(fromHere, mObserverVector);
    mGroundDrawn = false;
    const double scale = scene.GetProjector().GetScale();
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        auto* child = dynamic_cast<TDynamicPlanet*>(GetChild(index));
        if (child == nullptr)
            continue;
        child->mGroundDrawn = false;
        bool prepare = mObserverInside;
        if (!prepare && child->mDescription != nullptr) {
            if (TKeplerianElements* elements = child->mDescription->GetElements())
                prepare = IsOrbitLargeEnough(scale, elements->GetAphelionDistance());
            else
                prepare = IsOrbitLargeEnough(scale, child->GetSemiMajorAxis());
        }
        if (prepare)
            child->PrepareFrame(scene, fromHere, extent, skipTrails, list);
    }
}

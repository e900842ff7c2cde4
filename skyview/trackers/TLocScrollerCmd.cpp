#include "skyview/trackers/TLocScrollerCmd.h"

#include "astro/location/LocationDrag.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TStationaryLocation.h"
#include "skyview/trackers/DragRotation.h"
#include "astro/location/SituationPlanet.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/win32/WinUser.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLatitudeLimit = 1.5184364492350666; // 87 degrees
constexpr double kRollPerPixel = 0.01;                   // radians
constexpr int16_t kLocationKeys = 10089;
constexpr int16_t kElevationKey = 10;
constexpr double kSurfaceMoveLimit = 8000.0; // metres on the Earth, in proportion elsewhere
constexpr double kEarthRadius = 6378140.0;   // metres
constexpr double kMetresPerAU = 149597870660.0;

bool IsCharacterKeyDown(char c)
{
    const SHORT code = VkKeyScanA(c);
    return code != -1 && IsKeyDown(code & 0xFF);
}

} // namespace

TLocScrollerCmd::TLocScrollerCmd(TScene* inScene, const TPoint16& start) : TXTracker(inScene, start)
{
    sLocationDragActive = false;
    undoItem = 48;
    if (TSituation* situation = scene->GetSituation())
        if (TLocation* location = situation->GetLocation())
            location->WriteToValueList(*beforeValues);
}

int TLocScrollerCmd::GetKeyMode()
{
    if (IsCharacterKeyDown('r'))
        return 1;
    if (IsCharacterKeyDown('e'))
        return 2;
    return 0;
}

void TLocScrollerCmd::BeginTracking()
{
    TXTracker::BeginTracking();
    mLastDragPoint = anchor;
    sLocationDragActive = true;
    TSituation* situation = scene->GetSituation();
    if (auto* planet = dynamic_cast<TPlanetLocation*>(situation != nullptr ? situation->GetLocation() : nullptr)) {
        mStartLongitude = planet->GetLongitude();
        mStartLatitude = planet->GetLatitude();
    }
}

void TLocScrollerCmd::ContinueTracking(const TPoint16& anchorPoint, TPoint16& ioPoint, bool moved)
{
    sLocationDragActive = true;
    const bool newPoint = !(FPoint{float(ioPoint.v), float(ioPoint.h)}.ToPoint16() == mLastDragPoint.ToPoint16());
    if (!((moved && newPoint) || scene->IsFullRedrawPending()))
        return;
    TSituation* situation = scene->GetSituation();
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    const int mode = GetKeyMode();
    if (auto* planet = dynamic_cast<TPlanetLocation*>(location)) {
        if (mode == 2)
            ChangeElevation(*planet, ioPoint);
        else
            MoveOnSurface(*planet, anchorPoint, ioPoint);
    } else if (auto* stationary = dynamic_cast<TStationaryLocation*>(location)) {
        if (mode == 2)
            ChangeElevation(*stationary, ioPoint);
        else if (mode == 1)
            Roll(*stationary, ioPoint);
        else
            TrackballMove(ioPoint);
    }
    mLastDragPoint = FPoint{float(ioPoint.v), float(ioPoint.h)};
    DrawSceneNow();
}

void TLocScrollerCmd::ChangeElevation(TLocation& location, const TPoint16& point)
{
    const double dv = double(point.v) - mLastDragPoint.v;
    if (dv == 0.0)
        return;
    const double elevation = location.GetElevation();
    location.SetElevation(
        elevation + GetElevationStep(elevation, dv > 0.0, scene->GetFrameSeconds(), IsShiftKeyDown(), IsControlKeyDown()),
        true);
}

void TLocScrollerCmd::Roll(TLocation& location, const TPoint16& point)
{
    const double dh = double(point.h) - mLastDragPoint.h;
    if (dh != 0.0)
        location.Roll(dh * kRollPerPixel);
}

void TLocScrollerCmd::MoveOnSurface(TPlanetLocation& location, const TPoint16& anchorPoint, const TPoint16& point)
{
    // Control moves the observer over the surface, measured from the mouse-down point, up to
    // 8 km (in proportion to the body's size); a plain drag, or one from higher up, turns the
    // observer with the trackball.
    TSituationPlanet* body = location.GetDynamicPlanet();
    const double radius = body != nullptr ? body->GetRadius() * kMetresPerAU : kEarthRadius;
    const double limit = kSurfaceMoveLimit * radius / kEarthRadius;
    if (!IsControlKeyDown() || !(location.GetElevation() < limit)) {
        TrackballMove(point);
        return;
    }
    // One key on this platform: the Control drag moves both longitude and latitude.
    const double longitude = mStartLongitude - (double(point.h) - anchorPoint.h) * mDragScale;
    double latitude = mStartLatitude + (double(point.v) - anchorPoint.v) * mDragScale;
    latitude = std::clamp(latitude, -kLatitudeLimit, kLatitudeLimit);
    location.SetLongitude(longitude, true, true, true);
    location.SetLatitude(latitude, true, true);
}

void TLocScrollerCmd::TrackballMove(const TPoint16& point)
{
    const FPoint to{float(point.v), float(point.h)};
    if (to.v == mLastDragPoint.v && to.h == mLastDragPoint.h)
        return;
    TMatrix rotation;
    ComputeDragRotation(scene, mLastDragPoint, to, rotation);
    ApplyDragRotation(scene, &rotation);
}

void TLocScrollerCmd::EndTracking()
{
    TXTracker::EndTracking();
    sLocationDragActive = false;
    TSituation* situation = scene->GetSituation();
    if (situation == nullptr)
        return;
    situation->SetModified(true);
    if (TLocation* location = situation->GetLocation()) {
        location->WriteToValueList(*afterValues);
        afterValues->SetDoubleRes(kLocationKeys, kElevationKey, location->GetElevation(), 1, 18, false);
    }
}

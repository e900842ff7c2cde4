#include "skyview/trackers/TGrabberCmd.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/selection/SelectionRecords.h"
#include "layers/selection/TSpotSelection.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/SceneToolState.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/trackers/GrabSolve.h"

namespace {

constexpr int16_t kViewKeys = 10086;
constexpr int16_t kLatitudeKey = 2;
constexpr int16_t kLongitudeKey = 3;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int16_t kGrabCursor = 308;

void WriteGaze(TScene& scene, TValueList& list)
{
    TProjector& projector = scene.GetProjector();
    list.SetDoubleRes(kViewKeys, kLatitudeKey, projector.GetLatitude() * kDegreesPerRadian, 1, 18, false);
    list.SetDoubleRes(kViewKeys, kLongitudeKey, projector.GetLongitude() * kDegreesPerRadian, 1, 18, false);
}

} // namespace

void WriteViewDirection(TScene& scene, TValueList& list)
{
    if (scene.GetProjectorPointer() == nullptr)
        return;
    WriteGaze(scene, list);
    if (TSelection* tracked = scene.GetTrackedObject())
        tracked->WriteValueList(list, 0);
    else
        list.SetBoolRes(kSelectionRecordKeys, kNoSelectionKeyItem, true, false);
}

TGrabberCmd::TGrabberCmd(TScene* inScene, const TPoint16& start) : TXTracker(inScene, start)
{
    undoItem = 67;
    WriteViewDirection(*scene, *beforeValues);
}

void TGrabberCmd::BeginTracking()
{
    SetSkyCursor(kGrabCursor);
    scene->SetTrackedObject(nullptr, false, false, false);
    TXTracker::BeginTracking();
    mLastGrabPoint = anchor;
}

void TGrabberCmd::ContinueTracking(const TPoint16&, TPoint16& ioPoint, bool moved)
{
    TSituation* situation = scene->GetSituation();
    const TFlowingTime* time = situation != nullptr ? situation->GetFlowingTime() : nullptr;
    const bool work = GetSceneServices().preferences.dragRedraw || (time != nullptr && time->IsRealTimeRate()) ||
                      moved || scene->IsFullRedrawPending();
    if (!work)
        return;
    GrabStep(ioPoint);
    DrawSceneNow();
    mLastGrabPoint = FPoint{float(ioPoint.v), float(ioPoint.h)};
}

void TGrabberCmd::GrabStep(const TPoint16& point)
{
    TCartesian direction;
    if (!WindowToOrientationFrame(*scene, mLastGrabPoint, direction))
        return;
    GrabSolve(point, direction, scene);
}

void TGrabberCmd::EndTracking()
{
    TXTracker::EndTracking();
    const int32_t frame = OrientationFrameOf(*scene);
    TCartesian gaze;
    scene->GetProjector().GetGazeVector(frame, gaze);
    auto* spot = new TSpotSelection(TPolar(gaze), frame, -1.0, -1.0);
    spot->SetKeepCentred(false);
    spot->SetLocked(false);
    WriteGaze(*scene, *afterValues);
    spot->WriteValueList(*afterValues, 0);
    // The view follows the spot at once: spots are not read back from value lists here.
    scene->SetTrackedObject(spot, false, true, false);
}

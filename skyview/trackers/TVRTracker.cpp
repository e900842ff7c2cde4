#include "skyview/trackers/TVRTracker.h"

#include "astro/TFlowingTime.h"
#include "foundation/text/Clamps.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/selection/SelectionRecords.h"
#include "layers/selection/TSpotSelection.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneToolState.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/trackers/GrabSolve.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeadZone = 5.0;
constexpr double kLargestOffset = 200.0;
constexpr double kTurnRate = 0.1;
constexpr double kZoomFactor = 0.4;
constexpr double kHalfDegree = 0.00872663888888889;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int16_t kViewKeys = 10086;

} // namespace

void WriteViewDirectionAndField(TScene& scene, TValueList& list, bool withTracked)
{
    if (scene.GetProjectorPointer() == nullptr)
        return;
    TProjector& projector = scene.GetProjector();
    double width = 0.0;
    double height = 0.0;
    projector.GetFieldOfView(width, height, true);
    list.SetDoubleRes(kViewKeys, 2, projector.GetLatitude() * kDegreesPerRadian, 1, 18, false);
    list.SetDoubleRes(kViewKeys, 3, projector.GetLongitude() * kDegreesPerRadian, 1, 18, false);
    list.SetDoubleRes(kViewKeys, 4, width * kDegreesPerRadian, 1, 18, false);
    list.SetDoubleRes(kViewKeys, 22, height * kDegreesPerRadian, 1, 18, false);
    if (!withTracked)
        return;
    if (TSelection* tracked = scene.GetTrackedObject())
        tracked->WriteValueList(list, 0);
    else
        list.SetBoolRes(kSelectionRecordKeys, kNoSelectionKeyItem, true, false);
}

TVRTracker::TVRTracker(TScene* inScene, const TPoint16& start) : TXTracker(inScene, start)
{
    undoItem = 67;
    WriteViewDirectionAndField(*scene, *beforeValues, true);
}

void TVRTracker::BeginTracking()
{
    SetSkyCursor(1146);
    scene->SetTrackedObject(nullptr, false, false, false);
    TXTracker::BeginTracking();
    mZoomedIn = false;
}

double TVRTracker::TurnOffset(double pixels)
{
    if (std::fabs(pixels) < kDeadZone)
        return 0.0;
    double d = pixels > 0.0 ? pixels - kDeadZone : pixels + kDeadZone;
    if (std::fabs(d) > kLargestOffset)
        d = d > 0.0 ? kLargestOffset : -kLargestOffset;
    return d;
}

int16_t TVRTracker::DirectionCursor(double dx, double dy, bool atPole)
{
    double angle = std::atan2(dx, dy) * 180.0 / kPi;
    if (angle < 0.0)
        angle += 360.0;
    struct Sector {
        double from;
        int16_t cursor;
        int16_t poleCursor;
    };
    static constexpr Sector kSectors[] = {
        {22.5, 1131, 1135},  {67.5, 1137, 1137},  {112.5, 1129, 1133}, {157.5, 1143, 1139},
        {202.5, 1128, 1132}, {247.5, 1136, 1136}, {292.5, 1130, 1134},
    };
    int16_t cursor = atPole ? 1138 : 1142; // down: below 22.5 and from 337.5
    for (const Sector& s : kSectors)
        if (angle >= s.from && angle < s.from + 45.0)
            cursor = atPole ? s.poleCursor : s.cursor;
    return cursor;
}

void TVRTracker::ContinueTracking(const TPoint16& anchorPoint, TPoint16& ioPoint, bool)
{
    TSituation* situation = scene->GetSituation();
    if (situation != nullptr)
        if (TFlowingTime* time = situation->GetFlowingTime())
            time->Advance(*scene);
    TProjector& projector = scene->GetProjector();
    TPolar c;
    projector.GetDirection(c);
    const double s = projector.GetInverseScale();
    const double dx = TurnOffset(double(ioPoint.h) - anchorPoint.h);
    const double dy = TurnOffset(double(ioPoint.v) - anchorPoint.v);
    c.longitude -= dx * s * kTurnRate;
    c.latitude -= dy * s * kTurnRate;
    int16_t cursor = 1145;
    TPoint16 mouse{};
    if (IsShiftKeyDown() || IsControlKeyDown()) {
        const bool in = IsShiftKeyDown();
        cursor = projector.IsAtMaximumFieldOfView() ? 307 : (in ? 300 : 301);
        scene->GetMouseLocation(mouse);
        scene->LocalToPortPoint(mouse);
        scene->ZoomAtPoint(mouse, in, kZoomFactor);
        scene->SetTrackedObject(nullptr, false, false, false);
        if (in)
            mZoomedIn = true;
    } else if (dx != 0.0 || dy != 0.0) {
        const bool atPole = c.latitude >= kPi / 2.0 || c.latitude <= -kPi / 2.0;
        cursor = DirectionCursor(dx, dy, atPole);
    }
    SetSkyCursor(cursor);
    const double lowest = scene->GetHorizonDip();
    projector.SetMinimumAltitude(lowest);
    ClampDouble(&c.latitude, lowest, kPi / 2.0);
    projector.SetGazePolar(OrientationFrameOf(*scene), c, false);
    DrawSceneNow();
}

void TVRTracker::EndTracking()
{
    TXTracker::EndTracking();
    WriteViewDirectionAndField(*scene, *afterValues, false);
    double width = 0.0;
    double height = 0.0;
    scene->GetProjector().GetFieldOfView(width, height, true);
    if (!mZoomedIn || width > kHalfDegree)
        return;
    TCartesian gaze;
    scene->GetProjector().GetGazeVector(4, gaze);
    auto* spot = new TSpotSelection(TPolar(gaze), 4, -1.0, -1.0);
    spot->WriteValueList(*afterValues, 0);
    scene->SetTrackedObject(spot, false, true, false);
}

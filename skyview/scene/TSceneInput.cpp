// The sky view's mouse: a left click goes to the hover overlay and the plug-ins, then to the
// current tool; the selection tools pick objects themselves and hand a drag on; the other tools
// run their trackers. The wheel moves the time, the observer's elevation or the zoom, and the
// cursor is asked of the layers, then of the tool state.

#include "astro/TTime.h"
#include "astro/location/TLocation.h"
#include "foundation/text/ModifierKeys.h"
#include "framework/product/TProduct.h"
#include "framework/shell/TWindowsOS.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowManager.h"
#include "layers/framework/TLayer.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSpotSelection.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "math/TTimer.h"
#include "platform/win32/WinTime.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneActions.h"
#include "skyview/scene/TContextPopupHelper.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/SceneToolState.h"
#include "skyview/scene/TScene.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/TSituation.h"
#include "skyview/trackers/GrabSolve.h"
#include "skyview/trackers/TAngularSeparation.h"
#include "skyview/trackers/TGrabberCmd.h"
#include "skyview/trackers/TLocScrollerCmd.h"
#include "skyview/trackers/TMarqueeTracker.h"
#include "skyview/trackers/TVRTracker.h"
#include "skyview/trackers/TZoomCmd.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

constexpr uint16_t kShiftBit = 0x200;
constexpr uint16_t kControlBit = 0x1000;
constexpr int32_t kMaxNotches = 50;
constexpr int32_t kHoldToMeasureMilliseconds = 100; // six ticks
constexpr double kCursorInterval = 0.5;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kZoomText = 6;
constexpr int32_t kSelectCommand = 1000;
constexpr int32_t kDeselectCommand = 1001;

FPoint ToFloat(const TPoint16& point)
{
    return FPoint{float(point.v), float(point.h)};
}

bool RunsDomeMessageService(const TProduct* product)
{
    return product != nullptr && (product->IsDomeRenderer() || product->IsDomeController());
}

// The selection command of an object, done by the situation when the object's own class does
// not take it: 1000 selects (added with Shift) or deselects a selected one, 1001 deselects.
void ObeySelectionCommand(TScene& scene, TSelection& object, int32_t command)
{
    if (object.ObeyCommand(&scene, command))
        return;
    TSituation* situation = scene.GetSituation();
    if (situation == nullptr)
        return;
    const bool selected = situation->IsSelected(&object);
    if (command == kDeselectCommand || selected)
        situation->ChangeSelectionUndoable(&object, true, false);
    else
        situation->ChangeSelectionUndoable(&object, false, !IsShiftKeyDown());
}

} // namespace

// ---- Clicks ----

void TScene::ClickSelf(MouseDownRecord& record)
{
    SwitchTarget(this);
    if (!IsEnabledAndVisible())
        return;
    if (mCanBeCurrent)
        SetCurrentScene(this);
    PrepareDrawing(nullptr);
    if (mSituation == nullptr || mProjector == nullptr || mSituation->IsSpaceshipMode())
        return;
    const bool inside = mProjector->IsWindowPointInside(ToFloat(record.localPoint));
    const uint8_t tool = GetSceneToolState().GetEffectiveTool(record.event, this);
    const SceneServices& services = GetSceneServices();
    if (services.noteMouseDown)
        services.noteMouseDown(*this);
    if (services.offerMouseDown && services.offerMouseDown(*this, record.event, record.localPoint))
        return;
    DispatchToolClick(record, tool, inside);
}

void TScene::MiddleClickSelf(MouseDownRecord&) {}

void TScene::DispatchToolClick(MouseDownRecord& record, uint8_t tool, bool inside)
{
    switch (tool) {
    case 0:
    case 1:
        if (!inside)
            return;
        if (IsControlKeyDown())
            RightClickSelf(record);
        else
            SelectToolClick(record, inside, tool);
        return;
    case 2: GrabToolClick(record, inside); return;
    case 3: LocationToolClick(record, inside); return;
    case 4: ZoomToolClick(record, inside); return;
    case 5: MeasureToolClick(record, inside); return;
    case 6: PictureToolClick(record, inside); return;
    case 7: MovieToolClick(record, inside); return;
    case 10: LookAroundToolClick(record, inside); return;
    case 11: RotateIndicatorToolClick(record, inside); return;
    default: return; // 8 none, 9 resolved before, and unknown numbers
    }
}

void TScene::SelectToolClick(MouseDownRecord& record, bool inside, uint8_t tool)
{
    ClearPictureMarquee();
    const SceneServices& services = GetSceneServices();
    // A double click shows the sole selection in the info panel.
    if (GetClickCount() >= 2) {
        if (TSelection* sole = mSituation->GetSoleSelection(); sole != nullptr && services.showInInfoPanel &&
                                                                services.showInInfoPanel(*this, *sole))
            return;
    }
    if (services.horizonEditClick && services.horizonEditClick(*this, record))
        return;
    // A click, or the start of a drag.
    TPoint16 mouse = record.localPoint;
    while (gOS.IsPrimaryButtonDown() && IsNearLastClick(record.localPoint, mouse) && IsEnabledAndVisible()) {
        GetMouseLocation(mouse);
        if (IsNearLastClick(record.localPoint, mouse))
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    bool handled = false;
    if (IsNearLastClick(record.localPoint, mouse)) {
        const bool hadSelection = mSituation->HasSelection();
        std::unique_ptr<TSelection> object;
        if (tool == 1) {
            if (TLayer* constellations = mSituation->FindLayerById(kConstellationLayerID))
                object.reset(constellations->FindSelectionNear(this, float(record.localPoint.v),
                                                               float(record.localPoint.h), 0.0, false));
        } else {
            object.reset(FindObjectAt(ToFloat(record.localPoint)));
        }
        const bool isObject = object != nullptr && object->IsObject();
        const bool isSelected = object != nullptr && mSituation->IsSelected(object.get());
        const bool several = hadSelection && mSituation->GetSoleSelection() == nullptr;
        if ((hadSelection || isObject) && (!isSelected || (several && IsShiftKeyDown()))) {
            if (object != nullptr)
                ObeySelectionCommand(*this, *object, isObject ? kSelectCommand : kDeselectCommand);
            handled = true;
        }
    }
    if (handled || !gOS.IsPrimaryButtonDown())
        return;
    // A drag: the measure when the button was held long enough, else the tool the keys give.
    const TProduct* product = GetProduct(false);
    const bool holdToMeasure = product == nullptr || product->AllowsAngleMeasureTool();
    if (holdToMeasure && int32_t(GetTickCount()) - record.event.time > kHoldToMeasureMilliseconds) {
        MeasureToolClick(record, inside);
        return;
    }
    const uint8_t dragTool = GetSceneToolState().GetEffectiveTool(record.event, nullptr);
    if (dragTool != 0 && dragTool != 1)
        DispatchToolClick(record, dragTool, inside);
}

void TScene::GrabToolClick(MouseDownRecord& record, bool inside)
{
    ClearPictureMarquee();
    if (!inside || mSituation == nullptr)
        return;
    mSituation->SetModified(true);
    TGrabberCmd grabber(this, record.localPoint);
    grabber.Track();
}

void TScene::ZoomToolClick(MouseDownRecord& record, bool inside)
{
    ClearPictureMarquee();
    if (!inside || mSituation == nullptr || mProjector == nullptr)
        return;
    const bool zoomOut = GetSceneToolState().GetTool() == 4 && IsControlKeyDown();
    if (zoomOut ? mProjector->IsAtMaximumFieldOfView() : mProjector->IsAtMinimumFieldOfView())
        return;
    mSituation->SetModified(true);
    TZoomCmd zoom(this, record.localPoint, zoomOut);
    zoom.Track();
}

void TScene::LocationToolClick(MouseDownRecord& record, bool inside)
{
    if (!inside || mSituation == nullptr || mSituation->GetLocation() == nullptr)
        return;
    const uint8_t kind = mSituation->GetLocation()->GetKind();
    if (kind != 1 && kind != 2)
        return;
    mSituation->SetModified(true);
    ClearPictureMarquee();
    TLocScrollerCmd tracker(this, record.localPoint);
    tracker.Track();
}
void TScene::MovieToolClick(MouseDownRecord& record, bool)
{
    ClearPictureMarquee();
    if (mRecordingMovie)
        FinishMovieRecording(true);
    if (GetClickCount() >= 2) {
        TRect16 frame;
        GetLocalFrame16(frame);
        frame.bottom = int16_t(frame.bottom - 19);
        StartMovieRecording(frame, nullptr, false);
        return;
    }
    PrepareDrawing(nullptr);
    TQuickTimeCmd tracker(this, record.localPoint);
    tracker.Track();
    if (mRecordingMovie)
        GetSceneToolState().RestoreDefaultTool();
}

void TScene::PictureToolClick(MouseDownRecord& record, bool)
{
    if (mRecordingMovie)
        FinishMovieRecording(true);
    ClearPictureMarquee();
    if (GetClickCount() >= 2) {
        TRect16 frame;
        GetLocalFrame16(frame);
        SetPictureMarquee(frame);
        return;
    }
    TPictCmd tracker(this, record.localPoint);
    tracker.Track();
}
void TScene::MeasureToolClick(MouseDownRecord& record, bool inside)
{
    ClearPictureMarquee();
    if (!inside)
        return;
    TAngularSeparation measure(record.localPoint, this);
    measure.Track();
}
void TScene::LookAroundToolClick(MouseDownRecord& record, bool inside)
{
    ClearPictureMarquee();
    if (!inside || mSituation == nullptr)
        return;
    mSituation->SetModified(true);
    TVRTracker tracker(this, record.localPoint);
    tracker.Track();
}
void TScene::RotateIndicatorToolClick(MouseDownRecord&, bool) { ClearPictureMarquee(); }

void TScene::RightClickSelf(MouseDownRecord& record)
{
    if (!IsEnabledAndVisible())
        return;
    if (mCanBeCurrent)
        SetCurrentScene(this);
    PrepareDrawing(nullptr);
    if (mSituation == nullptr || mProjector == nullptr)
        return;
    const FPoint point = ToFloat(record.localPoint);
    if (!mProjector->IsWindowPointInside(point))
        return;
    const uint8_t tool = GetSceneToolState().GetEffectiveTool(record.event, this);
    std::unique_ptr<TSelection> object;
    std::unique_ptr<TSelectionList> nearby;
    if (tool == 1) {
        if (TLayer* constellations = mSituation->FindLayerById(kConstellationLayerID))
            object.reset(constellations->FindSelectionNear(this, point.v, point.h, 7.0 * mProjector->GetInverseScale(),
                                                           false));
    } else {
        object.reset(FindObjectAt(point));
        const TProduct* product = GetProduct(false);
        if (object != nullptr && product != nullptr && product->CollectsObjectsAtPoint())
            nearby.reset(FindObjectsAt(record.localPoint));
        // Empty sky: the menu is for a spot there, when the point shows the sky.
        TCartesian direction;
        if (object == nullptr && mProjector->WindowToSky(4, point, direction))
            object = std::make_unique<TSpotSelection>(TPolar(direction), 4, -1.0, -1.0);
    }
    if (object == nullptr)
        return;
    TContextPopupHelper helper(true, record.localPoint, this, false, object.get(), nearby.get());
    PrepareDrawing(nullptr);
    TPoint16 mouse{};
    GetMouseLocation(mouse);
    if (!IsNearLastClick(record.localPoint, mouse))
        return;
    helper.Popup(this, TPoint16{int16_t(record.localPoint.v - 10), int16_t(record.localPoint.h - 10)});
}

// ---- The wheel ----

void TScene::MouseWheelSelf(const TPoint16& where, uint16_t modifiers, int16_t axis, int32_t notches)
{
    if (mSituation == nullptr || mProjector == nullptr || notches == 0)
        return;
    const int32_t count = std::clamp(notches, -kMaxNotches, kMaxNotches);
    if (axis == 0 || (modifiers & kShiftBit) != 0) {
        const double date = mSituation->GetTime().GetJulianDate() + double(count) / 1440.0;
        TTime::PostSetTimeAction(mSituation, date, false);
        return;
    }
    if (RunsDomeMessageService(GetProduct(false)))
        return;
    const bool up = count > 0;
    const SceneServices& services = GetSceneServices();
    for (int32_t i = 0; i < std::abs(count); ++i) {
        if ((modifiers & kControlBit) != 0) {
            if (services.changeObserverElevation) {
                services.changeObserverElevation(*this, up);
                services.changeObserverElevation(*this, up);
            }
        } else {
            ZoomAtPoint(where, up, 1.0);
        }
    }
    DrawNowOnce();
}

// ---- Zoom about a point ----

void TScene::PostZoomRunAction()
{
    if (mSituation == nullptr || mProjector == nullptr || ContinuesViewRun(TZoomAction::kKind))
        return;
    double width = 0.0;
    double height = 0.0;
    mProjector->GetFieldOfView(width, height, true);
    TPolar gaze;
    mProjector->GetGazeDirection(gaze);
    TSelection* tracked = mTrackedObject != nullptr ? mTrackedObject->Clone() : nullptr;
    mSituation->SubmitActionWithKind(new TZoomAction(this, width, height, gaze, tracked, kUndoTexts, kZoomText, true));
}

void TScene::ZoomAtPoint(const TPoint16& portPoint, bool zoomIn, double factor)
{
    if (mProjector == nullptr)
        return;
    PostZoomRunAction();
    SetLockedObject(nullptr);
    TPoint16 local = portPoint;
    PortToLocalPoint(local);
    TCartesian direction;
    if (!WindowToOrientationFrame(*this, ToFloat(local), direction)) {
        ZoomByFactor(zoomIn, factor, true);
        return;
    }
    ZoomByFactor(zoomIn, factor, false);
    if (dynamic_cast<TSpotSelection*>(mTrackedObject) != nullptr)
        SetTrackedObject(nullptr, false, false, false);
    if (mTrackedObject == nullptr)
        GrabSolve(local, direction, this);
}

// ---- The cursor ----

void TScene::AdjustCursorSelf(const TPoint16&, const FrameworkEvent& event, RgnHandle region)
{
    if (!IsEnabledAndVisible())
        return;
    if (GetCurrentScene() != this || GetActiveModalWindow() != nullptr) {
        SetSkyCursor(0);
        return;
    }
    static TTimer* sStopwatch = nullptr;
    if (sStopwatch != nullptr && sStopwatch->ElapsedSeconds() <= kCursorInterval)
        return;
    if (sStopwatch == nullptr)
        sStopwatch = new TTimer;
    bool set = false;
    if (mSituation != nullptr)
        for (TLayer* layer : std::vector<TLayer*>(mSituation->GetLayers()))
            if (layer != nullptr && layer->AdjustCursor(this, event, region)) {
                set = true;
                break;
            }
    if (!set)
        GetSceneToolState().AdjustCursor(event, this);
    sStopwatch->Start();
}
